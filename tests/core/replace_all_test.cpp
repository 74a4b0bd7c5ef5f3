/*
 * Runs one table of cases through both the copying and the in-place replacement, which must agree.
 * A separate test covers a replacement that points into the text being changed.
 */
#include "core/replace_all.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using listora::ReplaceAll;
using listora::ReplaceAllIn;

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutRescanning) {
    // Matches are taken from the left and do not overlap: "aaa" with "aa" to "b" gives "ba". An
    // empty pattern changes nothing.
    const struct {
        std::string text;
        std::string pattern;
        std::string replacement;
        std::string result;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"%X%%X%", "%X%", "%X%%X%", "%X%%X%%X%%X%"},
        {"<&", "&", "&amp;", "<&amp;"},
        {"none here", "zz", "y", "none here"},
        {"", "a", "b", ""},
        {"abc", "abc", "", ""},
        {"xyx", "x", "", "y"},
        {"\xe9\xff\xe9", "\xff", "\x80\x81", "\xe9\x80\x81\xe9"},
        {std::string("a\0b", 3), std::string("\0", 1), "0", "a0b"},
        {"abc", "", "X", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern);
        EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.result);
        std::string inPlace = c.text;
        ReplaceAllIn(inPlace, c.pattern, c.replacement);
        EXPECT_EQ(inPlace, c.result);
    }
}

TEST(ReplaceAllTest, ReplacementMayBeTakenFromTheTextItself) {
    std::string text = "ab";
    // The view covers the string's own "ab", so overwriting the text before the replacement is
    // read would spoil the result.
    ReplaceAllIn(text, "a", std::string_view(text).substr(0, 2));
    EXPECT_EQ(text, "abb");
}

} // namespace
