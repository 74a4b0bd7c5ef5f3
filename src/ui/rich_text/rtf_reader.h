#pragma once

#include <string_view>

class QTextDocument;

namespace listora {

// Replaces the document's content with the RTF text; text that is not RTF is shown as plain text.
// Reading takes time linear in the input and never fails: damaged or cut-off RTF gives the text read
// up to the damage, and whatever the document cannot show (pictures, objects, headers) is left out.
// The document is left unmodified, with nothing to undo.
void ReadRtf(std::string_view rtf, QTextDocument& document);

} // namespace listora
