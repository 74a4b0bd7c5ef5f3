#pragma once

#include <QString>

#include <string_view>

namespace listora {

// The text of a note without its formatting, paragraphs and lines ended by "\n", blanks at the end left out,
// read only as far as its first limit characters (0: all of it). Text that is not RTF is given as it is.
QString RtfPlainText(std::string_view rtf, qsizetype limit = 0);

} // namespace listora
