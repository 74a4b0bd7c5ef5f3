/*
 * Decodes text that may mix UTF-8 with Windows-1252 and re-encodes it as UTF-8. Utf8SequenceAt
 * does the strict check on which the others build: NextModelCodePoint falls back to one
 * single-byte character when it fails, and IsValidUtf8 stops there. ModelTextAsUtf8 joins both,
 * converting only text that is not already valid.
 */
#include "core/model_text.h"

#include <array>

namespace listora {

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the five undefined ones map to themselves.
constexpr std::array<char32_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80 to 0x9F need the table; the other bytes have the same number as their Unicode code
// point.
char32_t FromCp1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char32_t>(byte);
}

// Length of the valid UTF-8 sequence at bytes[i] (overlong forms and surrogates are not valid),
// or 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t& codePoint) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        codePoint = b0 & 0x1F;
        // The smallest value that needs two bytes. C0 AF would decode to 0x2F, below this minimum,
        // and is refused as overlong.
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        codePoint = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        codePoint = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte or a lead byte of F8 and above cannot start a sequence.
        return 0;
    }
    // Checked before the loop so that a sequence cut off at the end is not read past the text.
    if (i + length > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

char32_t NextModelCodePoint(std::string_view bytes, std::size_t& at) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(bytes, at, codePoint);
    if (length == 0) {
        // Consumes one byte only, so decoding resumes at the next: in E9 20, E9 becomes U+00E9 and
        // the space is still read by itself.
        return FromCp1252(static_cast<unsigned char>(bytes[at++]));
    }
    at += length;
    return codePoint;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(bytes, i, codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Does not check the range. The values passed in this file come from NextModelCodePoint, which
// yields neither surrogates nor anything above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ModelTextAsUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        // Valid sequences inside mixed text survive: C3 A9 E9 becomes C3 A9 C3 A9.
        AppendUtf8(text, NextModelCodePoint(bytes, i));
    }
    return text;
}

} // namespace listora
