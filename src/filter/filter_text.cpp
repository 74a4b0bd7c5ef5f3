/*
 * Folds ASCII letters without consulting the C locale, so results are the same on every host.
 */
#include "filter/filter_text.h"

#include <algorithm>

namespace listora {
namespace {

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string UpperCaseAscii(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    return upper;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many bytes from b
    // as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

} // namespace listora
