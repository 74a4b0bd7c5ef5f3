#pragma once

#include <string>

class QTextDocument;

namespace listora {

// The document as RTF 1.x that word processors read back with the same text and formatting: fonts,
// sizes, colours, bold, italic, underline, strike-out, alignment, indents and lists (written as RichEdit
// writes them, so that WordPad shows its bullets). Characters of Windows-1252 are written as "\'hh",
// all others as "\uN?".
std::string WriteRtf(const QTextDocument& document);

} // namespace listora
