/*
 * Exercises helpers for text held as bytes: changing and comparing case, writing and checking
 * UTF-8, splitting and trimming. Case and white space are handled for ASCII alone, so other bytes
 * must pass through unchanged, whether they form UTF-8 or not. The tests are tables of inputs with
 * expected results, chosen mostly at the edges of ranges.
 */
#include "core/text_toolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

TEST(TextToolkitTest, ChangesTheCaseOfAsciiLettersOnly) {
    struct Case {
        // std::string and not a char pointer, so that a row can hold a zero byte in the middle.
        std::string text;
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Hello, World 42!", "hello, world 42!", "HELLO, WORLD 42!"},
        // The bytes next to the letters: '@' '[' '`' '{'.
        {"@AZ[`az{", "@az[`az{", "@AZ[`AZ{"},
        {"\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9", "\xc3\x89T\xc3\xa9"},
        {"\xc9T\xe9", "\xc9t\xe9", "\xc9T\xe9"},
        {std::string("A\0b", 3), std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LowerCaseAscii(c.text), c.lower) << c.text;
        EXPECT_EQ(UpperCaseAscii(c.text), c.upper) << c.text;
    }
}

TEST(TextToolkitTest, ComparesTextIgnoringTheCaseOfAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // "_" (0x5F) sorting before "A" shows that letters are compared in lower case: 'a' is 0x61,
    // whereas 'A' is 0x41 and would come first.
    const Case cases[] = {
        {"", "", 0},
        {"Apple", "aPPLE", 0},
        {"apple", "Banana", -1},
        {"Zoo", "apple", 1},
        {"app", "Apple", -1},
        // Other bytes as unsigned values: beyond ASCII after the letters, '_' between the two cases.
        {"z", "\xe9", -1},
        {"_", "a", -1},
        {"_", "A", -1},
        {"\xc9", "\xe9", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareTextIgnoringCase(c.a, c.b), c.order) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign exactly, so the result is -1, 0 or 1 and not
        // just any negative or positive number.
        EXPECT_EQ(CompareTextIgnoringCase(c.b, c.a), -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
        EXPECT_EQ(LessIgnoringCase(c.a, c.b), c.order < 0) << c.a << " / " << c.b;
    }
}

TEST(TextToolkitTest, WritesAndReadsUtf8Sequences) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    // The rows sit on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF
    // two and 0x800 three, 0xFFFF three and 0x10000 four. 0xD7FF and 0xE000 border the surrogates.
    const Case cases[] = {
        {U'\0', std::string(1, '\0')},
        {U'A', "A"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0xE9, "\xc3\xa9"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0x20AC, "\xe2\x82\xac"},
        {0xD7FF, "\xed\x9f\xbf"},
        {0xE000, "\xee\x80\x80"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x1F600, "\xf0\x9f\x98\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        // The leading x shows that the bytes are appended and not assigned, and makes the read
        // below start at an offset other than 0.
        std::string written = "x";
        AppendUtf8(written, c.codePoint);
        EXPECT_EQ(written, "x" + c.bytes) << static_cast<unsigned long>(c.codePoint);
        // Lies beyond the last code point, so it cannot be mistaken for a decoded value.
        char32_t read = 0xFFFFFFFF;
        EXPECT_EQ(Utf8SequenceAt(written, 1, read), c.bytes.size()) << static_cast<unsigned long>(c.codePoint);
        EXPECT_EQ(read, c.codePoint);
        EXPECT_TRUE(IsValidUtf8(written));
    }
}

TEST(TextToolkitTest, TellsInvalidUtf8) {
    const std::string invalid[] = {
        "\x80",             // a continuation byte alone
        "\xc3",             // cut short
        "\xe2\x82",         // cut short
        "\xc3(",            // no continuation
        "\xc0\xaf",         // overlong
        "\xe0\x80\xaf",     // overlong
        "\xf0\x80\x80\xaf", // overlong
        "\xed\xa0\xbd",     // a surrogate's half
        "\xf4\x90\x80\x80", // beyond U+10FFFF
        "\xf8\x88\x80\x80\x80",
        "\xff",
        "caf\xe9", // Windows-1252
    };
    for (const std::string& bytes : invalid) {
        EXPECT_FALSE(IsValidUtf8(bytes)) << bytes;
        // In the middle of a text, a sequence cut short runs into a space instead of the end,
        // which is a different way to fail.
        EXPECT_FALSE(IsValidUtf8("ok " + bytes + " ok")) << bytes;
    }
    char32_t codePoint = 0;
    // A length of 0 reports an invalid sequence. A loop that advances by the returned length has
    // to handle this or it would stand still.
    EXPECT_EQ(Utf8SequenceAt("\xed\xa0\xbd", 0, codePoint), 0u);
    EXPECT_TRUE(IsValidUtf8(""));
    // Continuation bytes run from 0x80 to 0xBF; both ends and the first byte after them are tried.
    EXPECT_TRUE(IsUtf8Continuation('\x80'));
    EXPECT_TRUE(IsUtf8Continuation('\xbf'));
    EXPECT_FALSE(IsUtf8Continuation('\xc0'));
    EXPECT_FALSE(IsUtf8Continuation('A'));
}

} // namespace
TEST(TextToolkitTest, SplitsTextAtEverySeparatorKeepingEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // The number of parts is the number of separators plus one: ",a," gives three, and an empty
    // text gives one empty part, not none.
    for (const Case& c : {Case{"", {""}}, Case{"a", {"a"}}, Case{"a,b", {"a", "b"}}, Case{"a,,b", {"a", "", "b"}},
                          Case{",a,", {"", "a", ""}}}) {
        EXPECT_EQ(SplitText(c.text, ','), c.parts) << c.text;
    }
}

TEST(TextToolkitTest, TrimsAsciiWhiteSpaceOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
        const char* trimmedEnd;
    };
    // 0xA0 is a no-break space in Windows-1252 but can also be the last byte of a UTF-8 sequence,
    // so trimming it could cut a character apart.
    for (const Case& c : {Case{"", "", ""}, Case{" \t\r\n\v\f", "", ""}, Case{" a b \r\n", "a b", " a b"},
                          Case{"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}}) {
        EXPECT_EQ(TrimmedAscii(c.text), c.trimmed) << c.text;
        EXPECT_EQ(TrimmedAsciiEnd(c.text), c.trimmedEnd) << c.text;
    }
}

} // namespace listora::test
