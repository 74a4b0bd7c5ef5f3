#pragma once

#include <string>
#include <string_view>

namespace listora {

// Model text (8-bit bytes) as UTF-8 that an XML document can carry. Valid UTF-8 sequences are kept;
// any other byte is read as Windows-1252, as the user interface shows it. Characters that XML 1.0
// cannot hold at all (control characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF) become U+FFFD, so the document stays well-formed.
std::string ModelTextToXmlUtf8(std::string_view bytes);
// The same appended to out.
void AppendModelTextAsXmlUtf8(std::string& out, std::string_view bytes);

} // namespace listora
