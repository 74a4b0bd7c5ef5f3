#pragma once

#include "ui/rich_text/rtf_document_builder.h"
#include "ui/rich_text/rtf_to_plain.h"

#include <QString>

#include <string_view>

class QTextDocument;

namespace listora {

// Reading a note into a document: RTF through the token walker and the document sink, plain text as it is.

// Replaces the document's content with the RTF text; text that is not RTF is shown as plain text.
// Reading takes time linear in the input and never fails: damaged or cut-off RTF gives the text read
// up to the damage, and whatever the document cannot show (pictures, objects, headers) is left out.
// The document is left unmodified, with nothing to undo.
void ReadRtf(std::string_view rtf, QTextDocument& document);

// Reads as ReadRtf does when the note's document keeps within the limits and returns true. Otherwise the
// document is left empty, plain := the note's text (paragraphs ended by "\n") and the result is false.
bool ReadRtfWithin(std::string_view rtf, QTextDocument& document, const RtfDocumentLimits& limits, QString& plain);

// Whether plain text, lines ended by "\n", keeps within the limits as a document.
bool PlainTextWithin(QStringView text, const RtfDocumentLimits& limits);

} // namespace listora
