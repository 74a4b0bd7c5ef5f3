#pragma once

#include "ui/rich_text/rtf_text.h"

#include <string>
#include <string_view>

namespace listora {

// A best-effort plain reading of an RTF document, until notes are shown with their formatting: the
// text of the document without its control words, font and colour tables, pictures and other hidden
// groups, "\par" and "\line" as new lines, "\'hh" as the byte it names and "\uN" as UTF-8. Damaged
// input (unbalanced braces, a backslash at the very end) gives whatever text could be read.
std::string RtfToPlainText(std::string_view rtf);

} // namespace listora
