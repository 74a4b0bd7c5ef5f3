/*
 * Formats date values through patterns and through the ready-made long time and date-and-time
 * forms, using default-constructed formats.
 */
#include "core/locale_formats.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

struct FormatCase {
    const char* pattern;
    const char* expected;
};

TEST(LocaleFormatsTest, PatternLetters) {
    const LocaleFormats formats;
    // Thursday, 5 March 2026, 14:07:09.042. The single-digit parts show which letters pad with
    // zeros.
    const DateTime value = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 42);
    // An AP or ap marker switches h to the 12-hour clock: "h:mm" gives 14:07, with the marker the
    // hour is 2. Inside quotes, a doubled quote stands for one.
    const FormatCase cases[] = {
        {"M/d/yyyy", "3/5/2026"},
        {"dd.MM.yy", "05.03.26"},
        {"h:mm:ss AP", "2:07:09 PM"},
        {"HH:mm", "14:07"},
        {"hh:mm ap", "02:07 pm"},
        {"h:mm", "14:07"},
        {"dddd, MMMM d", "Thursday, March 5"},
        {"ddd MMM", "Thu Mar"},
        {"'at' h 'o''clock'", "at 14 o'clock"},
        {"s.zzz", "9.042"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formats.FormatDateTime(c.pattern, value), c.expected) << c.pattern;
}

TEST(LocaleFormatsTest, MidnightAndNoonInTwelveHourForm) {
    const LocaleFormats formats;
    // Hours 0 and 12 both print as 12; only the marker differs.
    EXPECT_EQ(formats.FormatLongTime(EncodeDate(2026, 1, 1)), "12:00:00 AM");
    EXPECT_EQ(formats.FormatLongTime(EncodeDate(2026, 1, 1) + 0.5), "12:00:00 PM");
}

TEST(LocaleFormatsTest, DateAndTimeLeavesMidnightOut) {
    const LocaleFormats formats;
    // A bare date and a date at midnight are the same number, so the time is left out for both.
    EXPECT_EQ(formats.FormatDateAndTime(EncodeDate(2026, 12, 16)), "12/16/2026");
    EXPECT_EQ(formats.FormatDateAndTime(EncodeDate(2026, 12, 16) + EncodeTime(0, 1)), "12/16/2026 12:01:00 AM");
}

} // namespace
} // namespace listora
