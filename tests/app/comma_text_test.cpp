/*
 * Checks the conversion between a list of strings and one line of comma-separated, optionally
 * quoted text. The first table runs in both directions; the second only splits, because its looser
 * spellings are not what joining would produce.
 */
#include "app/comma_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using listora::JoinCommaText;
using listora::SplitCommaText;
using Entries = std::vector<std::string>;

struct JoinCase {
    Entries entries;
    std::string text;
};

TEST(CommaTextTest, JoinsAndSplitsBackTheSameEntries) {
    // A list holding one empty string is written as a pair of quotes, since empty text already
    // means no entries. Next to other entries an empty one needs no quotes.
    const JoinCase cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"/data/a.tqdb", "/data/b.tqdb"}, "/data/a.tqdb,/data/b.tqdb"},
        {{"/my data/a.tqdb", "b"}, "\"/my data/a.tqdb\",b"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"tab\there"}, "\"tab\there\""},
        {{"\"", "x"}, "\"\"\"\",x"},
        {{""}, "\"\""},
        {{"a", ""}, "a,"},
        {{"", "a"}, ",a"},
        {{"a", "", "b"}, "a,,b"},
        {{"caf\xE9", "\xFF\x80"}, "caf\xE9,\xFF\x80"},
        {{" lead", "trail ", "x y z"}, "\" lead\",\"trail \",\"x y z\""},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(JoinCommaText(c.entries), c.text);
        EXPECT_EQ(SplitCommaText(c.text), c.entries) << c.text;
    }
}

TEST(CommaTextTest, SplitsAtUnquotedSpacesAndControlCharacters) {
    // Blanks after a last comma add no entry: "a, " gives one, while "a," in the table above gives
    // two.
    const JoinCase cases[] = {
        {{"a", "b"}, "a b"},
        {{"a", "b"}, "  a  ,  b  "},
        {{"a", "b", "c"}, "a\tb\nc"},
        {{"a", "b"},
         "a\x01"
         "b"},
        {{"a b", "c"}, "\"a b\" c"},
        {{"a", "b"}, "\"a\"b"},
        {{"a\"b"}, "\"a\"\"b\""},
        {{"unterminated, quote"}, "\"unterminated, quote"},
        {{"x", "", "y"}, "x,\"\",y"},
        {{}, "   "},
        {{"a"}, "a, "},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.entries) << c.text;
}

} // namespace
