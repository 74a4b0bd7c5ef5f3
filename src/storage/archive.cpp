/*
 * Reads and writes text as a signed 32-bit byte count followed by the raw bytes, with no
 * terminator. ReadString checks the count before it sizes a buffer, and every failure surfaces as
 * an ArchiveError that names an offset or a size.
 */
#include "storage/archive.h"

#include "storage/archive_error.h"

#include <limits>

std::string TArch::ReadString() {
    const std::int32_t length = ReadInt32();
    // The four count bytes are already consumed here, so messages subtract 4 to point at the count
    // itself.
    if (length < 0) {
        throw listora::ArchiveError("Negative text length " + std::to_string(length) + " at offset " +
                                    std::to_string(m_stream->Position() - 4));
    }
    const auto count = static_cast<std::size_t>(length);
    if (count == 0) {
        return {};
    }
    // A null result falls through to the copying read below.
    if (const char* bytes = m_stream->ReadInPlace(count)) {
        return std::string(bytes, count);
    }
    // Reading trusts nothing: a length larger than what remains is a damaged file, not an allocation.
    if (count > m_stream->Remaining()) {
        throw listora::ArchiveError("Text length " + std::to_string(length) + " at offset " +
                                    std::to_string(m_stream->Position() - 4) + " exceeds the " +
                                    std::to_string(m_stream->Remaining()) + " bytes that remain");
    }
    std::string text(count, '\0');
    if (m_stream->Read(text.data(), count) != count) {
        ThrowTruncated(count);
    }
    return text;
}

void TArch::WriteString(std::string_view text) {
    // A larger size would not survive the cast to the signed count that ReadString expects.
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
