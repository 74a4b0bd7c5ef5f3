/*
 * Converts between whole day numbers, where day 0 is 30 December 1899, and Gregorian dates, and
 * derives weekdays and ISO weeks from them. Both directions pass through a count from 1 March of
 * year 0, shifted by kEpoch. The ISO functions build on these conversions and on Weekday, so a
 * change there moves week numbers too.
 */
#include "scheduling/calendar_days.h"

#include <cmath>

namespace listora::calendar {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1 March of year 0 of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count with the year before, so the leap day comes last and cannot shift
    // the months ahead of it.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

bool ToDay(DateTime value, Day& day) {
    // The negated test also turns away NaN, which no cast to an integer could hold.
    if (!(std::fabs(value) <= kDayLimit))
        return false;
    day = static_cast<Day>(std::trunc(value));
    return true;
}

bool IsLeap(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthDays(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

Day FromCivil(std::int64_t year, int month, int day) {
    return DaysFromCivil(year, month, day) - kEpoch;
}

void ToCivil(Day day, std::int64_t& year, int& month, int& dayOfMonth) {
    const std::int64_t z = day + kEpoch;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing: doe 1460, the 29 February that closes
    // the first four years, gives 1459 / 365 = 3, not 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    dayOfMonth = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

int Weekday(Day day) {
    // Day 0 (30 December 1899) was a Saturday.
    return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

Day IsoWeekOneMonday(std::int64_t isoYear) {
    const Day fourth = FromCivil(isoYear, 1, 4);
    return fourth - (Weekday(fourth) - 1);
}

int IsoWeeksInYear(std::int64_t isoYear) {
    return static_cast<int>((IsoWeekOneMonday(isoYear + 1) - IsoWeekOneMonday(isoYear)) / 7);
}

void IsoPosition(Day day, std::int64_t& isoYear, int& week) {
    // The Thursday of the week decides its year.
    const Day thursday = day - Weekday(day) + 4;
    int month = 0;
    int dayOfMonth = 0;
    ToCivil(thursday, isoYear, month, dayOfMonth);
    // 1 January 2021 is a Friday; its Thursday is 31 December 2020, 365 days into that year, so
    // 365 / 7 + 1 gives week 53.
    week = static_cast<int>((thursday - FromCivil(isoYear, 1, 1)) / 7 + 1);
}

} // namespace listora::calendar
