/*
 * Checks the conversion between stored bytes and shown text in both directions. ToDisplayText
 * takes valid UTF-8 as it is and reads bytes that form no valid sequence as Windows-1252, even
 * within one string. FromDisplayText writes UTF-8.
 */
#include "ui/platform/display_text.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

struct DisplayCase {
    // A std::string carries its length, so the last case can hold a NUL in the middle; without the
    // explicit 3 it would end after "a".
    std::string bytes;
    QString shown;
};

TEST(DisplayTextTest, Utf8WithWindows1252Fallback) {
    const DisplayCase cases[] = {
        {"plain", QStringLiteral("plain")},
        {"caf\xC3\xA9", QStringLiteral(u"café")},                                  // UTF-8
        {"caf\xE9", QStringLiteral(u"café")},                                      // Windows-1252
        {"\x80 5", QStringLiteral(u"€ 5")},                                        // 0x80 is the euro sign
        {"\x93quoted\x94", QStringLiteral(u"\u201Cquoted\u201D")},                 // curly quotes
        {"\xC3", QStringLiteral(u"Ã")},                                            // truncated sequence
        {"\xED\xA0\x80", QStringLiteral(u"í\u00A0\u20AC")},                        // an encoded surrogate is not UTF-8
        {"\xF0\x9F\x99\x82", QString::fromUtf8("\xF0\x9F\x99\x82")},               // outside the BMP
        {"\xE9 \xF0\x9F\x99\x82", QString::fromUtf8("\xC3\xA9 \xF0\x9F\x99\x82")}, // mixed: one byte, then UTF-8
        {std::string("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(ToDisplayText(c.bytes), c.shown) << c.bytes;
}

TEST(DisplayTextTest, EditedTextReturnsAsUtf8) {
    EXPECT_EQ(FromDisplayText(QStringLiteral(u"café €")), "caf\xC3\xA9 \xE2\x82\xAC");
    // Only valid UTF-8 comes back byte for byte: "caf\xE9" is shown as "café" and would return
    // with two bytes for its last letter.
    const std::string utf8 = "\xE2\x9C\x93 done";
    EXPECT_EQ(FromDisplayText(ToDisplayText(utf8)), utf8);
}

} // namespace
} // namespace listora
