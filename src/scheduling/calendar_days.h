#pragma once

#include "core/date_time.h"

#include <cstdint>

// Whole-day calendar arithmetic for the rules. Unlike EncodeDate it accepts any year, so a rule whose
// next occurrence lies past year 9999 still gets a number instead of an exception, and it works on
// integers so no day is lost to rounding.
namespace listora::calendar {

using Day = std::int64_t;

// Day numbers beyond this many days from the epoch (about 2.7 million years) are not calendar dates for
// the rules; instants outside are treated as damaged.
inline constexpr double kDayLimit = 1.0e9;

// The whole day of an instant (its date part) when the instant lies within the limit.
bool ToDay(DateTime value, Day& day);

bool IsLeap(std::int64_t year);
int MonthDays(std::int64_t year, int month);
Day FromCivil(std::int64_t year, int month, int day);
void ToCivil(Day day, std::int64_t& year, int& month, int& dayOfMonth);
// 1 = Monday … 7 = Sunday.
int Weekday(Day day);

// ISO 8601 weeks: the year a day's week belongs to, its week number (1..53) and the Monday of week 1.
void IsoPosition(Day day, std::int64_t& isoYear, int& week);
Day IsoWeekOneMonday(std::int64_t isoYear);
int IsoWeeksInYear(std::int64_t isoYear);

// Days in one cycle of the Gregorian calendar (400 years, exactly 20871 weeks): every weekday, week
// number and month pattern repeats after it.
inline constexpr Day kCycleDays = 146097;
inline constexpr int kCycleYears = 400;

} // namespace listora::calendar
