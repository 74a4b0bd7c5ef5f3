#pragma once

#include "scheduling/calendar_days.h"

#include <cstdint>
#include <optional>

namespace listora {

// The days a weekly rule falls on, as a pattern over whole days: by ISO week number (every n-th week
// counted from the start's week, even or odd weeks) or by week of the month, always on the chosen
// weekdays. Searching and counting jump over whole weeks, months, years and 400-year cycles, after which
// the calendar and so the pattern repeat; a pattern with no day in a whole cycle has none at all.
class WeeklyPattern {
public:
    // mode: 0 every everyWeeks-th week, 1 even weeks, 2 odd weeks, 3 weeks of the month; startWeek is
    // the ISO week number of the rule's start. Only the bits that name an item count in each set.
    WeeklyPattern(std::uint8_t mode, std::int32_t everyWeeks, int startWeek, std::uint16_t months,
                  std::uint8_t weekDays, std::uint8_t weeksOfMonth);

    // False when no day can ever match (an empty set, an unknown mode, a week step below 1 or one that
    // no week number reaches).
    bool CanMatch() const { return m_canMatch; }
    bool Matches(calendar::Day day) const;
    std::optional<calendar::Day> FirstFrom(calendar::Day from) const;
    // The n-th matching day (n >= 1) counting from the first at or after from.
    std::optional<calendar::Day> NthFrom(calendar::Day from, std::int64_t n) const;
    // Matching days in [first, last].
    std::int64_t CountBetween(calendar::Day first, calendar::Day last) const;

private:
    // ISO week-number modes.
    std::int64_t WeekCountUpTo(calendar::Day day, std::int64_t baseIsoYear) const;
    std::optional<calendar::Day> WeekFirstFrom(calendar::Day from) const;
    std::optional<calendar::Day> WeekNthFrom(calendar::Day from, std::int64_t n) const;
    // Week-of-month mode: bit d-1 set for each matching day d of the month.
    struct Month;
    std::uint32_t MonthDays(const Month& month) const;
    std::int64_t MonthCountBetween(calendar::Day first, calendar::Day last) const;
    std::optional<calendar::Day> MonthNthFrom(calendar::Day from, std::int64_t n) const;

    bool m_byMonth = false;
    bool m_canMatch = false;
    std::uint64_t m_weeks = 0; // ISO week numbers 1..53, or weeks of the month 1..5 (5 = the last)
    std::uint32_t m_weekDays = 0;
    std::uint32_t m_months = 0;
    int m_daysPerWeek = 0;
};

} // namespace listora
