#include "ui/views/note_rich_text.h"

#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"
#include "ui/rich_text/display_text.h"
#include "ui/rich_text/rtf_text.h"

#include <QTextDocument>

#include <algorithm>

namespace listora {

namespace {

// Each calibrated to some 60 to 90 ms of laying out on its own (200,000 characters without a place to break
// a line, 10,000 empty paragraphs, 20,000 runs in another format, ten paragraphs of 2,000 runs); a note of
// 200 KB of RTF as word processors write it stays well within them.
constexpr RtfDocumentLimits kEditorLimits{.characters = 200'000,
                                          .paragraphs = 10'000,
                                          .formatRuns = 20'000,
                                          .runLayoutWork = 40'000'000,
                                          .paragraphCharacters = 20'000};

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

qsizetype ShownStartLength(const QString& text) {
    constexpr qsizetype kShownCharacters = 20'000;
    constexpr qsizetype kShownLines = 2'000;
    const qsizetype cut = std::min(text.size(), kShownCharacters);
    qsizetype lineEnd = -1;
    for (qsizetype line = 0; line < kShownLines; ++line) {
        lineEnd = text.indexOf(u'\n', lineEnd + 1);
        if (lineEnd < 0 || lineEnd >= cut) {
            return cut;
        }
    }
    return lineEnd;
}

std::string SaveRichText(const QTextDocument& document) {
    return WriteRtf(document);
}

} // namespace listora
