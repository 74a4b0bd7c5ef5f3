#include "ui/rich_text/rtf_reader.h"

#include "ui/rich_text/code_pages.h"
#include "ui/rich_text/display_text.h"
#include "ui/rich_text/rtf_document_builder.h"
#include "ui/rich_text/rtf_control_words.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/rich_text/rtf_tokenizer.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextListFormat>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace listora {

namespace {

// Deeper groups are read as if their braces were not there: the group stack stays small whatever the input.
constexpr std::size_t kMaxGroupDepth = 256;
constexpr int kDefaultHalfPoints = 24;
// Twips (1/1440 inch) per document pixel (1/96 inch).
constexpr double kTwipsPerPixel = 15.0;

enum class Destination { Text, FontTable, ColorTable, Numbering };

struct CharState {
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState&) const = default;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int firstLineIndent = 0;
    int rightIndent = 0;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;
};

struct GroupState {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString family;
    // 0: the document's code page.
    int codePage = 0;
};

// A control word's parameter switches a character style off only when it is 0 ("\b0"); "\b" alone is on.
bool SwitchOn(const RtfToken& token) {
    return !token.hasParameter || token.parameter != 0;
}

bool IsBullet(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc;
}

// Not a control, nor a separator with which a document would split its blocks or frames by itself.
bool IsShownInLine(QChar c) {
    const char16_t unit = c.unicode();
    return (unit >= 0x20 || unit == u'\t') && unit != 0x2029 && unit != 0xFDD0 && unit != 0xFDD1;
}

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
        } else if (c == u'\n' || IsShownInLine(c)) {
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

namespace {

class RtfDocumentReader {
public:
    RtfDocumentReader(std::string_view rtf, QTextDocument& document) : m_tokens(rtf), m_builder(document) {}
    // Reads the text only, and stops once it has textLimit characters (0: no limit).
    RtfDocumentReader(std::string_view rtf, qsizetype textLimit)
        : m_tokens(rtf), m_textOnly(true), m_textLimit(textLimit) {}

    QString PlainText() const { return m_builder.PlainText(); }

    bool Read(const RtfDocumentLimits& limits = {}) {
        for (RtfToken token = m_tokens.Next(); token.kind != RtfToken::Kind::End; token = m_tokens.Next()) {
            if (m_textLimit > 0 && m_builder.TextSize() >= m_textLimit) {
                break;
            }
            if (m_skipDepth > 0) {
                Skip(token);
                continue;
            }
            const bool starred = m_starred;
            m_starred = false;
            if (!DropFallback(token)) {
                Dispatch(token, starred);
            }
        }
        FlushBytes();
        if (!m_blockPending) {
            FinishBlock();
        }
        return m_builder.Finish(limits);
    }

private:
    void Dispatch(const RtfToken& token, bool starred) {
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

    // The characters after "\uN" that stand in for it in readers without Unicode; a group's brace ends them.
    bool DropFallback(RtfToken& token) {
        if (m_fallback == 0) {
            return false;
        }
        switch (token.kind) {
        case RtfToken::Kind::Text: {
            const std::size_t dropped = std::min<std::size_t>(token.text.size(), static_cast<std::size_t>(m_fallback));
            m_fallback -= static_cast<int>(dropped);
            token.text.remove_prefix(dropped);
            return token.text.empty();
        }
        case RtfToken::Kind::HexByte:
        case RtfToken::Kind::ControlSymbol:
        case RtfToken::Kind::Binary:
            --m_fallback;
            return true;
        default:
            m_fallback = 0;
            return false;
        }
    }

    void Skip(const RtfToken& token) {
        if (token.kind == RtfToken::Kind::GroupStart) {
            ++m_skipDepth;
        } else if (token.kind == RtfToken::Kind::GroupEnd && --m_skipDepth == 0) {
            CloseGroup();
        }
    }

    void OpenGroup() {
        m_fallback = 0;
        if (m_stack.size() >= kMaxGroupDepth) {
            ++m_flatDepth;
            return;
        }
        m_stack.push_back(m_state);
    }

    void CloseGroup() {
        m_fallback = 0;
        if (m_flatDepth > 0) {
            --m_flatDepth;
            return;
        }
        if (m_stack.empty()) {
            return;
        }
        const GroupState closed = m_state;
        if (closed.destination == Destination::FontTable && !m_fontName.isEmpty()) {
            CommitFont();
        }
        m_state = m_stack.back();
        m_stack.pop_back();
        // "{\*\pn ...}" describes the numbering of the paragraph around it.
        if (closed.destination == Destination::Numbering && m_state.destination != Destination::Numbering) {
            m_state.paragraph.list = closed.paragraph.list;
        }
        if (!(closed.chars == m_state.chars)) {
            m_formatDirty = true;
        }
    }

    void SkipGroup() { m_skipDepth = 1; }

    void Symbol(char symbol) {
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
        case '\n':
            Paragraph();
            break;
        default:
            break;
        }
    }

    void Word(const RtfToken& token, bool starred) {
        const RtfWord word = LookUpRtfWord(token.text);
        if (word == RtfWord::Hidden || (starred && word != RtfWord::Numbering)) {
            SkipGroup();
            return;
        }
        if (m_state.destination == Destination::FontTable && FontTableWord(word, token)) {
            return;
        }
        if (m_state.destination == Destination::ColorTable && ColorTableWord(word, token)) {
            return;
        }
        if (m_state.destination == Destination::Numbering) {
            NumberingWord(word);
        }
        if (CharacterWord(word, token)) {
            m_formatDirty = true;
            return;
        }
        if (ParagraphWord(word, token)) {
            return;
        }
        DocumentWord(word, token);
    }

    void DocumentWord(RtfWord word, const RtfToken& token) {
        switch (word) {
        case RtfWord::Ansi:
            m_documentCodePage = 1252;
            break;
        case RtfWord::AnsiCodePage:
            m_documentCodePage = token.parameter;
            break;
        case RtfWord::DefaultFont:
            m_defaultFont = token.parameter;
            if (m_state.chars.font < 0) {
                m_state.chars.font = m_defaultFont;
                m_formatDirty = true;
            }
            break;
        case RtfWord::FontTable:
            m_state.destination = Destination::FontTable;
            break;
        case RtfWord::ColorTable:
            m_state.destination = Destination::ColorTable;
            m_colors.clear();
            ResetColor();
            TablesChanged();
            break;
        case RtfWord::Numbering:
            m_state.destination = Destination::Numbering;
            break;
        case RtfWord::UnicodeSkip:
            m_state.unicodeSkip = std::clamp(token.parameter, 0, 16);
            break;
        case RtfWord::Unicode:
            Character(static_cast<char16_t>(token.parameter < 0 ? token.parameter + 65536 : token.parameter));
            m_fallback = m_state.unicodeSkip;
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

    bool CharacterWord(RtfWord word, const RtfToken& token) {
        CharState& chars = m_state.chars;
        switch (word) {
        case RtfWord::Plain:
            chars = CharState{};
            chars.font = m_defaultFont;
            return true;
        case RtfWord::Font:
            chars.font = token.parameter;
            return true;
        case RtfWord::FontSize:
            chars.halfPoints = token.parameter > 0 ? std::min(token.parameter, 3276) : kDefaultHalfPoints;
            return true;
        case RtfWord::ForeColor:
            chars.color = token.parameter;
            return true;
        case RtfWord::Bold:
            chars.bold = SwitchOn(token);
            return true;
        case RtfWord::Italic:
            chars.italic = SwitchOn(token);
            return true;
        case RtfWord::Underline:
            chars.underline = SwitchOn(token);
            return true;
        case RtfWord::UnderlineNone:
            chars.underline = false;
            return true;
        case RtfWord::Strike:
            chars.strike = SwitchOn(token);
            return true;
        default:
            return false;
        }
    }

    bool ParagraphWord(RtfWord word, const RtfToken& token) {
        ParagraphState& paragraph = m_state.paragraph;
        switch (word) {
        case RtfWord::ParagraphDefaults:
            paragraph = ParagraphState{};
            return true;
        case RtfWord::AlignLeft:
            paragraph.alignment = Qt::AlignLeft;
            return true;
        case RtfWord::AlignCenter:
            paragraph.alignment = Qt::AlignHCenter;
            return true;
        case RtfWord::AlignRight:
            paragraph.alignment = Qt::AlignRight;
            return true;
        case RtfWord::AlignJustify:
            paragraph.alignment = Qt::AlignJustify;
            return true;
        case RtfWord::LeftIndent:
            paragraph.leftIndent = token.parameter;
            return true;
        case RtfWord::FirstLineIndent:
            paragraph.firstLineIndent = token.parameter;
            return true;
        case RtfWord::RightIndent:
            paragraph.rightIndent = token.parameter;
            return true;
        case RtfWord::ListOverride:
            // Word's lists live in a list table this reader does not keep: they show as bullets.
            if (token.parameter > 0 && paragraph.list == QTextListFormat::ListStyleUndefined) {
                paragraph.list = QTextListFormat::ListDisc;
            }
            return true;
        default:
            return false;
        }
    }

    void NumberingWord(RtfWord word) {
        QTextListFormat::Style& list = m_state.paragraph.list;
        const bool numbered = !IsBullet(list);
        switch (word) {
        case RtfWord::NumberingBullet:
            list = QTextListFormat::ListDisc;
            break;
        case RtfWord::NumberingBody:
            if (list == QTextListFormat::ListStyleUndefined) {
                list = QTextListFormat::ListDecimal;
            }
            break;
        case RtfWord::NumberingDecimal:
            list = numbered ? QTextListFormat::ListDecimal : list;
            break;
        case RtfWord::NumberingLowerLetter:
            list = numbered ? QTextListFormat::ListLowerAlpha : list;
            break;
        case RtfWord::NumberingUpperLetter:
            list = numbered ? QTextListFormat::ListUpperAlpha : list;
            break;
        case RtfWord::NumberingLowerRoman:
            list = numbered ? QTextListFormat::ListLowerRoman : list;
            break;
        case RtfWord::NumberingUpperRoman:
            list = numbered ? QTextListFormat::ListUpperRoman : list;
            break;
        default:
            break;
        }
    }

    bool FontTableWord(RtfWord word, const RtfToken& token) {
        switch (word) {
        case RtfWord::Font:
            if (!m_fontName.isEmpty()) {
                CommitFont();
            }
            m_fontEntry = token.parameter;
            m_fontCodePage = 0;
            return true;
        case RtfWord::FontCharset:
            m_fontCodePage = CodePageOfCharset(token.parameter);
            return true;
        case RtfWord::FontCodePage:
            m_fontCodePage = token.parameter;
            return true;
        default:
            // Characters ("\'hh", "\uN") make up the font's name.
            return word != RtfWord::Unicode && word != RtfWord::UnicodeSkip;
        }
    }

    bool ColorTableWord(RtfWord word, const RtfToken& token) {
        const int component = std::clamp(token.parameter, 0, 255);
        switch (word) {
        case RtfWord::Red:
            m_red = component;
            break;
        case RtfWord::Green:
            m_green = component;
            break;
        case RtfWord::Blue:
            m_blue = component;
            break;
        default:
            return true;
        }
        m_colorGiven = true;
        return true;
    }

    void ResetColor() {
        m_red = 0;
        m_green = 0;
        m_blue = 0;
        m_colorGiven = false;
    }

    void ColorTableText(std::string_view text) {
        for (const char c : text) {
            if (c == ';') {
                // An entry without components is the automatic colour.
                m_colors.push_back(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                ResetColor();
            }
        }
        TablesChanged();
    }

    // Formats made from the old font or colour tables no longer hold.
    void TablesChanged() {
        m_formatCache.clear();
        m_formatValid = false;
        m_formatDirty = true;
    }

    void CommitFont() {
        const QString family = m_fontName.trimmed();
        m_fontName.clear();
        // Blanks between the table's entries name no font.
        if (m_fontEntry < 0 || family.isEmpty()) {
            return;
        }
        m_fonts[m_fontEntry] = FontEntry{family, m_fontCodePage};
        TablesChanged();
    }

    void FontNameText(QStringView text) {
        for (const QChar c : text) {
            if (c == u';') {
                CommitFont();
            } else if (m_fontName.size() < kMaxFontName && IsShownInLine(c)) {
                m_fontName.append(c);
            }
        }
    }

    int CodePage() const {
        if (m_state.destination == Destination::FontTable) {
            return m_fontCodePage != 0 ? m_fontCodePage : m_documentCodePage;
        }
        const auto font = m_fonts.find(m_state.chars.font);
        if (font != m_fonts.end() && font->second.codePage != 0) {
            return font->second.codePage;
        }
        return m_documentCodePage;
    }

    void Bytes(std::string_view bytes) {
        switch (m_state.destination) {
        case Destination::Text:
        case Destination::FontTable:
            if (m_bytes.empty()) {
                m_bytesCodePage = CodePage();
            }
            m_bytes.append(bytes);
            break;
        case Destination::ColorTable:
            ColorTableText(bytes);
            break;
        case Destination::Numbering:
            break;
        }
    }

    // Bytes are gathered until something else comes, so that a double-byte character written as two "\'hh"
    // decodes whole.
    void FlushBytes() {
        if (m_bytes.empty()) {
            return;
        }
        m_decoded.resize(0);
        AppendDecoded(m_decoded, m_bytes, m_bytesCodePage);
        m_bytes.clear();
        Characters(m_decoded);
    }

    void Character(char16_t unit) { Characters(QStringView(&unit, 1)); }

    void Characters(QStringView text) {
        if (m_state.destination == Destination::FontTable) {
            FontNameText(text);
            return;
        }
        if (m_state.destination != Destination::Text) {
            return;
        }
        StartPendingBlock();
        CurrentFormat();
        if (std::all_of(text.begin(), text.end(), IsShownInLine)) {
            m_builder.AppendText(text);
            return;
        }
        for (const QChar c : text) {
            if (IsShownInLine(c)) {
                m_builder.AppendCharacter(c);
            }
        }
    }

    void CurrentFormat() {
        if (m_formatDirty && !m_textOnly) {
            m_formatDirty = false;
            if (!m_formatValid || !(m_state.chars == m_formatChars)) {
                m_builder.SetFormat(CachedFormat(m_state.chars));
                m_formatChars = m_state.chars;
                m_formatValid = true;
            }
        }
    }

    // A note uses a handful of formats over and over.
    int CachedFormat(const CharState& chars) {
        for (const auto& [cachedChars, format] : m_formatCache) {
            if (cachedChars == chars) {
                return format;
            }
        }
        if (m_formatCache.size() >= kMaxCachedFormats) {
            m_formatCache.clear();
        }
        m_formatCache.emplace_back(chars, m_builder.AddFormat(BuildFormat(chars)));
        return m_formatCache.back().second;
    }

    QTextCharFormat BuildFormat(const CharState& chars) const {
        QTextCharFormat format;
        const auto font = m_fonts.find(chars.font);
        if (font != m_fonts.end() && !font->second.family.isEmpty()) {
            format.setFontFamilies(QStringList{font->second.family});
        }
        format.setFontPointSize(chars.halfPoints / 2.0);
        if (chars.bold) {
            format.setFontWeight(QFont::Bold);
        }
        if (chars.italic) {
            format.setFontItalic(true);
        }
        if (chars.underline) {
            format.setFontUnderline(true);
        }
        if (chars.strike) {
            format.setFontStrikeOut(true);
        }
        if (chars.color > 0 && static_cast<std::size_t>(chars.color) < m_colors.size() &&
            m_colors[static_cast<std::size_t>(chars.color)].isValid()) {
            format.setForeground(m_colors[static_cast<std::size_t>(chars.color)]);
        }
        return format;
    }

    // A "\par" ends its paragraph, but the next one begins only with what follows: the mark that ends the
    // last paragraph adds no empty one.
    void StartPendingBlock() {
        if (m_blockPending) {
            m_blockPending = false;
            CurrentFormat();
            m_builder.StartParagraph();
        }
    }

    void Paragraph() {
        if (m_state.destination != Destination::Text) {
            return;
        }
        StartPendingBlock();
        FinishBlock();
        m_blockPending = true;
    }

    void FinishBlock() {
        if (m_textOnly) {
            return;
        }
        const ParagraphState& paragraph = m_state.paragraph;
        const bool listed = paragraph.list != QTextListFormat::ListStyleUndefined;
        const bool indented =
            !listed && (paragraph.leftIndent != 0 || paragraph.firstLineIndent != 0 || paragraph.rightIndent != 0);
        // Most paragraphs keep the plain format.
        std::optional<QTextBlockFormat> format;
        if (paragraph.alignment != Qt::AlignLeft || indented) {
            format.emplace();
            format->setAlignment(paragraph.alignment);
            if (indented) {
                format->setLeftMargin(paragraph.leftIndent / kTwipsPerPixel);
                format->setTextIndent(paragraph.firstLineIndent / kTwipsPerPixel);
                format->setRightMargin(paragraph.rightIndent / kTwipsPerPixel);
            }
        }
        m_builder.SetParagraphFormat(format, paragraph.list);
    }

    static constexpr qsizetype kMaxFontName = 256;
    static constexpr std::size_t kMaxCachedFormats = 64;

    RtfTokenizer m_tokens;
    RtfDocumentBuilder m_builder;
    // Formats are neither built nor kept when only the text is wanted.
    bool m_textOnly = false;
    qsizetype m_textLimit = 0;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    // Open groups beyond the depth limit, and open groups inside a destination being skipped.
    int m_flatDepth = 0;
    int m_skipDepth = 0;
    bool m_starred = false;
    // Fallback characters of the last "\uN" still to drop.
    int m_fallback = 0;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    std::unordered_map<int, FontEntry> m_fonts;
    int m_fontEntry = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    std::vector<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;

    std::string m_bytes;
    int m_bytesCodePage = 1252;
    QString m_decoded;
    CharState m_formatChars;
    bool m_formatValid = false;
    bool m_formatDirty = true;
    // The builder's number of each format.
    std::vector<std::pair<CharState, int>> m_formatCache;
    bool m_blockPending = false;
};

} // namespace

QString RtfPlainText(std::string_view rtf, qsizetype limit) {
    QString text;
    if (IsRtfText(rtf)) {
        RtfDocumentReader reader(rtf, limit);
        reader.Read();
        text = reader.PlainText();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    } else {
        // A character is at most four bytes.
        text = ToDisplayText(rtf.substr(0, limit > 0 ? static_cast<std::size_t>(limit) * 4 : rtf.size()));
    }
    if (limit > 0 && text.size() >= limit) {
        // The reading may have stopped between the two halves of a character.
        text.truncate(text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
    }
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u'\n' || text.at(end - 1) == u' ' || text.at(end - 1) == u'\t')) {
        --end;
    }
    text.truncate(end);
    return text;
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
        RtfDocumentReader reader(rtf, document);
        within = reader.Read(limits);
        if (!within) {
            plain = reader.PlainText();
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
