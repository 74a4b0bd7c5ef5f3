/*
 * Pins the exact RTF that WriteRtf produces for small documents built through a QTextCursor. The
 * expected strings depend on state carried along the output: fonts and colours are numbered by
 * their place in the header tables, and a character property is written only when it differs from
 * the text before it, even across paragraphs. All but the first test search for a fragment, so the
 * default font's name in the header does not matter to them.
 */
#include "ui/rich_text/rtf_writer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

QTextCharFormat Font(const char* family, double points) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QString::fromUtf8(family)});
    format.setFontPointSize(points);
    return format;
}

TEST(RtfWriterTest, WritesTheHeaderAndTablesWordPadExpects) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Hello "), Font("Arial", 10));
    QTextCharFormat red = Font("Times New Roman", 10);
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("world"), red);

    const std::string rtf = WriteRtf(document);

    // Font 0 is the document's default font, which differs between machines, so its name is taken
    // from the document. The fonts used in the text follow from \f1 in order of appearance.
    const std::string family = document.defaultFont().family().toStdString();
    // The colour table opens with an empty entry for the automatic colour, which makes red \cf1.
    // Size 10 becomes \fs20 in half-points and is not repeated before "world", because only font
    // and colour change there.
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 " + family +
                       ";}{\\f1\\fnil\\fcharset0 Arial;}{\\f2\\fnil\\fcharset0 Times New Roman;}}"
                       "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\r\n"
                       "\\pard\\f1\\fs20 Hello \\f2\\cf1 world\\par\r\n}\r\n");
}

TEST(RtfWriterTest, WritesCharacterStylesOnlyWhereTheyChange) {
    QTextDocument document;
    QTextCursor cursor(&document);
    const QTextCharFormat plain = Font("Arial", 12);
    QTextCharFormat all = plain;
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    all.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("a"), plain);
    cursor.insertText(QStringLiteral("b"), all);
    cursor.insertText(QStringLiteral("c"), plain);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("d"), plain);

    const std::string rtf = WriteRtf(document);

    // \pard resets paragraph properties but not character ones, so "d" needs neither \f1 nor \fs24
    // again.
    EXPECT_NE(rtf.find("\\pard\\f1\\fs24 a\\b\\i\\ul\\strike b\\b0\\i0\\ulnone\\strike0 c\\par\r\n\\pard d\\par"),
              std::string::npos)
        << rtf;
}

TEST(RtfWriterTest, EscapesEveryCharacterForACodePage1252Reader) {
    struct Case {
        QString text;
        std::string written;
    };
    const Case cases[] = {
        {QStringLiteral("a{b}c\\d"), " a\\{b\\}c\\\\d\\par"},
        {QStringLiteral(u"café €"), " caf\\'e9 \\'80\\par"},
        {QStringLiteral(u"Привет"), "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090?\\par"},
        {QStringLiteral(u"中文"), "\\u20013?\\u25991?\\par"},
        {QStringLiteral(u"😀"), "\\u-10179?\\u-8704?\\par"},
        {QStringLiteral("a\tb"), " a\\tab b\\par"},
        {QStringLiteral(u"a\u2028b"), " a\\line b\\par"},
        {QStringLiteral("x\\tab y"), " x\\\\tab y\\par"},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        QTextCursor(&document).insertText(c.text, Font("Arial", 12));
        const std::string rtf = WriteRtf(document);
        EXPECT_NE(rtf.find("\\fs24" + c.written), std::string::npos) << rtf;
    }
}

TEST(RtfWriterTest, WritesBulletsAsRichEditDoesAndAlignments) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Title"), Font("Arial", 12));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // This formats the block that already holds "Title", so the order of inserting and centring
    // does not matter. The fresh format given to the next block drops the centring again.
    cursor.setBlockFormat(centred);
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("one"));
    // Without a format argument the new block inherits the current one's, including its place in
    // the list. The block for "end" gets a format of its own and so leaves the list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("end"));

    const std::string rtf = WriteRtf(document);

    EXPECT_NE(rtf.find("{\\f2\\fnil\\fcharset2 Symbol;}"), std::string::npos) << rtf;
    // The Symbol font comes after the text font in the table, hence \f2, and 0xB7 is its bullet.
    // Indents are in twips, 1440 to the inch: the text stands half an inch in and the bullet hangs
    // a quarter inch before it. The whole prefix is repeated for each item.
    const std::string bullet = "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
                               "\\fi-360\\li720 ";
    EXPECT_NE(rtf.find("\\pard\\qc\\f1\\fs24 Title\\par\r\n" + bullet + "one\\par\r\n" + bullet +
                       "two\\par\r\n\\pard\\qr end\\par"),
              std::string::npos)
        << rtf;
}

} // namespace
} // namespace listora::test
