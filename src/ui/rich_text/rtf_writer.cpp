/*
 * Writes a text document as RTF. Write goes through the blocks first and collects the body, while
 * CharsOf gives each font and colour it meets a number; only then are the tables that explain
 * those numbers complete and put in front. WriteChars compares each run with m_written and writes
 * just the differences. All output shares m_delimit, which tells whether the next plain character
 * needs a blank to keep it out of the control word before it.
 */
#include "ui/rich_text/rtf_writer.h"

#include "ui/rich_text/code_pages.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace listora {

namespace {

// An inch has 1440 twips and, at 96 dots per inch, 96 pixels: 1440 / 96 = 15.
constexpr double kTwipsPerPixel = 15.0;
// 12 points, as "\fs" counts in half points.
constexpr int kDefaultHalfPoints = 24;

// What the written RTF has in effect at a point; written anew only where it changes.
struct WrittenChars {
    // No real font number or size is negative, so the first run writes both. The other fields
    // start at what RTF has in effect by itself.
    int font = -1;
    int halfPoints = -1;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

bool IsBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

std::string_view NumberingWord(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return "\\pnlcltr";
    case QTextListFormat::ListUpperAlpha:
        return "\\pnucltr";
    case QTextListFormat::ListLowerRoman:
        return "\\pnlcrm";
    case QTextListFormat::ListUpperRoman:
        return "\\pnucrm";
    // Decimal numbers also stand in for styles that have no word above.
    default:
        return "\\pndec";
    }
}

class RtfDocumentWriter {
public:
    explicit RtfDocumentWriter(const QTextDocument& document) : m_document(document) {
        const QFont font = document.defaultFont();
        m_defaultFamily = FontName(font.family());
        // Qt gives -1 here for a font sized in pixels, which then gets the default size.
        m_defaultHalfPoints = font.pointSizeF() > 0 ? HalfPoints(font.pointSizeF()) : kDefaultHalfPoints;
        // Has to be the first entry, since "\deff0" and the "\f0" of list labels count on the
        // default font being number 0.
        m_fonts.push_back(m_defaultFamily);
    }

    // Call it once for each object: the result is moved out, and the tables and m_written keep
    // what the run left in them.
    std::string Write() {
        std::string body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            WriteBlock(block, body);
        }
        m_out.reserve(body.size() + 512);
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        WriteFontTable();
        WriteColorTable();
        m_out += "\\viewkind4\\uc1\r\n";
        m_out += body;
        m_out += "}\r\n";
        return std::move(m_out);
    }

private:
    // 10.5 points give 21. A size of 0.2 would round to 0 and is kept at 1.
    static int HalfPoints(double points) { return std::max(1, static_cast<int>(std::lround(points * 2))); }

    // The family as a font table names it: a semicolon would end the name, and blanks around it and
    // controls in it are not read.
    QString FontName(const QString& family) const {
        QString name;
        for (const QChar c : family) {
            if (c == u';') {
                name.append(u' ');
            } else if (c.unicode() >= 0x20) {
                name.append(c);
            }
        }
        name = name.trimmed();
        // A name with nothing left in it gives way to the default family.
        return name.isEmpty() ? m_defaultFamily : name;
    }

    // The position in m_fonts is the number written after "\f", so entries are added at the end
    // and never moved or removed.
    int FontIndex(const QString& family) {
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == family) {
                return static_cast<int>(i);
            }
        }
        m_fonts.push_back(family);
        return static_cast<int>(m_fonts.size() - 1);
    }

    // Numbers start at 1, as 0 is the automatic colour: the entry m_colors[0] is written as
    // "\cf1". Text without a foreground brush gets 0.
    int ColorIndex(const QTextCharFormat& format) {
        const QBrush brush = format.foreground();
        if (brush.style() == Qt::NoBrush) {
            return 0;
        }
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        for (std::size_t i = 0; i < m_colors.size(); ++i) {
            if (m_colors[i] == rgb) {
                return static_cast<int>(i + 1);
            }
        }
        m_colors.push_back(rgb);
        return static_cast<int>(m_colors.size());
    }

    WrittenChars CharsOf(const QTextCharFormat& format) {
        WrittenChars chars;
        const QStringList families = format.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.front();
        chars.font = FontIndex(FontName(family));
        chars.halfPoints = format.fontPointSize() > 0 ? HalfPoints(format.fontPointSize()) : m_defaultHalfPoints;
        chars.color = ColorIndex(format);
        // Bold is all that RTF has here, so DemiBold becomes bold while Medium stays plain.
        chars.bold = format.fontWeight() > QFont::Medium;
        chars.italic = format.fontItalic();
        chars.underline = format.fontUnderline();
        chars.strike = format.fontStrikeOut();
        return chars;
    }

    // A document holds each format once, under one index, and uses it over and over.
    template <typename Format> const WrittenChars& CachedChars(int index, Format format) {
        // Formats without an index share one slot, so the reference holds only until the next such
        // call.
        if (index < 0) {
            m_uncached = CharsOf(format());
            return m_uncached;
        }
        const auto slot = static_cast<std::size_t>(index);
        // Growing the vector can move its entries, so a reference from an earlier call must not be
        // used after this.
        if (slot >= m_charsByFormat.size()) {
            m_charsByFormat.resize(slot + 1);
        }
        // The format is fetched only on a miss. A stored result stays right for the whole run,
        // because font and colour numbers do not change once given.
        if (!m_charsByFormat[slot]) {
            m_charsByFormat[slot] = CharsOf(format());
        }
        return *m_charsByFormat[slot];
    }

    void WriteBlock(const QTextBlock& block, std::string& out) {
        // "\pard" puts the paragraph back to its defaults, which is why zero margins and left
        // alignment need no word. It leaves the character format alone, so m_written carries over
        // from block to block.
        out += "\\pard";
        m_delimit = true;
        const QTextBlockFormat format = block.blockFormat();
        if (QTextList* list = block.textList()) {
            WriteListItem(*list, block, out);
        } else {
            // A margin of 48 pixels gives 48 * 15 = 720, written as "\li720".
            Number(out, "\\li", format.leftMargin() * kTwipsPerPixel);
            Number(out, "\\fi", format.textIndent() * kTwipsPerPixel);
            Number(out, "\\ri", format.rightMargin() * kTwipsPerPixel);
        }
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter) {
            Control(out, "\\qc");
        } else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
            Control(out, "\\qr");
        } else if (alignment & Qt::AlignJustify) {
            Control(out, "\\qj");
        }
        bool empty = true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            WriteChars(CachedChars(fragment.charFormatIndex(), [&] { return fragment.charFormat(); }), out);
            WriteText(fragment.text(), out);
            empty = false;
        }
        if (empty) {
            // An empty line keeps its own size.
            WriteChars(CachedChars(block.charFormatIndex(), [&] { return block.charFormat(); }), out);
        }
        Control(out, "\\par");
        // The line end closes "\par" by itself and is not read as text, so no blank is needed
        // after it.
        out += "\r\n";
        m_delimit = false;
    }

    // As RichEdit writes list items: the item's label for readers without numbering, then the numbering.
    void WriteListItem(const QTextList& list, const QTextBlock& block, std::string& out) {
        const QTextListFormat::Style style = list.format().style();
        if (IsBulletStyle(style) || style == QTextListFormat::ListStyleUndefined) {
            // The label changes the font inside its own braces, so m_written still holds for the
            // text after them.
            const int symbol = SymbolFont();
            out += "{\\pntext\\f" + std::to_string(symbol) + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" +
                   std::to_string(symbol) + "\\pnindent0{\\pntxtb\\'B7}}";
        } else {
            // Qt counts items from 0, the label from 1.
            const std::string number = std::to_string(list.itemNumber(block) + 1);
            // The blank after "\f0" matters: without it the label of item 3 would run on as "\f03"
            // and be read as a font number.
            out += "{\\pntext\\f0 " + number + ".\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1";
            out += NumberingWord(style);
            out += "{\\pntxta.}}";
        }
        // The first line starts 360 twips left of the indent of 720, which leaves room for the
        // label. These values take the place of the block's own margins.
        out += "\\fi-360\\li720";
        m_delimit = true;
    }

    // Asks for the font only when a bullet is written, so a document without bullets gets no entry
    // for it. WriteFontTable uses the number kept here to give that entry its symbol charset.
    int SymbolFont() {
        if (m_symbolFont < 0) {
            m_symbolFont = FontIndex(QStringLiteral("Symbol"));
        }
        return m_symbolFont;
    }

    // Character words written elsewhere have to stay inside a group of their own, or m_written
    // would no longer match the output and a needed change would be left out.
    void WriteChars(const WrittenChars& chars, std::string& out) {
        WrittenChars& written = m_written;
        if (chars.font != written.font) {
            Control(out, "\\f", chars.font);
        }
        if (chars.halfPoints != written.halfPoints) {
            Control(out, "\\fs", chars.halfPoints);
        }
        if (chars.color != written.color) {
            Control(out, "\\cf", chars.color);
        }
        Switch(out, "\\b", written.bold, chars.bold);
        Switch(out, "\\i", written.italic, chars.italic);
        if (chars.underline != written.underline) {
            Control(out, chars.underline ? "\\ul" : "\\ulnone");
        }
        Switch(out, "\\strike", written.strike, chars.strike);
        written = chars;
    }

    void Switch(std::string& out, std::string_view word, bool written, bool wanted) {
        if (written == wanted) {
            return;
        }
        Control(out, word);
        if (!wanted) {
            // The bare word switches on and a 0 after it switches off: "\b" and "\b0".
            out += '0';
        }
    }

    void Control(std::string& out, std::string_view word) {
        out += word;
        m_delimit = true;
    }

    void Control(std::string& out, std::string_view word, int value) {
        out += word;
        out += std::to_string(value);
        m_delimit = true;
    }

    // Leaves out a value that rounds to 0, which is right only after "\pard" has reset the
    // paragraph.
    void Number(std::string& out, std::string_view word, double twips) {
        const long rounded = std::lround(twips);
        if (rounded != 0) {
            Control(out, word, static_cast<int>(rounded));
        }
    }

    void Literal(std::string& out, char c) {
        // Without the blank, "old" after "\b" would read as the word "\bold". The reader takes one
        // blank as the end of the word, so a blank that belongs to the text still comes through as
        // the second.
        if (m_delimit) {
            out += ' ';
            m_delimit = false;
        }
        out += c;
    }

    void WriteText(const QString& text, std::string& out) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            // These would open or close groups or start a control word. The backslash put before
            // them also ends the word in front, so no blank is needed.
            if (unit == u'\\' || unit == u'{' || unit == u'}') {
                out += '\\';
                out += static_cast<char>(unit);
                m_delimit = false;
            } else if (unit == u'\t') {
                Control(out, "\\tab");
            } else if (unit == u'\u2028') {
                // The line separator breaks a line inside a block, so it must not become "\par".
                Control(out, "\\line");
            } else if (unit < 0x20) {
                // Other control characters are dropped.
                continue;
            } else if (unit < 0x80) {
                Literal(out, static_cast<char>(unit));
            } else if (const unsigned char byte = Cp1252Byte(unit); byte != 0) {
                out += "\\'";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
                m_delimit = false;
            } else {
                // RTF numbers are signed 16-bit: characters above U+7FFF are written negative.
                out += "\\u";
                out += std::to_string(unit > 0x7FFF ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
                out += '?';
                m_delimit = false;
            }
        }
    }

    void WriteFontTable() {
        m_out += "{\\fonttbl";
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            const bool symbol = static_cast<int>(i) == m_symbolFont;
            m_out += "{\\f" + std::to_string(i) + (symbol ? "\\fnil\\fcharset2" : "\\fnil\\fcharset0");
            // Keeps a name apart from the charset number, as in "\fcharset0 Arial;".
            m_delimit = true;
            WriteText(m_fonts[i], m_out);
            m_out += ";}";
        }
        m_out += "}";
    }

    void WriteColorTable() {
        // Without colours each run has number 0, so no "\cf" was written that would need the
        // table.
        if (m_colors.empty()) {
            return;
        }
        // The lone ';' is the empty entry 0, the automatic colour. Without it each colour would
        // move down by one and no longer match the numbers from ColorIndex.
        m_out += "{\\colortbl ;";
        for (const QRgb rgb : m_colors) {
            m_out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) + "\\blue" +
                     std::to_string(qBlue(rgb)) + ";";
        }
        m_out += "}";
    }

    const QTextDocument& m_document;
    QString m_defaultFamily;
    int m_defaultHalfPoints = kDefaultHalfPoints;
    std::vector<QString> m_fonts;
    int m_symbolFont = -1;
    std::vector<QRgb> m_colors;
    WrittenChars m_written;
    std::vector<std::optional<WrittenChars>> m_charsByFormat;
    WrittenChars m_uncached;
    // Whether the text that follows must be set apart from the control word before it.
    bool m_delimit = false;
    std::string m_out;
};

} // namespace

std::string WriteRtf(const QTextDocument& document) {
    return RtfDocumentWriter(document).Write();
}

} // namespace listora
