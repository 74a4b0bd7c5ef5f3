#include "ui/views/note_rich_text.h"

#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"
#include "ui/rich_text/display_text.h"
#include "ui/rich_text/rtf_text.h"

#include <QTextDocument>

namespace listora {

namespace {

// Within these an editor shows and lays out a note in well under a tenth of a second; a note of 200 KB of
// RTF as word processors write it keeps well inside them.
constexpr RtfDocumentLimits kEditorLimits{
    .characters = 400'000, .paragraphs = 20'000, .formatRuns = 40'000, .paragraphCharacters = 20'000};

} // namespace

void LoadRichText(std::string_view rtf, QTextDocument& document) {
    ReadRtf(rtf, document);
}

bool LoadEditableRichText(std::string_view rtf, QTextDocument& document, QString& plain) {
    if (IsRtfText(rtf)) {
        return ReadRtfWithin(rtf, document, kEditorLimits, plain);
    }
    QString text = ToDisplayText(rtf);
    if (PlainTextWithin(text, kEditorLimits)) {
        document.setPlainText(text);
        return true;
    }
    document.clear();
    plain = std::move(text);
    return false;
}

std::string SaveRichText(const QTextDocument& document) {
    return WriteRtf(document);
}

} // namespace listora
