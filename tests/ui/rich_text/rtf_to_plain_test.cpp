/*
 * Compares the QString that RtfPlainText makes of RTF bytes with the expected text, with and
 * without a length limit, and checks what IsRtfText takes for RTF. The tables hold independent
 * cases, each with a name that is printed when it fails.
 */
#include "ui/rich_text/rtf_to_plain.h"
#include "ui/rich_text/rtf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

struct PlainCase {
    const char* name;
    std::string rtf;
    QString text;
};

TEST(RtfPlainTextTest, KeepsTheTextAndDropsTheRest) {
    const PlainCase cases[] = {
        {"tables and paragraphs",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}\n"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\cf1\\f0\\fs16 Buy \\b milk\\b0\\par\n"
         "and bread\\line today\\par\n}",
         QStringLiteral("Buy milk\nand bread\ntoday")},
        {"escapes and characters", "{\\rtf1 a\\{b\\}c\\\\d\\tab \\'e9 \\u8364?x\\~y}",
         QStringLiteral(u"a{b}c\\d\té €x\u00A0y")},
        {"surrogate pair", "{\\rtf1\\uc1 smile \\u-10179?\\u-8704?.}", QStringLiteral(u"smile 😀.")},
        {"two fallback bytes", "{\\rtf1\\ansi visible \\uc2\\u20013\\'d6\\'d0 end}", QStringLiteral(u"visible 中 end")},
        {"no fallback", "{\\rtf1\\uc0\\u233 x}", QStringLiteral(u"éx")},
        {"three fallback characters", "{\\rtf1\\uc3\\u233 abcd}", QStringLiteral(u"éd")},
        {"fallback count kept to its group", "{\\rtf1{\\uc2\\u233 ab}\\u233?c}", QStringLiteral(u"ééc")},
        {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", QStringLiteral(u"При")},
        {"font character set", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 A;}}\\f0 \\'e0\\'e1}", QStringLiteral(u"аб")},
        {"nested groups", "{\\rtf1 a{b{\\b c{\\i d}}e}f}", QStringLiteral("abcdef")},
        {"destinations skipped",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
         "{\\*\\unknown hidden}{\\pict\\bin4 {}{}}{\\header top}shown}",
         QStringLiteral("shown")},
        {"empty paragraphs at the end", "{\\rtf1 text\\par\\par \\par  }", QStringLiteral("text")},
        {"unbalanced braces", "{\\rtf1 one}} two}{", QStringLiteral("one two")},
        {"unclosed hidden group", "{\\rtf1 shown{\\fonttbl never", QStringLiteral("shown")},
        {"backslash at the end", "{\\rtf1 end\\", QStringLiteral("end")},
        {"cut unicode escape", "{\\rtf1 cut\\u", QStringLiteral("cut")},
        {"not rich text", "plain caf\xc3\xa9 {\\b x}", QStringLiteral(u"plain café {\\b x}")},
    };
    for (const PlainCase& c : cases) {
        EXPECT_EQ(RtfPlainText(c.rtf), c.text) << c.name;
    }
}

TEST(RtfPlainTextTest, ReadsOnlyAsFarAsTheLimit) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    QString whole;
    for (int line = 0; line < 1000; ++line) {
        rtf += "line \\b " + std::to_string(line) + "\\b0\\par\r\n";
        whole += QStringLiteral("line %1\n").arg(line);
    }
    rtf += "}";
    // The last \par leaves no newline behind, so the expected text gives up its own.
    whole.chop(1);

    EXPECT_EQ(RtfPlainText(rtf), whole);
    EXPECT_EQ(RtfPlainText(rtf, 50), whole.left(50));
    // A character of two halves is left out whole when only its first half fits.
    EXPECT_EQ(RtfPlainText("{\\rtf1 ab\\u-10179?\\u-8704?c}", 3), QStringLiteral("ab"));
    // The limit counts UTF-16 units: two letters and the two halves make 4.
    EXPECT_EQ(RtfPlainText("{\\rtf1 ab\\u-10179?\\u-8704?c}", 4), QStringLiteral(u"ab😀"));
    // The limit holds for input that is not RTF as well.
    EXPECT_EQ(RtfPlainText("plain text", 5), QStringLiteral("plain"));
}

TEST(RtfPlainTextTest, TellsRichTextFromPlainText) {
    EXPECT_TRUE(IsRtfText("{\\rtf1\\ansi hello}"));
    // The header has to be complete and at the very start of the text.
    EXPECT_FALSE(IsRtfText("{\\rt"));
    EXPECT_FALSE(IsRtfText("plain {\\rtf1 note"));
    EXPECT_FALSE(IsRtfText(""));
}

} // namespace
} // namespace listora::test
