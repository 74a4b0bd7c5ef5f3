/*
 * Checks the text that a date and time is shown as under four locales, and that day numbers far
 * outside the calendar give an empty one.
 */
#include "ui/models/date_time_text.h"

#include "core/date_time.h"
#include "scoped_locale.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

struct DisplayCase {
    const char* name;
    QLocale locale;
    const char* dateAndTime;
    const char* date;
};

// The locale decides the order and the separators; the year always has four digits, the time no seconds and
// no time zone.
const DisplayCase kCases[] = {
    {"C", QLocale::c(), "21 Dec 2026 17:00", "21 Dec 2026"},
    {"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), "12/21/2026 5:00 PM", "12/21/2026"},
    {"Germany", QLocale(QLocale::German, QLocale::Germany), "21.12.2026 17:00", "21.12.2026"},
    {"UnitedKingdom", QLocale(QLocale::English, QLocale::UnitedKingdom), "21/12/2026 17:00", "21/12/2026"},
};

class DateTimeDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DateTimeDisplayTextTest, ShowsTheLocalesShortFormsWithTheWholeYearAndWithoutSeconds) {
    const ScopedLocale locale(GetParam().locale);
    // A DateTime counts days, with the time as the fraction, so the two parts are added. The 42
    // seconds would round up to 17:01; the expected 17:00 shows that they are cut off.
    const DateTime value = EncodeDate(2026, 12, 21) + EncodeTime(17, 0, 42);
    EXPECT_EQ(DateTimeDisplayText(value), QString::fromUtf8(GetParam().dateAndTime));
    EXPECT_EQ(DateTimeDisplayText(value, false), QString::fromUtf8(GetParam().date));
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTimeDisplayTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeDisplayText, ADayNumberOutsideTheCalendarShowsNothing) {
    // 1e300 is too large for any integer type, while -1e9 fits in 32 bits but lies millions of
    // years back, so both the size and the calendar range matter.
    EXPECT_EQ(DateTimeDisplayText(1e300), QString());
    EXPECT_EQ(DateTimeDisplayText(-1e9), QString());
}

} // namespace
} // namespace listora::test
