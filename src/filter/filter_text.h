#pragma once

#include <string>
#include <string_view>

namespace listora {

// Filters fold letter case the way the stored keys and class names were compared when written:
// only the ASCII letters a-z and A-Z; every other byte is compared as it is.
std::string UpperCaseAscii(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

} // namespace listora
