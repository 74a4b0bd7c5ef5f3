#pragma once

#include <string>
#include <string_view>

namespace listora {

// Every occurrence of `pattern` in `text`, left to right, replaced by `replacement`. The search
// continues after each occurrence, so text just inserted is never searched again: replacing "a"
// by "aa" doubles each "a" once. An empty pattern occurs nowhere.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// The same, on `text` itself.
void ReplaceAllIn(std::string& text, std::string_view pattern, std::string_view replacement);

} // namespace listora
