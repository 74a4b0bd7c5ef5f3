/*
 * Reads and writes strings as an int32 byte count followed by the bytes. Reading first validates
 * the count, then takes the bytes straight from the stream's memory where it offers them, and
 * otherwise copies them through Read. Damaged lengths and short data end in ArchiveError.
 */
#include "io/archive.h"

#include "io/archive_error.h"

#include <limits>

namespace listora {

std::size_t TArch::ReadStringLength() {
    const std::int32_t length = ReadInt32();
    if (length < 0) {
        // The length has already been consumed, so stepping back 4 bytes reports where it starts.
        throw listora::ArchiveError("Negative text length " + std::to_string(length) + " at offset " +
                                    std::to_string(m_stream->Position() - 4));
    }
    const auto count = static_cast<std::size_t>(length);
    // Reading trusts nothing: a length larger than what remains is a damaged file, not an allocation.
    if (count != 0 && m_stream->PeekInPlace(count) == nullptr && count > m_stream->Remaining()) {
        // A length of 50 with 20 bytes left ends here, before ReadStringBytes would resize to it.
        throw listora::ArchiveError("Text length " + std::to_string(length) + " at offset " +
                                    std::to_string(m_stream->Position() - 4) + " exceeds the " +
                                    std::to_string(m_stream->Remaining()) + " bytes that remain");
    }
    return count;
}

std::string TArch::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void TArch::ReadString(std::string& text) {
    ReadStringBytes(text, ReadStringLength());
}

void TArch::ReadStringBytes(std::string& text, std::size_t count) {
    if (count == 0) {
        text.clear();
        return;
    }
    if (const char* bytes = m_stream->ReadInPlace(count)) {
        text.assign(bytes, count);
        return;
    }
    text.resize(count);
    // A short read throws, but text has already been resized by then.
    if (count != 0 && m_stream->Read(text.data(), count) != count) {
        ThrowTruncated(count);
    }
}

// The view points into the stream's memory or into spare, so it must not outlive either, and
// reusing spare can overwrite an earlier result.
std::string_view TArch::ReadStringView(std::string& spare) {
    // Most strings are read where the stream holds them, length and bytes alike.
    if (const char* head = m_stream->PeekInPlace(4)) {
        // The length is little-endian: bytes 5, 1, 0, 0 give 5 + 256 = 261. Going through unsigned
        // char keeps bytes from 128 up from being sign-extended.
        const std::uint32_t length = static_cast<std::uint32_t>(static_cast<unsigned char>(head[0])) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(head[1])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(head[2])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(head[3])) << 24;
        // A negative length appears here as a value above the int32 maximum; it falls through to
        // ReadStringLength, which throws.
        if (length <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            // Length and text are consumed together. If that fails, the code below reads the
            // length again, so the peek must not have moved the position.
            if (const char* bytes = m_stream->ReadInPlace(4 + std::size_t{length})) {
                return {bytes + 4, length};
            }
        }
    }
    const std::size_t count = ReadStringLength();
    if (count == 0) {
        return {};
    }
    if (const char* bytes = m_stream->ReadInPlace(count)) {
        return {bytes, count};
    }
    ReadStringBytes(spare, count);
    return spare;
}

void TArch::WriteString(std::string_view text) {
    // Checked before anything is written, because the cast to int32 could not hold a larger size.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw listora::ArchiveError("Text of " + std::to_string(text.size()) + " bytes is too long to store");
    }
    WriteInt32(static_cast<std::int32_t>(text.size()));
    if (!text.empty()) {
        m_stream->Write(text.data(), text.size());
    }
}

void TArch::ThrowTruncated(std::size_t needed) const {
    throw listora::ArchiveError("Data ends early at offset " + std::to_string(m_stream->Position()) +
                                " inside a field of " + std::to_string(needed) + " bytes");
}

} // namespace listora
