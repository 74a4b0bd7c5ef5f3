#include "ui/rich_text/rtf_reader.h"

#include "ui/rich_text/display_text.h"
#include "ui/rich_text/rtf_document_sink.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/rich_text/rtf_text_decoder.h"
#include "ui/rich_text/rtf_token_walker.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace listora {

namespace {

// Plain text with its lines ended as on any system, "\r\n" and "\r" each one line end.
QString PlainNoteText(std::string_view bytes) {
    const QString text = ToDisplayText(bytes);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            shown.append(u'\n');
            if (i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
        } else if (c == u'\n' || IsRtfShownInLine(c)) {
            shown.append(c);
        }
    }
    return shown;
}

} // namespace

bool PlainTextWithin(QStringView text, const RtfDocumentLimits& limits) {
    qsizetype lines = 1;
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(u'\n'); end >= 0; end = text.indexOf(u'\n', start)) {
        longest = std::max(longest, end - start);
        ++lines;
        start = end + 1;
    }
    longest = std::max(longest, text.size() - start);
    // One run of text in each line.
    return limits.Within(text.size(), lines, 0, lines, longest);
}

void ReadRtf(std::string_view rtf, QTextDocument& document) {
    QString unused;
    ReadRtfWithin(rtf, document, RtfDocumentLimits{}, unused);
}

bool ReadRtfWithin(std::string_view rtf, QTextDocument& document, const RtfDocumentLimits& limits, QString& plain) {
    const bool undo = document.isUndoRedoEnabled();
    // The read is no edit the user could undo, and keeping its steps would cost as much as the text.
    document.setUndoRedoEnabled(false);
    document.clear();
    bool within = true;
    if (IsRtfText(rtf)) {
        RtfTokenWalker walker(rtf);
        RtfDocumentSink sink(document, walker.Tables());
        walker.Read(sink);
        within = sink.Finish(limits);
        if (!within) {
            plain = sink.PlainText();
        }
    } else {
        QString text = PlainNoteText(rtf);
        within = PlainTextWithin(text, limits);
        if (within) {
            document.setPlainText(text);
        } else {
            plain = std::move(text);
        }
    }
    document.setUndoRedoEnabled(undo);
    // What was read is the note as stored: nothing to save yet.
    document.setModified(false);
    return within;
}

} // namespace listora
