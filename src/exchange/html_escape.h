#pragma once

#include <string>
#include <string_view>

namespace listora {

// Text made safe for HTML content and quoted attribute values: "&", ">", "<" and the double quote
// become entities; every other byte, 8-bit ones included, is kept as it is.
std::string EscapeHtmlText(std::string_view text);

// As EscapeHtmlText, but an empty result reads "&nbsp;", so a table cell is never empty.
std::string HtmlEscape(std::string_view text);

} // namespace listora
