/*
 * Checks RtfToPlainText, which gives its text as a std::string of bytes, and the test for an RTF
 * header, IsRtfText. Damaged notes must still yield the text before the damage.
 */
#include "ui/rich_text/rtf_plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

struct RtfCase {
    const char* name;
    std::string rtf;
    std::string text;
};

TEST(RtfPlainTextTest, KeepsTheTextAndDropsTheRest) {
    const RtfCase cases[] = {
        {"tables and paragraphs",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}\n"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\cf1\\f0\\fs16 Buy \\b milk\\b0\\par\n"
         "and bread\\line today\\par\n}",
         "Buy milk\nand bread\ntoday"},
        {"escapes and characters", "{\\rtf1 a\\{b\\}c\\\\d\\tab \\'e9 \\u8364?x\\~y}",
         "a{b}c\\d\t\xe9 \xe2\x82\xacx y"},
        {"unbalanced braces", "{\\rtf1 one}} two}{", "one two"},
        {"unclosed hidden group", "{\\rtf1 shown{\\fonttbl never", "shown"},
        {"backslash at the end", "{\\rtf1 end\\", "end"},
        {"cut hex escape", "{\\rtf1 cut\\'4", "cut"},
        {"cut unicode escape", "{\\rtf1 cut\\u", "cut"},
    };
    for (const RtfCase& c : cases) {
        EXPECT_EQ(RtfToPlainText(c.rtf), c.text) << c.name;
    }
}

TEST(RtfPlainTextTest, TellsRichTextFromPlainText) {
    EXPECT_TRUE(IsRtfText("{\\rtf1\\ansi hello}"));
    EXPECT_FALSE(IsRtfText("{\\rt"));
    EXPECT_FALSE(IsRtfText("plain {\\rtf1 note"));
    EXPECT_FALSE(IsRtfText(""));
}

} // namespace
} // namespace listora::test
