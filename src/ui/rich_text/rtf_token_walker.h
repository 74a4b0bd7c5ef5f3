#pragma once

#include "ui/rich_text/rtf_control_words.h"
#include "ui/rich_text/rtf_reader_state.h"
#include "ui/rich_text/rtf_tables.h"
#include "ui/rich_text/rtf_text_decoder.h"
#include "ui/rich_text/rtf_tokenizer.h"

#include <QStringView>

#include <string_view>

namespace listora {

class RtfReadSink;

// Walks an RTF document's tokens once: keeps the group stack and the destinations, acts on the control
// words, decodes the text and hands what is shown to a sink. Takes time linear in the input and never
// fails: damaged or cut-off RTF gives what was read up to the damage.
class RtfTokenWalker {
public:
    explicit RtfTokenWalker(std::string_view rtf) : m_tokens(rtf) {}

    // The font and colour tables as read so far.
    const RtfTables& Tables() const { return m_tables; }

    // Reads the document into the sink, stopping once textLimit characters, paragraph marks included, are
    // shown (0: no limit).
    void Read(RtfReadSink& sink, qsizetype textLimit = 0);

private:
    void Dispatch(const RtfToken& token, bool starred);
    void Skip(const RtfToken& token);
    void OpenGroup();
    void CloseGroup();
    void Symbol(char symbol);
    void Word(const RtfToken& token, bool starred);
    void DocumentWord(RtfWord word, const RtfToken& token);
    bool FontTableWord(RtfWord word, const RtfToken& token);
    bool ColorTableWord(RtfWord word, const RtfToken& token);
    void TablesChanged(bool changed = true);
    int CodePage() const;
    void Bytes(std::string_view bytes);
    void FlushBytes();
    void Character(char16_t unit) { Characters(QStringView(&unit, 1)); }
    void Characters(QStringView text);
    void StartPendingParagraph();
    void Paragraph();

    RtfTokenizer m_tokens;
    RtfReadSink* m_sink = nullptr;
    RtfGroupStack m_groups;
    RtfTables m_tables;
    RtfTextDecoder m_text;
    // Open groups inside a destination being skipped.
    int m_skipDepth = 0;
    bool m_starred = false;
    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    // Characters handed to the sink, paragraph marks included.
    qsizetype m_shown = 0;
    // The shown characters of a text with some that are not.
    QString m_shownText;
    // A "\par" ends its paragraph, but the next one begins only with what follows: the mark that ends the
    // last paragraph adds no empty one.
    bool m_paragraphPending = false;
};

} // namespace listora
