/*
 * Feeds RTF held in string literals to ReadRtf and ReadRtfWithin and checks the QTextDocument they
 * fill. Tests of the text alone go through Read, which parses into a throwaway document and
 * returns its plain text; tests of formatting split the document with ParagraphsOf and compare its
 * runs with ones built by Styled. Tables of cases cover character sets, damaged input and size
 * limits. No document outlives its test, so the tests can run in any order.
 */
#include "ui/rich_text/rtf_reader.h"

#include "ui/rich_text/document_runs.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// toPlainText loses a little: paragraph ends and U+2028 both become a newline and U+00A0 an
// ordinary space, so expected texts have to be written that way.
QString Read(const std::string& rtf) {
    QTextDocument document;
    ReadRtf(rtf, document);
    return document.toPlainText();
}

// As WordPad writes a short note: a centred bold title, runs of styles and colours, a bullet list in another
// font and a right-aligned line in a second colour.
const char kWordPadNote[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs28\\lang9 Shopping list\\b0\\fs22\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1 Buy \\i fresh\\i0  milk and \\ul bread\\ulnone , \\cf1 not\\cf0  "
    "\\strike cake\\strike0 .\\par\r\n"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\sa200\\sl276"
    "\\slmult1\\f2\\fs20 Apples\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}Pears\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qr\\cf2\\f0\\fs22 Signed\\cf0\\par\r\n"
    "}\r\n";

// Leaves the style flags false and the colour invalid, so a test sets only what differs from plain
// text. Sizes are points, half the number after \fs: \fs28 is 14.
TextRun Styled(const char* text, const char* family, double points) {
    TextRun run;
    run.text = QString::fromUtf8(text);
    run.family = QString::fromUtf8(family);
    run.points = points;
    return run;
}

TEST(RtfReaderTest, ReadsAWordPadNoteWithItsFormatting) {
    QTextDocument document;
    ReadRtf(kWordPadNote, document);

    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("Shopping list\nBuy fresh milk and bread, not cake.\nApples\nPears\nSigned"));
    const std::vector<Paragraph> paragraphs = ParagraphsOf(document);
    ASSERT_EQ(paragraphs.size(), 5u);

    TextRun title = Styled("Shopping list", "Calibri", 14);
    title.bold = true;
    EXPECT_EQ(paragraphs[0].runs, std::vector<TextRun>{title});
    EXPECT_EQ(paragraphs[0].alignment, Qt::AlignHCenter);

    // \pard resets the paragraph but not the characters, so this line is still in the \f0 and
    // \fs22 set around the title: Calibri, 22 half-points, 11 points.
    TextRun fresh = Styled("fresh", "Calibri", 11);
    fresh.italic = true;
    TextRun bread = Styled("bread", "Calibri", 11);
    bread.underline = true;
    TextRun red = Styled("not", "Calibri", 11);
    // The colour table opens with an empty entry, the automatic colour, so \cf1 is the red entry
    // after it and \cf0 goes back to the invalid colour of the plain runs.
    red.color = QColor(255, 0, 0);
    TextRun cake = Styled("cake", "Calibri", 11);
    cake.strike = true;
    const std::vector<TextRun> runs{Styled("Buy ", "Calibri", 11), fresh, Styled(" milk and ", "Calibri", 11), bread,
                                    Styled(", ", "Calibri", 11),   red,   Styled(" ", "Calibri", 11),          cake,
                                    Styled(".", "Calibri", 11)};
    EXPECT_EQ(paragraphs[1].runs, runs);
    EXPECT_EQ(paragraphs[1].alignment, Qt::AlignLeft);
    EXPECT_EQ(paragraphs[1].list, QTextListFormat::ListStyleUndefined);

    EXPECT_EQ(paragraphs[2].runs, std::vector<TextRun>{Styled("Apples", "Arial", 10)});
    EXPECT_EQ(paragraphs[2].list, QTextListFormat::ListDisc);
    // "Pears" has neither a \pard nor a \pn group of its own; it stays in the list because the
    // paragraph settings of "Apples" carry over the \par.
    EXPECT_EQ(paragraphs[3].list, QTextListFormat::ListDisc);
    // The third and fourth blocks. Comparing the QTextList pointers tells one shared list from two
    // lists of the same style, which Paragraph::list cannot.
    EXPECT_EQ(document.begin().next().next().textList(), document.begin().next().next().next().textList())
        << "consecutive bullets are one list";

    TextRun signed_ = Styled("Signed", "Calibri", 11);
    signed_.color = QColor(0, 77, 187);
    EXPECT_EQ(paragraphs[4].runs, std::vector<TextRun>{signed_});
    EXPECT_EQ(paragraphs[4].alignment, Qt::AlignRight);
    EXPECT_EQ(paragraphs[4].list, QTextListFormat::ListStyleUndefined);
}

TEST(RtfReaderTest, ReadsNumberedAndWordListsAsLists) {
    QTextDocument document;
    // The first list names its style in a \pn group, \pndec for numbers, and its second item
    // relies on that carrying over. The third paragraph has Word's \ls1 but the note has no list
    // table, which leaves the \'b7 bullet in \listtext as the only sign of its style.
    ReadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
            "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
            "\\fi-360\\li720 one\\par{\\pntext\\f0 2.\\tab}two\\par"
            "\\pard{\\listtext\\f0 \\'b7\\tab}\\ls1\\ilvl0 word\\par\\pard plain\\par}",
            document);

    EXPECT_EQ(document.toPlainText(), QStringLiteral("one\ntwo\nword\nplain"));
    const std::vector<Paragraph> paragraphs = ParagraphsOf(document);
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].list, QTextListFormat::ListDecimal);
    EXPECT_EQ(paragraphs[1].list, QTextListFormat::ListDecimal);
    EXPECT_EQ(paragraphs[2].list, QTextListFormat::ListDisc);
    EXPECT_EQ(paragraphs[3].list, QTextListFormat::ListStyleUndefined);
}

TEST(RtfReaderTest, ReadsCyrillicNoteOfARussianWordPad) {
    // Both fonts are called Arial and differ only in \fcharset, so the same byte reads differently
    // under each: \'e9 is é under \f1 but would be the Cyrillic й under \f0.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 "
        "Arial;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\f0\\fs20\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0!\\f1  Hello \\'e9t\\'e9\\par\r\n}";

    EXPECT_EQ(Read(rtf), QStringLiteral(u"Привет, мир! Hello été"));
}

// Which multi-byte encodings QStringDecoder knows depends on how Qt was built, with ICU or
// without, so the East Asian cases ask before they expect a character.
bool HasDecoder(const char* name) {
    return QStringDecoder(name).isValid();
}

TEST(RtfReaderTest, DecodesBytesByTheCharacterSetOfTheFontThenTheDocument) {
    struct Case {
        const char* header;
        const char* bytes;
        QString text;
    };
    const Case cases[] = {
        {"\\ansi{\\fonttbl{\\f0\\fcharset204 A;}}", "\\'e0", QStringLiteral(u"а")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset238 A;}}", "\\'b9", QStringLiteral(u"ą")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset161 A;}}", "\\'e1", QStringLiteral(u"α")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset162 A;}}", "\\'fd", QStringLiteral(u"ı")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset177 A;}}", "\\'e0", QStringLiteral(u"א")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset178 A;}}", "\\'c7", QStringLiteral(u"ا")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset186 A;}}", "\\'e0", QStringLiteral(u"ą")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset222 A;}}", "\\'a1", QStringLiteral(u"ก")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset0 A;}}", "\\'80\\'e9", QStringLiteral(u"€é")},
        // A font of character set 0 is Western whatever the document's page.
        {"\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}}", "\\'e0", QStringLiteral(u"à")},
        {"\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}}", "\\'e0", QStringLiteral(u"а")},
        {"\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 A;}}", "\\'e0", QStringLiteral(u"а")},
        {"\\ansi", "\\'e0", QStringLiteral(u"à")},
        // Bytes above 127 written as they are, not as "\'hh".
        {"\\ansi{\\fonttbl{\\f0\\fcharset204 A;}}", "\xe0\xe1", QStringLiteral(u"аб")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset128 A;}}", "\\'82\\'a0",
         HasDecoder("Shift_JIS") ? QStringLiteral(u"あ") : QStringLiteral("??")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset134 A;}}", "\\'c4\\'e3",
         HasDecoder("GBK") ? QStringLiteral(u"你") : QStringLiteral("??")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset129 A;}}", "\\'b0\\'a1",
         HasDecoder("windows-949") ? QStringLiteral(u"가") : QStringLiteral("??")},
        {"\\ansi{\\fonttbl{\\f0\\fcharset136 A;}}", "\\'a4\\'a4",
         HasDecoder("Big5") ? QStringLiteral(u"中") : QStringLiteral("??")},
    };
    for (const Case& c : cases) {
        const std::string rtf = std::string("{\\rtf1") + c.header + "\\f0 " + c.bytes + "}";
        EXPECT_EQ(Read(rtf), c.text) << rtf;
    }
}

TEST(RtfReaderTest, ReadsUnicodeEscapesAndPassesOverWhatANoteCannotShow) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title Note}{\\author Someone}}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Euro \\u8364?, snowman \\u9731?, "
        "smile \\u-10179?\\u-8704?.\\par\r\n"
        "Picture: {\\pict\\wmetafile8\\picw100\\pich100 0100090000037a0000000000{\\*\\blipuid 123}}after\\par\r\n"
        "Binary: {\\pict\\bin6 }{\\}x}}then\\par\r\n"
        "Link: {\\field{\\*\\fldinst{HYPERLINK \"http://example.com\"}}{\\fldrslt{\\ul\\cf1 example}}} done\\par\r\n"
        "{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict\\emfblip 00}}}"
        "{\\*\\unknowndest hidden text}visible \\uc2\\u20013\\'d6\\'d0 end\\par\r\n"
        "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote|\\~|\\-|\\_|\\{\\}\\\\\\tab|a\\line b\\par\r\n"
        "}";

    // The string names the characters the note means; the two replacements then repeat what
    // toPlainText does to them.
    EXPECT_EQ(Read(rtf), QStringLiteral(u"Euro €, snowman ☃, smile 😀.\nPicture: after\nBinary: then\n"
                                        u"Link: example done\nvisible 中 end\n"
                                        u"—–•‘’“”|\u00A0|\u00AD|\u2011|{}\\\t|a\u2028b")
                             .replace(u'\u2028', u'\n')
                             .replace(u'\u00A0', u' '));
}

TEST(RtfReaderTest, GroupsKeepTheirFormattingToThemselves) {
    QTextDocument document;
    ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs20 a{\\b\\f1\\fs40 b{\\i c}d}e\\plain f}",
            document);

    TextRun a = Styled("a", "Arial", 10);
    TextRun b = Styled("b", "Courier New", 20);
    b.bold = true;
    TextRun c = b;
    c.text = QStringLiteral("c");
    c.italic = true;
    TextRun d = b;
    d.text = QStringLiteral("d");
    const TextRun e = Styled("e", "Arial", 10);
    // \plain goes back to RTF's default size of 24 half-points, 12 points, and not to the \fs20
    // before it. So "f" is a run apart from "e", which got Arial 10 back when the group closed.
    const TextRun f = Styled("f", "Arial", 12);
    const std::vector<TextRun> expected{a, b, c, d, e, f};
    EXPECT_EQ(ParagraphsOf(document).front().runs, expected);
}

TEST(RtfReaderTest, ReadsDamagedInputAsFarAsItGoes) {
    struct Case {
        const char* name;
        std::string rtf;
        QString text;
    };
    // Deep enough to overflow the call stack of a reader that called itself for each brace.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + " end}";
    const std::string unclosed = "{\\rtf1 a" + std::string(100000, '{') + "b";
    // The braces in the picture are dropped with the rest but must still be counted, or the "b"
    // after the group would be lost.
    const std::string skippedDeep =
        "{\\rtf1 a{\\pict " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}b}";
    const Case cases[] = {
        {"empty", "", QString()},
        {"header only", "{\\rtf1", QString()},
        {"truncated text", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello wor", QStringLiteral("Hello wor")},
        {"truncated font table", "{\\rtf1\\ansi{\\fonttbl{\\f0 Ari", QString()},
        {"truncated colour table", "{\\rtf1{\\colortbl;\\red255\\gr", QString()},
        {"too many closing braces", "{\\rtf1 one}} two}{", QStringLiteral("one two")},
        {"unclosed hidden group", "{\\rtf1 shown{\\fonttbl never", QStringLiteral("shown")},
        {"backslash at the end", "{\\rtf1 end\\", QStringLiteral("end")},
        {"cut hex escape", "{\\rtf1 cut\\'4", QStringLiteral("cut4")},
        {"bad hex escape", "{\\rtf1 a\\'zzb}", QStringLiteral("azzb")},
        {"cut unicode escape", "{\\rtf1 cut\\u", QStringLiteral("cut")},
        {"unicode controls", "{\\rtf1 a\\u13?\\u0 \\u-1?b}", QStringLiteral(u"a\uFFFFb")},
        {"negative skip count", "{\\rtf1\\uc-5\\u1055?x}", QStringLiteral(u"П?x")},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999\\f-99999999999\\cf2147483647 big}", QStringLiteral("big")},
        {"binary longer than the input", "{\\rtf1 a\\bin999999999 xyz}", QStringLiteral("a")},
        {"garbage bytes", std::string("{\\rtf1 \x01\x02\xff\xfe\x80 ok\0x}", 17), QStringLiteral(u"ÿþ€ okx")},
        {"100k nested braces", deep, QStringLiteral("deep end")},
        {"100k unclosed braces", unclosed, QStringLiteral("ab")},
        {"100k braces in a picture", skippedDeep, QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.rtf), c.text) << c.name;
    }
}

TEST(RtfReaderTest, ShowsTextThatIsNotRtfAsItIs) {
    EXPECT_EQ(Read("plain {\\rtf1 note\nsecond line"), QStringLiteral("plain {\\rtf1 note\nsecond line"));
    EXPECT_EQ(Read("caf\xc3\xa9"), QStringLiteral(u"café"));
    // A lone \xe9 is not valid UTF-8, so the text is read as Western single bytes instead.
    EXPECT_EQ(Read("caf\xe9"), QStringLiteral(u"café"));
    // All three kinds of line ending become one newline and the other control characters are
    // dropped. Unlike a closing \par, the last newline is kept.
    EXPECT_EQ(Read("windows\r\nlines\rold mac\x01\x02\n"), QStringLiteral("windows\nlines\nold mac\n"));
}

TEST(RtfReaderTest, ReplacesWhatTheDocumentHeldAndLeavesItUnmodified) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("old\ntext"));
    document.setModified(true);
    ReadRtf("{\\rtf1 new\\par}", document);

    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
    EXPECT_FALSE(document.isModified());
    // Undo must not bring the old text back, yet it has to stay switched on for later edits.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

TEST(RtfReaderTest, ReadsATenMegabyteNote) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    const std::string paragraph =
        "Line with \\b bold\\b0  and \\'e9 text, padded to be long enough." + std::string(1000, 'x') + "\\par\r\n";
    // The paragraph is 1068 bytes, so the division gives 9818 and the added one takes the note
    // just past 10 MB.
    const std::size_t count = 10 * 1024 * 1024 / paragraph.size() + 1;
    rtf.reserve(count * paragraph.size() + 100);
    for (std::size_t i = 0; i < count; ++i) {
        rtf += paragraph;
    }
    rtf += "last}";
    QTextDocument document;

    ReadRtf(rtf, document);

    EXPECT_EQ(static_cast<std::size_t>(document.blockCount()), count + 1);
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("last"));
    EXPECT_EQ(document.firstBlock().text(),
              QStringLiteral(u"Line with bold and é text, padded to be long enough.") + QString(1000, u'x'));
}

// n copies of the text.
std::string Times(int n, const std::string& text) {
    std::string all;
    for (int i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

TEST(RtfReaderTest, ANoteBeyondALimitIsGivenAsPlainTextWithTheDocumentLeftEmpty) {
    constexpr RtfDocumentLimits kLimits{
        .characters = 100, .paragraphs = 10, .formatRuns = 10, .runLayoutWork = 100, .paragraphCharacters = 20};
    struct Case {
        std::string name;
        std::string note;
        bool within;
        // The document's text when within, else the plain text given.
        QString text;
    };
    // Nine \par are allowed and the tenth is too many. Shares of the limits add up: 90 of 100
    // characters and 4 of 10 paragraphs make 1.3, too much although neither limit is reached
    // alone. A note's last \par gives no newline, so ten of them leave nine, while text that is
    // not RTF keeps all ten.
    const Case cases[] = {
        {"within every limit", "{\\rtf1 ab\\par \\b cd\\b0\\par ef}", true, QStringLiteral("ab\ncd\nef")},
        {"as many paragraphs as allowed", "{\\rtf1 " + Times(9, "\\par ") + "}", true, QString(8, u'\n')},
        {"too many paragraphs", "{\\rtf1 " + Times(10, "\\par ") + "}", false, QString(9, u'\n')},
        // Nine tenths of the characters and four tenths of the paragraphs: more than the whole.
        {"characters and paragraphs together", "{\\rtf1 " + Times(4, "abcdefghijklmnopqrs\\par ") + "abcdefghijklmn}",
         false,
         QString(4, u'x').replace(u'x', QStringLiteral("abcdefghijklmnopqrs\n")) + QStringLiteral("abcdefghijklmn")},
        {"a paragraph too long", "{\\rtf1 abcdefghijklmnopqrstu}", false, QStringLiteral("abcdefghijklmnopqrstu")},
        // Four runs in one paragraph: 4² of 100; eleven: 121.
        {"a few runs in one paragraph", "{\\rtf1 " + Times(2, "a\\b b\\b0 ") + "}", true, QStringLiteral("abab")},
        {"too many runs in one paragraph", "{\\rtf1 " + Times(5, "a\\b b\\b0 ") + "\\b c}", false,
         QStringLiteral("abababababc")},
        {"plain text within", "one\r\ntwo", true, QStringLiteral("one\ntwo")},
        {"plain text with too many lines", Times(10, "\n"), false, QString(10, u'\n')},
        {"plain text with a line too long", std::string(21, 'w'), false, QString(21, u'w')},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Text that must be gone in both outcomes, so an empty document proves it was cleared.
        document.setPlainText(QStringLiteral("before"));
        QString plain;
        // Ends the test at the first wrong answer, since the answer decides which of the two
        // outputs holds the text.
        ASSERT_EQ(ReadRtfWithin(c.note, document, kLimits, plain), c.within) << c.name;
        if (c.within) {
            EXPECT_EQ(document.toPlainText(), c.text) << c.name;
            EXPECT_TRUE(plain.isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(document.isEmpty()) << c.name;
            EXPECT_EQ(plain, c.text) << c.name;
        }
    }
}

} // namespace
} // namespace listora::test
