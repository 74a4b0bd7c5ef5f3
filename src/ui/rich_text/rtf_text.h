#pragma once

#include <string_view>

namespace listora {

// Whether the text is a rich-text (RTF) document rather than plain text.
bool IsRtfText(std::string_view text);

} // namespace listora
