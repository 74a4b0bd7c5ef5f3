#pragma once

#include "io/stream.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// Reads and writes the primitive encodings of every binary record, field by field, over a stream it does
// not own. All numbers are little-endian whatever the host: int32 two's complement in 4 bytes, double
// IEEE 754 binary64 in 8 bytes, byte 1 byte, string an int32 length n >= 0 followed by n bytes carried
// unchanged. A read that runs out of data throws listora::ArchiveError; write failures are the stream's
// listora::StreamError.
class TArch {
public:
    explicit TArch(listora::Stream& stream) : m_stream(&stream) {}
    virtual ~TArch() = default;
    TArch(const TArch&) = delete;
    TArch& operator=(const TArch&) = delete;

    listora::Stream& GetStream() const { return *m_stream; }

    double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>()); }
    std::string ReadString();
    // Reads a string into text, reusing its storage.
    void ReadString(std::string& text);
    // Reads a string and returns its bytes where the stream holds them, or else in spare; the view is valid
    // until the next read or until spare changes.
    std::string_view ReadStringView(std::string& spare);
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>()); }
    std::uint8_t ReadByte() { return ReadLittleEndian<std::uint8_t>(); }
    // Any non-zero byte is true.
    bool ReadBool() { return ReadByte() != 0; }

    void WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value)); }
    void WriteString(std::string_view text);
    void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value)); }
    void WriteByte(std::uint8_t value) { WriteLittleEndian(value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }

private:
    template <typename Unsigned> Unsigned ReadLittleEndian() {
        unsigned char bytes[sizeof(Unsigned)];
        if (m_stream->Read(bytes, sizeof bytes) != sizeof bytes) {
            ThrowTruncated(sizeof bytes);
        }
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
        }
        return value;
    }

    template <typename Unsigned> void WriteLittleEndian(Unsigned value) {
        unsigned char bytes[sizeof(Unsigned)];
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        }
        m_stream->Write(bytes, sizeof bytes);
    }

    [[noreturn]] void ThrowTruncated(std::size_t needed) const;
    // The length of the string that follows, checked against what remains.
    std::size_t ReadStringLength();
    void ReadStringBytes(std::string& text, std::size_t count);

    listora::Stream* m_stream;
};

} // namespace listora
