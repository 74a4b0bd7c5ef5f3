/*
 * Re-encodes model text as UTF-8 that an XML 1.0 document can hold, putting U+FFFD in place of
 * each character XML forbids.
 */
#include "storage/xml_text.h"

#include "core/model_text.h"

#include <cstddef>

namespace listora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

std::string ModelTextToXmlUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // NextModelCodePoint moves i past what it has read, so the loop has no step of its own.
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t codePoint = NextModelCodePoint(bytes, i);
        AppendUtf8(out, IsXmlChar(codePoint) ? codePoint : kReplacement);
    }
    return out;
}

} // namespace listora
