#pragma once

#include "io/archive.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace listora {

enum class ArchiveMode : std::uint8_t {
    Read = 0,
    Write = 1,
};

template <typename T>
concept Enumeration = std::is_enum_v<T>;

// The program's archive: the primitives plus the mode, and the format version and application kind of the
// data being read, which record readers consult to know which fields are present.
class TTMArch : public TArch {
public:
    explicit TTMArch(listora::Stream& stream) : TArch(stream) {}
    TTMArch(listora::Stream& stream, listora::ArchiveMode mode) : TArch(stream) { SetMode(mode); }

    listora::ArchiveMode GetMode() const { return m_mode; }
    bool IsReading() const { return m_mode == listora::ArchiveMode::Read; }
    bool IsWriting() const { return m_mode == listora::ArchiveMode::Write; }
    // A new mode starts new data, whose version is not known until it is read.
    void SetMode(listora::ArchiveMode mode) {
        m_mode = mode;
        m_version = -1;
    }

    std::int32_t GetVersion() const { return m_version; }
    void SetVersion(std::int32_t version) { m_version = version; }
    std::uint8_t GetSourceKind() const { return m_sourceKind; }
    void SetSourceKind(std::uint8_t kind) { m_sourceKind = kind; }

    // Byte-sized enumerations (priority, status, kinds) are one byte each. The value read is not checked
    // against the enumeration: the record's reader decides what an unknown value means.
    template <listora::Enumeration Enum> Enum ReadEnum() { return static_cast<Enum>(ReadByte()); }
    // Throws listora::ArchiveError for a value outside 0..255 rather than storing a different one.
    template <listora::Enumeration Enum> void WriteEnum(Enum value) {
        const auto number = static_cast<std::underlying_type_t<Enum>>(value);
        if (std::cmp_less(number, 0) || std::cmp_greater(number, 255)) {
            ThrowEnumOutOfRange(static_cast<long long>(number));
        }
        WriteByte(static_cast<std::uint8_t>(number));
    }

private:
    [[noreturn]] static void ThrowEnumOutOfRange(long long value);

    listora::ArchiveMode m_mode = listora::ArchiveMode::Read;
    std::int32_t m_version = -1;
    std::uint8_t m_sourceKind = 0;
};

} // namespace listora
