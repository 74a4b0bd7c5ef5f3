#pragma once

#include "ui/rich_text/rtf_document_builder.h"
#include "ui/rich_text/rtf_read_sink.h"

#include <QTextCharFormat>

#include <utility>
#include <vector>

class QTextDocument;

namespace listora {

class RtfTables;

// Turns what the RTF reader finds into a document: the character format of each run and the format of each
// paragraph, made from the group's state and the document's font and colour tables, gathered by a builder.
class RtfDocumentSink : public RtfReadSink {
public:
    // The document must be empty; it is written only by Finish.
    RtfDocumentSink(QTextDocument& document, const RtfTables& tables) : m_builder(document), m_tables(&tables) {}

    void Text(QStringView text, const RtfCharState& chars) override;
    void StartParagraph(const RtfCharState& chars) override;
    void EndParagraph(const RtfParagraphState& paragraph) override;
    void TablesChanged() override;

    // Writes what was read into the document as one edit, unless it goes beyond a limit: returns false then.
    bool Finish(const RtfDocumentLimits& limits) { return m_builder.Finish(limits); }
    // The text read, paragraphs ended by "\n".
    QString PlainText() const { return m_builder.PlainText(); }

private:
    static constexpr std::size_t kMaxCachedFormats = 64;

    void UseFormat(const RtfCharState& chars);
    int CachedFormat(const RtfCharState& chars);
    QTextCharFormat BuildFormat(const RtfCharState& chars) const;

    RtfDocumentBuilder m_builder;
    const RtfTables* m_tables;
    // The characters whose format the builder has now.
    RtfCharState m_formatChars;
    bool m_formatValid = false;
    // A note uses a handful of formats over and over: the builder's number of each.
    std::vector<std::pair<RtfCharState, int>> m_formatCache;
};

} // namespace listora
