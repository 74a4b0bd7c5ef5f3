/*
 * Copies model text into UTF-8 fit for XML in one pass, moving runs of printable ASCII in bulk and
 * decoding the remaining bytes one character at a time.
 */
#include "core/xml_text.h"

#include "core/model_text.h"
#include "core/text_toolkit.h"

#include <cstddef>

namespace listora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Tab and line breaks fall outside this range, so they take the decoding path, where IsXmlChar
// lets them through.
bool IsPlainAscii(unsigned char c) {
    return c >= 0x20 && c < 0x80;
}

} // namespace

std::string ModelTextToXmlUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    AppendModelTextAsXmlUtf8(out, bytes);
    return out;
}

void AppendModelTextAsXmlUtf8(std::string& out, std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of printable ASCII (most text, all of Base64) are the same bytes in UTF-8.
        std::size_t plain = i;
        while (plain < bytes.size() && IsPlainAscii(static_cast<unsigned char>(bytes[plain]))) {
            ++plain;
        }
        out.append(bytes.substr(i, plain - i));
        i = plain;
        if (i < bytes.size()) {
            // NextModelCodePoint has to move i past what it read, as nothing else here does.
            const char32_t codePoint = NextModelCodePoint(bytes, i);
            AppendUtf8(out, IsXmlChar(codePoint) ? codePoint : kReplacement);
        }
    }
}

} // namespace listora
