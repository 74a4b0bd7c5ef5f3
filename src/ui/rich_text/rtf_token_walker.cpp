/*
 * Turns RTF tokens into calls on a sink. Read passes over skipped groups and fallback characters
 * and gives the rest to Dispatch, which flushes the gathered bytes before a brace, symbol or word
 * can change the font, group or destination they belong to. The current group's destination then
 * decides whether text goes to the sink, to the font or colour table, or nowhere. A new paragraph
 * is held back until something follows it, so Read itself ends the last one.
 */
#include "ui/rich_text/rtf_token_walker.h"

#include "ui/rich_text/code_pages.h"
#include "ui/rich_text/rtf_format_words.h"
#include "ui/rich_text/rtf_read_sink.h"

#include <algorithm>
#include <iterator>

namespace listora {

void RtfTokenWalker::Read(RtfReadSink& sink, qsizetype textLimit) {
    m_sink = &sink;
    for (RtfToken token = m_tokens.Next(); token.kind != RtfToken::Kind::End; token = m_tokens.Next()) {
        // The limit is tested between tokens, so one long run can take m_shown past it; a caller
        // that needs an exact length has to cut.
        if (textLimit > 0 && m_shown >= textLimit) {
            break;
        }
        if (m_skipDepth > 0) {
            Skip(token);
            continue;
        }
        // The mark left by "\*" holds for the next token alone, so it is cleared before that token
        // can set it anew.
        const bool starred = m_starred;
        m_starred = false;
        if (!m_text.DropFallback(token)) {
            Dispatch(token, starred);
        }
    }
    // Bytes still gathered have to come out first, as they may start the pending paragraph, which
    // then needs its end.
    FlushBytes();
    if (!m_paragraphPending) {
        m_sink->EndParagraph(m_groups.Current().paragraph);
    }
}

void RtfTokenWalker::Dispatch(const RtfToken& token, bool starred) {
    switch (token.kind) {
    case RtfToken::Kind::Text:
        Bytes(token.text);
        break;
    case RtfToken::Kind::HexByte:
        Bytes(std::string_view(&token.character, 1));
        break;
    case RtfToken::Kind::GroupStart:
        FlushBytes();
        OpenGroup();
        break;
    case RtfToken::Kind::GroupEnd:
        FlushBytes();
        CloseGroup();
        break;
    case RtfToken::Kind::ControlSymbol:
        FlushBytes();
        Symbol(token.character);
        break;
    case RtfToken::Kind::ControlWord:
        FlushBytes();
        Word(token, starred);
        break;
    case RtfToken::Kind::Binary:
    case RtfToken::Kind::End:
        break;
    }
}

// Inner groups are counted, not put on the stack. In "{\*\x{a}b}" the depth runs 1, 2, 1, 0, and
// the last brace closes the one group opened before the skipping began.
void RtfTokenWalker::Skip(const RtfToken& token) {
    if (token.kind == RtfToken::Kind::GroupStart) {
        ++m_skipDepth;
    } else if (token.kind == RtfToken::Kind::GroupEnd && --m_skipDepth == 0) {
        CloseGroup();
    }
}

void RtfTokenWalker::OpenGroup() {
    m_text.EndFallback();
    m_groups.Open();
}

void RtfTokenWalker::CloseGroup() {
    m_text.EndFallback();
    const std::optional<RtfGroupState> closed = m_groups.Close();
    if (!closed) {
        return;
    }
    // Runs for each closing group that has this destination, so a font entry can end with its
    // brace.
    if (closed->destination == RtfDestination::FontTable) {
        TablesChanged(m_tables.EndFontTable());
    }
    RtfGroupState& state = m_groups.Current();
    // "{\*\pn ...}" describes the numbering of the paragraph around it.
    if (closed->destination == RtfDestination::Numbering && state.destination != RtfDestination::Numbering) {
        // Groups nested inside the numbering pass nothing on; the list moves over once, when the
        // outermost one closes.
        state.paragraph.list = closed->paragraph.list;
    }
}

void RtfTokenWalker::Symbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        Character(static_cast<char16_t>(symbol));
        break;
    case '~':
        Character(u'\u00A0');
        break;
    case '-':
        Character(u'\u00AD');
        break;
    case '_':
        Character(u'\u2011');
        break;
    case '*':
        m_starred = true;
        break;
    // The tokenizer gives a carriage return after a backslash as '\n' too, so both line ends
    // arrive here.
    case '\n':
        Paragraph();
        break;
    // A "\'" without two hex digits also lands here and shows nothing.
    default:
        break;
    }
}

void RtfTokenWalker::Word(const RtfToken& token, bool starred) {
    const RtfWord word = LookUpRtfWord(token.text);
    // Tested before the destinations, so a hidden or starred group is passed over inside the
    // tables as well.
    if (word == RtfWord::Hidden || (starred && word != RtfWord::Numbering)) {
        // The whole group is passed over.
        m_skipDepth = 1;
        return;
    }
    RtfGroupState& state = m_groups.Current();
    if (state.destination == RtfDestination::FontTable && FontTableWord(word, token)) {
        return;
    }
    if (state.destination == RtfDestination::ColorTable && ColorTableWord(word, token)) {
        return;
    }
    // There is no return here: the word is still offered to the format and document words below.
    if (state.destination == RtfDestination::Numbering) {
        ApplyRtfNumberingWord(word, state.paragraph.list);
    }
    if (ApplyRtfFormatWord(word, token, m_defaultFont, state)) {
        return;
    }
    DocumentWord(word, token);
}

void RtfTokenWalker::DocumentWord(RtfWord word, const RtfToken& token) {
    RtfGroupState& state = m_groups.Current();
    switch (word) {
    // The last of these words wins: "\ansi\ansicpg1251" first sets 1252, then 1251.
    case RtfWord::Ansi:
        m_documentCodePage = 1252;
        break;
    case RtfWord::AnsiCodePage:
        m_documentCodePage = token.parameter;
        break;
    case RtfWord::DefaultFont:
        m_defaultFont = token.parameter;
        // Below 0 means that no font was chosen yet; a font already chosen stays.
        if (state.chars.font < 0) {
            state.chars.font = m_defaultFont;
        }
        break;
    case RtfWord::FontTable:
        state.destination = RtfDestination::FontTable;
        break;
    case RtfWord::ColorTable:
        state.destination = RtfDestination::ColorTable;
        m_tables.StartColorTable();
        TablesChanged();
        break;
    case RtfWord::Numbering:
        state.destination = RtfDestination::Numbering;
        break;
    case RtfWord::UnicodeSkip:
        // The bounds keep a damaged count from swallowing the text: 500 becomes 16 and -1 becomes
        // 0.
        state.unicodeSkip = std::clamp(token.parameter, 0, 16);
        break;
    case RtfWord::Unicode:
        Character(RtfTextDecoder::Unicode(token.parameter));
        m_text.StartFallback(state.unicodeSkip);
        break;
    case RtfWord::Character:
        Character(RtfWordCharacter(token.text));
        break;
    case RtfWord::Paragraph:
        Paragraph();
        break;
    default:
        break;
    }
}

bool RtfTokenWalker::FontTableWord(RtfWord word, const RtfToken& token) {
    switch (word) {
    case RtfWord::Font:
        TablesChanged(m_tables.StartFont(token.parameter));
        return true;
    case RtfWord::FontCharset:
        m_tables.SetFontCodePage(CodePageOfCharset(token.parameter));
        return true;
    case RtfWord::FontCodePage:
        m_tables.SetFontCodePage(token.parameter);
        return true;
    default:
        // Characters ("\'hh", "\uN") make up the font's name.
        return word != RtfWord::Unicode && word != RtfWord::UnicodeSkip;
    }
}

// Uses up whatever word it gets, so that none in a colour table changes the format of the text.
bool RtfTokenWalker::ColorTableWord(RtfWord word, const RtfToken& token) {
    switch (word) {
    case RtfWord::Red:
        m_tables.SetColorComponent(0, token.parameter);
        break;
    case RtfWord::Green:
        m_tables.SetColorComponent(1, token.parameter);
        break;
    case RtfWord::Blue:
        m_tables.SetColorComponent(2, token.parameter);
        break;
    default:
        break;
    }
    return true;
}

void RtfTokenWalker::TablesChanged(bool changed) {
    if (changed) {
        m_sink->TablesChanged();
    }
}

int RtfTokenWalker::CodePage() const {
    const RtfGroupState& state = m_groups.Current();
    // Names in the font table follow the charset of their own entry, not the font chosen for the
    // text.
    if (state.destination == RtfDestination::FontTable) {
        return m_tables.FontTableCodePage(m_documentCodePage);
    }
    return m_tables.CodePage(state.chars.font, m_documentCodePage);
}

void RtfTokenWalker::Bytes(std::string_view bytes) {
    switch (m_groups.Current().destination) {
    case RtfDestination::Text:
    case RtfDestination::FontTable:
        if (!m_text.Gathering()) {
            m_text.StartBytes(CodePage());
        }
        m_text.AppendBytes(bytes);
        break;
    case RtfDestination::ColorTable:
        m_tables.ColorTableText(bytes);
        TablesChanged();
        break;
    case RtfDestination::Numbering:
        break;
    }
}

void RtfTokenWalker::FlushBytes() {
    // Without this test an empty flush would start the pending paragraph, and a "\par" just before
    // the last brace would add an empty one.
    if (m_text.Gathering()) {
        Characters(m_text.Flush());
    }
}

void RtfTokenWalker::Characters(QStringView text) {
    const RtfGroupState& state = m_groups.Current();
    if (state.destination == RtfDestination::FontTable) {
        TablesChanged(m_tables.FontNameText(text));
        return;
    }
    if (state.destination != RtfDestination::Text) {
        return;
    }
    // Has to come before the text is handed over, or the text would join the paragraph that has
    // ended.
    StartPendingParagraph();
    if (std::all_of(text.begin(), text.end(), IsRtfShownInLine)) {
        m_shown += text.size();
        m_sink->Text(text, state.chars);
        return;
    }
    m_shownText.resize(0);
    std::copy_if(text.begin(), text.end(), std::back_inserter(m_shownText), IsRtfShownInLine);
    m_shown += m_shownText.size();
    m_sink->Text(m_shownText, state.chars);
}

void RtfTokenWalker::StartPendingParagraph() {
    if (m_paragraphPending) {
        m_paragraphPending = false;
        ++m_shown;
        m_sink->StartParagraph(m_groups.Current().chars);
    }
}

void RtfTokenWalker::Paragraph() {
    if (m_groups.Current().destination != RtfDestination::Text) {
        return;
    }
    // In "a\par\par b" the second mark first starts the paragraph that it then ends, which gives
    // the empty line between the two texts.
    StartPendingParagraph();
    m_sink->EndParagraph(m_groups.Current().paragraph);
    m_paragraphPending = true;
}

} // namespace listora
