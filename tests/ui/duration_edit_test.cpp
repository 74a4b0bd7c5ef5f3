/*
 * Checks the conversion between a count of minutes and duration text in both directions, then the
 * edit box that joins the two. The free functions are tested on tables first. The box tests then
 * type text, commit it and read back both the stored minutes and the rewritten text, so a failure
 * there with the tables passing points to the box itself.
 */
#include "ui/views/duration_edit.h"

#include "ui/widget_lookup.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// A larger unit is used only when the amount is at least one of it and comes out as a short
// decimal. 1512 / 1440 = 1.05 gives days, 1476 / 60 = 24.6 gives hours, while 1454 fits neither
// and stays in minutes.
TEST(DurationEditText, StandardForms) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0 minutes"},   {1, "1 minute"},        {45, "45 minutes"},   {60, "1 hour"},     {90, "1.5 hours"},
        {61, "61 minutes"}, {66, "1.1 hours"},      {1500, "25 hours"},   {1440, "1 day"},    {2160, "1.5 days"},
        {2880, "2 days"},   {1454, "1454 minutes"}, {1080, "18 hours"},   {10080, "1 week"},  {20160, "2 weeks"},
        {11520, "8 days"},  {1512, "1.05 days"},    {1476, "24.6 hours"}, {25, "25 minutes"},
    };
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(DurationEditText(minutes), text) << minutes << " minutes";
    }
}

// The separator must be the same both ways, or text written by the box could not be read back.
TEST(DurationEditText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(DurationEditText(90, ','), "1,5 hours");
    EXPECT_EQ(ParseDurationEditText("1,5h", ','), 90);
}

// A number without a unit, or with an unknown one, counts as minutes. The sign is dropped,
// fractions round to the nearest minute with 0.5 going up, and a result too large for an int is
// refused instead of wrapping.
TEST(ParseDurationEditText, NumbersAndUnits) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"45", 45},
        {"1m", 1},
        {"3h", 180},
        {"2.5d", 3600},
        {"2w", 20160},
        {"2 Weeks", 20160},
        {"1 HOUR", 60},
        {"1.5 hours", 90},
        {"3 days", 4320},
        {"-30", 30},
        {"10 parsecs", 10},
        {" 7 ", 7},
        {"0.4", 0},
        {"0.5", 1},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"h", std::nullopt},
        {"1.2.3", std::nullopt},
        {"5 h 3", std::nullopt},
        {"99999999999999 w", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(ParseDurationEditText(text), minutes) << '"' << text << '"';
    }
}

// 7 and 8 lie on either side of the switch from entry 1 to entry 2. A huge value ends on the last
// index, 24 of 25.
TEST(DurationEdit, NearestStandardDurationPrefersTheLongerOnATie) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {7, 1}, {8, 2}, {25, 5}, {45, 6}, {100, 7}, {900, 18}, {999999, 24},
    };
    ASSERT_EQ(StandardDurationCount(), 25);
    for (const auto& [minutes, index] : cases) {
        EXPECT_EQ(NearestStandardDurationIndex(minutes), index) << minutes << " minutes";
    }
}

// Return commits the text: 2.5 * 1440 = 3600 minutes. Text that cannot be parsed makes Commit
// return false and leaves the earlier 3600 in place.
TEST(DurationEdit, TypedTextIsRewrittenOrRefused) {
    TDurationEdit box;
    box.SetMinutes(45);
    EXPECT_EQ(box.currentText(), QStringLiteral("45 minutes"));
    box.lineEdit()->setText(QStringLiteral("2.5d"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.Minutes(), 3600);
    EXPECT_EQ(box.currentText(), QStringLiteral("2.5 days"));
    EXPECT_DOUBLE_EQ(box.Days(), 2.5);

    box.lineEdit()->setText(QStringLiteral("soon"));
    EXPECT_FALSE(box.Commit());
    EXPECT_EQ(box.Minutes(), 3600);
    EXPECT_EQ(TDurationEdit::InvalidMessage(), QStringLiteral("You must enter a valid number."));
}

TEST(DurationEdit, DaysAreStoredAsTheNearestWholeMinute) {
    TDurationEdit box;
    // This is 89.6 minutes as a fraction of a day. Cutting off the fraction would give 89, which
    // would show as "89 minutes".
    box.SetDays(1.0 / 1440.0 * 89.6);
    EXPECT_EQ(box.Minutes(), 90);
    EXPECT_EQ(box.currentText(), QStringLiteral("1.5 hours"));
}

} // namespace
} // namespace listora::test
