/*
 * Checks the conversions between calendar dates and day numbers, doubles that count days from 30
 * December 1899 with the time of day as the fraction. A table of known dates pins single values,
 * and a walk over four centuries then checks that encoding and decoding agree with plain day
 * counting. The remaining tests cover rounding, dates before day zero, refused input and the day
 * count that starts in year one.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace listora {
namespace {

struct KnownDate {
    int year, month, day;
    double dayNumber;
    // Monday is 1 and Sunday is 7, so day 0, a Saturday, has 6.
    int isoWeekday;
    int isoWeek;
    // Differs from year near New Year: 2005-01-02 still lies in week 53 of 2004, while 2008-12-29
    // already lies in week 1 of 2009.
    int isoYear;
};

// Day numbers as the database stores them; ISO weeks checked against the calendar.
constexpr KnownDate kKnownDates[] = {
    {1899, 12, 30, 0, 6, 52, 1899},     {1899, 12, 31, 1, 7, 52, 1899},     {1900, 1, 1, 2, 1, 1, 1900},
    {1900, 3, 1, 61, 4, 9, 1900},       {1999, 12, 31, 36525, 5, 52, 1999}, {2000, 2, 29, 36585, 2, 9, 2000},
    {2004, 12, 31, 38352, 5, 53, 2004}, {2005, 1, 2, 38354, 7, 53, 2004},   {2008, 12, 29, 39811, 1, 1, 2009},
    {2020, 12, 31, 44196, 4, 53, 2020}, {2026, 12, 16, 46372, 3, 51, 2026}, {1800, 1, 1, -36522, 3, 1, 1800},
};

TEST(DateTimeTest, KnownDatesEncodeDecodeAndWeeks) {
    for (const KnownDate& d : kKnownDates) {
        SCOPED_TRACE(ToIsoText(d.dayNumber));
        EXPECT_EQ(EncodeDate(d.year, d.month, d.day), d.dayNumber);
        const DateParts p = DecodeDateTime(d.dayNumber);
        EXPECT_EQ(p.year, d.year);
        EXPECT_EQ(p.month, d.month);
        EXPECT_EQ(p.day, d.day);
        EXPECT_EQ(IsoWeekday(d.dayNumber), d.isoWeekday);
        // No row has ISO year 0, so an output that was left unwritten fails the check below.
        int isoYear = 0;
        EXPECT_EQ(IsoWeekNumber(d.dayNumber, &isoYear), d.isoWeek);
        EXPECT_EQ(isoYear, d.isoYear);
    }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTrips) {
    // Whole day numbers are exact in a double, so adding 1 per day and comparing for equality is
    // sound. The walk starts at -36522 and crosses zero.
    DateTime expected = EncodeDate(1800, 1, 1);
    for (int year = 1800; year < 2200; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(EncodeDate(year, month, day), expected) << year << "-" << month << "-" << day;
                const DateParts p = DecodeDateTime(EncodeDateTime({year, month, day, 18, 0, 0, 0}));
                ASSERT_EQ(p.year * 10000 + p.month * 100 + p.day, year * 10000 + month * 100 + day);
                ASSERT_EQ(p.hour, 18);
                expected += 1;
            }
}

TEST(DateTimeTest, TimeOfDayRoundsToTheNearestMillisecond) {
    const DateTime noon = EncodeDate(2024, 2, 29) + EncodeTime(12, 0);
    const DateParts p = DecodeDateTime(noon - 1e-12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.minute, 0);

    // Just before midnight rounds up into the next day rather than reading 24:00.
    const DateParts late = DecodeDateTime(EncodeDate(2024, 12, 31) + 1 - 1e-10);
    // 1e-10 of a day is about 8.6 microseconds, under half a millisecond, so the carry runs
    // through day, month and year.
    EXPECT_EQ(late.year, 2025);
    EXPECT_EQ(late.hour, 0);
}

TEST(DateTimeTest, BeforeTheEpochTheTimeStillRunsForward) {
    DateParts p;
    p.year = 1899;
    p.month = 12;
    p.day = 29;
    p.hour = 6;
    const DateTime value = EncodeDateTime(p);
    // The whole part gives the day and the size of the fraction gives the time: day -1 at 6:00 is
    // -1 - 0.25. Taking the floor instead would read day -2 at 18:00.
    EXPECT_DOUBLE_EQ(value, -1.25);
    EXPECT_EQ(DatePart(value), -1);
    EXPECT_DOUBLE_EQ(TimePart(value), 0.25);
    const DateParts back = DecodeDateTime(value);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.hour, 6);
}

TEST(DateTimeTest, InvalidDatesAndTimesAreRefused) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(EncodeDate(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(EncodeDate(0, 1, 1), std::invalid_argument);
    EXPECT_THROW(EncodeTime(24, 0), std::invalid_argument);
    EXPECT_THROW(EncodeTime(0, 60), std::invalid_argument);
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(DateTimeTest, DayCountFromYearOne) {
    EXPECT_EQ(ToDayCountFromYearOne(EncodeDate(1, 1, 1)), 1);
    EXPECT_EQ(ToDayCountFromYearOne(0.0), kDaysFromYearOneToEpoch);
    // The fraction is cut off, not rounded, as 46372.7 would otherwise come back as 46373.
    EXPECT_EQ(FromDayCountFromYearOne(ToDayCountFromYearOne(46372.7)), 46372.0);
}

} // namespace
} // namespace listora
