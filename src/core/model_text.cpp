/*
 * Reads text that may be UTF-8, Windows-1252 or a mix of both, and delivers code points or clean
 * UTF-8 by falling back to Windows-1252 wherever no UTF-8 sequence is found.
 */
#include "core/model_text.h"

#include "core/text_toolkit.h"

#include <array>

namespace listora {

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the five undefined ones map to themselves.
constexpr std::array<char32_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F the byte value is already the code point: 0xE9 is U+00E9.
char32_t FromCp1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char32_t>(byte);
}

} // namespace

// Expects at to be inside bytes. It moves on by the sequence length, or by one byte in the
// fallback, so a caller's loop always ends.
char32_t NextModelCodePoint(std::string_view bytes, std::size_t& at) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(bytes, at, codePoint);
    if (length == 0) {
        return FromCp1252(static_cast<unsigned char>(bytes[at++]));
    }
    at += length;
    return codePoint;
}

std::string ModelTextAsUtf8(std::string_view bytes) {
    // Valid text, empty text included, is returned unchanged. Otherwise "caf" followed by byte
    // 0xE9 becomes "café", five bytes instead of four.
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        AppendUtf8(text, NextModelCodePoint(bytes, i));
    }
    return text;
}

} // namespace listora
