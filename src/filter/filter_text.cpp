#include "filter/filter_text.h"

#include "core/model_text.h"
#include "core/text_toolkit.h"

#include <algorithm>
#include <cstring>

namespace listora {
namespace {

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

} // namespace

FoldedTextSearch::FoldedTextSearch(std::string_view needle) : m_needle(UpperCaseAscii(ModelTextAsUtf8(needle))) {
    m_asciiNeedle = std::all_of(m_needle.begin(), m_needle.end(), [](char c) { return Byte(c) < 0x80; });
}

bool FoldedTextSearch::FoundIn(std::string_view text) const {
    // Converting a text that is not UTF-8 changes only its bytes beyond ASCII, each into bytes beyond ASCII,
    // so an ASCII needle is found in the bytes as they are exactly where it is found in the converted text.
    if (m_asciiNeedle || IsValidUtf8(text)) {
        return FoundInBytes(text);
    }
    return FoundInBytes(ModelTextAsUtf8(text));
}

bool FoldedTextSearch::FoundInBytes(std::string_view text) const {
    const std::size_t length = m_needle.size();
    if (length == 0) {
        return true;
    }
    if (length > text.size()) {
        return false;
    }
    // Candidates are where the needle's first character stands, in either case; memchr finds them a
    // vector at a time, so a text without them costs hardly more than reading it.
    const char upper = m_needle.front();
    const char lower = LowerAscii(upper);
    const char* const start = text.data();
    const char* const lastStart = start + (text.size() - length);
    const auto next = [lastStart](const char* from, char c) -> const char* {
        if (from > lastStart) {
            return nullptr;
        }
        return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(lastStart - from) + 1));
    };
    const char* nextUpper = next(start, upper);
    const char* nextLower = lower != upper ? next(start, lower) : nullptr;
    while (nextUpper != nullptr || nextLower != nullptr) {
        const bool takeUpper = nextLower == nullptr || (nextUpper != nullptr && nextUpper < nextLower);
        const char* candidate = takeUpper ? nextUpper : nextLower;
        std::size_t k = 1;
        while (k < length && UpperAscii(candidate[k]) == m_needle[k]) {
            ++k;
        }
        if (k == length) {
            return true;
        }
        if (takeUpper) {
            nextUpper = next(candidate + 1, upper);
        } else {
            nextLower = next(candidate + 1, lower);
        }
    }
    return false;
}

} // namespace listora
