#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace listora {

// Every conversion between a note's RTF markup (8-bit model text) and the editor's document goes through
// these two, so the note editors never see RTF themselves.

// Replaces the document's content with the RTF document's.
void LoadRichText(std::string_view rtf, QTextDocument& document);

// The document as an RTF document.
std::string SaveRichText(const QTextDocument& document);

} // namespace listora
