#pragma once

#include <QString>

#include <string>
#include <string_view>

class QTextDocument;

namespace listora {

// Every conversion between a note's RTF markup (8-bit model text) and the editor's document goes through
// these two, so the note editors never see RTF themselves.

// Replaces the document's content with the RTF document's.
void LoadRichText(std::string_view rtf, QTextDocument& document);

// The same for a note editor, which answers the user only while its document stays small enough to lay
// out at once: a larger note leaves the document empty, plain := its text (lines ended by "\n"), and the
// result is false. Text that is not RTF is held to the same sizes.
bool LoadEditableRichText(std::string_view rtf, QTextDocument& document, QString& plain);

// How much of a note's text is shown where the whole would take too long to lay out (the first 20,000
// characters, or 2,000 lines when they end sooner): the length of that start.
qsizetype ShownStartLength(const QString& text);

// The document as an RTF document.
std::string SaveRichText(const QTextDocument& document);

} // namespace listora
