#include "scheduling/weekly_pattern.h"

#include "scheduling/recurrence_text.h"

#include <algorithm>
#include <bit>

namespace listora {

namespace {

using calendar::Day;

constexpr int kWeekNumbers = 53;
constexpr std::uint64_t kWeeksUpTo52 = (std::uint64_t{1} << 53) - 2;
// ISO years with 53 weeks in one 400-year cycle: 20871 weeks = 400 × 52 + 71.
constexpr std::int64_t kLongYearsPerCycle = 71;
constexpr int kMonthsPerCycle = calendar::kCycleYears * 12;

std::int64_t IsoYearOf(Day day) {
    std::int64_t isoYear = 0;
    int week = 0;
    calendar::IsoPosition(day, isoYear, week);
    return isoYear;
}

// Days from the given day of the month on (bit d-1 for day d).
std::uint32_t DaysFrom(int dayOfMonth) {
    return ~((std::uint32_t{1} << (dayOfMonth - 1)) - 1);
}
std::uint32_t DaysUpTo(int dayOfMonth) {
    return static_cast<std::uint32_t>((std::uint64_t{1} << dayOfMonth) - 1);
}

// The offset of the n-th set bit (n >= 1, at most the number of bits set).
int NthBit(std::uint32_t mask, std::int64_t n) {
    for (; n > 1; --n)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

} // namespace

// A month with the weekday of its 1st, stepped forward without converting dates.
struct WeeklyPattern::Month {
    std::int64_t year = 0;
    int month = 1;
    int firstWeekday = 1;
    int days = 31;

    static Month Of(std::int64_t year, int month) {
        return {year, month, calendar::Weekday(calendar::FromCivil(year, month, 1)), calendar::MonthDays(year, month)};
    }
    Day First() const { return calendar::FromCivil(year, month, 1); }
    void Next() {
        firstWeekday = (firstWeekday - 1 + days) % 7 + 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
        days = calendar::MonthDays(year, month);
    }
};

WeeklyPattern::WeeklyPattern(std::uint8_t mode, std::int32_t everyWeeks, int startWeek, std::uint16_t months,
                             std::uint8_t weekDays, std::uint8_t weeksOfMonth)
    : m_weekDays(ValidBits(RuleNames::WeekDays, weekDays)), m_daysPerWeek(std::popcount(m_weekDays)) {
    switch (mode) {
    case 0:
        if (everyWeeks > 0) {
            // A week matches when week - startWeek + 1 is a multiple of the step (negative ones included,
            // as the remainder truncates toward zero): every step-th week number from the first such one.
            const std::int64_t step = everyWeeks;
            const std::int64_t first = ((startWeek - 1) % step + step) % step;
            for (std::int64_t week = first == 0 ? step : first; week <= kWeekNumbers; week += step)
                m_weeks |= std::uint64_t{1} << week;
        }
        break;
    case 1:
    case 2:
        for (int week = mode == 1 ? 2 : 1; week <= kWeekNumbers; week += 2)
            m_weeks |= std::uint64_t{1} << week;
        break;
    case 3:
        m_byMonth = true;
        m_weeks = ValidBits(RuleNames::WeeksOfMonth, weeksOfMonth);
        m_months = ValidBits(RuleNames::Months, months);
        break;
    default:
        break;
    }
    m_canMatch = m_weekDays != 0 && m_weeks != 0 && (!m_byMonth || m_months != 0);
}

bool WeeklyPattern::Matches(Day day) const {
    if (!m_canMatch)
        return false;
    std::int64_t year = 0;
    int month = 0;
    int dayOfMonth = 0;
    if (m_byMonth) {
        calendar::ToCivil(day, year, month, dayOfMonth);
        return (MonthDays(Month::Of(year, month)) >> (dayOfMonth - 1)) & 1u;
    }
    int week = 0;
    calendar::IsoPosition(day, year, week);
    return ((m_weeks >> week) & 1u) && ((m_weekDays >> calendar::Weekday(day)) & 1u);
}

std::optional<Day> WeeklyPattern::FirstFrom(Day from) const {
    if (!m_canMatch)
        return std::nullopt;
    return m_byMonth ? MonthNthFrom(from, 1) : WeekFirstFrom(from);
}

std::optional<Day> WeeklyPattern::NthFrom(Day from, std::int64_t n) const {
    if (!m_canMatch || n < 1)
        return std::nullopt;
    return m_byMonth ? MonthNthFrom(from, n) : WeekNthFrom(from, n);
}

std::int64_t WeeklyPattern::CountBetween(Day first, Day last) const {
    if (!m_canMatch || last < first)
        return 0;
    if (m_byMonth)
        return MonthCountBetween(first, last);
    const std::int64_t base = IsoYearOf(first - 1);
    return WeekCountUpTo(last, base) - WeekCountUpTo(first - 1, base);
}

// Matching days from the Monday of week 1 of baseIsoYear up to day, in constant time: whole ISO years
// (the long ones found from the distance between their first Mondays), whole weeks, then the days of
// day's own week.
std::int64_t WeeklyPattern::WeekCountUpTo(Day day, std::int64_t baseIsoYear) const {
    std::int64_t isoYear = 0;
    int week = 0;
    calendar::IsoPosition(day, isoYear, week);
    const int weekday = calendar::Weekday(day);
    const std::int64_t years = isoYear - baseIsoYear;
    const std::int64_t longYears =
        (calendar::IsoWeekOneMonday(isoYear) - calendar::IsoWeekOneMonday(baseIsoYear)) / 7 - 52 * years;
    const std::int64_t perShortYear = std::popcount(m_weeks & kWeeksUpTo52) * std::int64_t{m_daysPerWeek};
    const std::int64_t perWeek53 = static_cast<std::int64_t>((m_weeks >> 53) & 1u) * m_daysPerWeek;
    std::int64_t count = years * perShortYear + longYears * perWeek53;
    count += std::popcount(m_weeks & ((std::uint64_t{1} << week) - 2)) * std::int64_t{m_daysPerWeek};
    if ((m_weeks >> week) & 1u)
        count += std::popcount(m_weekDays & ((2u << weekday) - 2));
    return count;
}

std::optional<Day> WeeklyPattern::WeekFirstFrom(Day from) const {
    std::int64_t isoYear = 0;
    int week = 0;
    calendar::IsoPosition(from, isoYear, week);
    const int weekday = calendar::Weekday(from);
    Day monday = from - (weekday - 1);
    if ((m_weeks >> week) & 1u) {
        const std::uint32_t rest = m_weekDays & ~((1u << weekday) - 1);
        if (rest != 0)
            return monday + std::countr_zero(rest) - 1;
    }
    const int firstWeekday = std::countr_zero(m_weekDays);
    // Week 53 alone may wait some years for a long ISO year; a whole cycle without one means never.
    for (int i = 0; i <= calendar::kCycleYears; ++i) {
        const int weeks = calendar::IsoWeeksInYear(isoYear);
        const std::uint64_t later = m_weeks & ~((std::uint64_t{2} << week) - 1) & ((std::uint64_t{2} << weeks) - 1);
        if (later != 0)
            return monday + 7 * (std::countr_zero(later) - week) + firstWeekday - 1;
        // The Monday before week 1 of the next ISO year stands for its week 0.
        monday += 7 * (weeks - week);
        ++isoYear;
        week = 0;
    }
    return std::nullopt;
}

std::optional<Day> WeeklyPattern::WeekNthFrom(Day from, std::int64_t n) const {
    const std::int64_t perShortYear = std::popcount(m_weeks & kWeeksUpTo52) * std::int64_t{m_daysPerWeek};
    const std::int64_t perWeek53 = static_cast<std::int64_t>((m_weeks >> 53) & 1u) * m_daysPerWeek;
    const std::int64_t perCycle = calendar::kCycleYears * perShortYear + kLongYearsPerCycle * perWeek53;
    if (perCycle <= 0)
        return std::nullopt;
    const std::int64_t base = IsoYearOf(from - 1);
    const std::int64_t target = WeekCountUpTo(from - 1, base) + n;
    // Every stretch of a whole cycle holds perCycle matching days, so this bound is always enough.
    const Day bound = from + calendar::kCycleDays * (n / perCycle + 2);
    // Most answers lie a few weeks ahead: widen the window from there before halving it.
    Day low = from;
    Day high = std::min(bound, from + 7 * (n / std::max(m_daysPerWeek, 1) + 1));
    while (high < bound && WeekCountUpTo(high, base) < target) {
        low = high + 1;
        high = std::min(bound, from + (high - from + 1) * 4);
    }
    while (low < high) {
        const Day middle = low + (high - low) / 2;
        if (WeekCountUpTo(middle, base) >= target)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

std::uint32_t WeeklyPattern::MonthDays(const Month& at) const {
    if (!((m_months >> at.month) & 1u))
        return 0;
    const int days = at.days;
    const int firstWeekday = at.firstWeekday;
    // Bit k for day k+1: the weekday set turned so that bit 0 is the weekday of the 1st, then repeated
    // for each week.
    const std::uint32_t byMonday = m_weekDays >> 1;
    const int turn = firstWeekday - 1;
    const std::uint64_t oneWeek = ((byMonday >> turn) | (byMonday << (7 - turn))) & 0x7Fu;
    const std::uint64_t byWeekday = oneWeek * (1u | 1u << 7 | 1u << 14 | 1u << 21 | 1u << 28);
    // Week 1 runs from the 1st to the first Sunday; every later week begins on a Monday.
    const int firstSunday = 8 - firstWeekday;
    const int weeksInMonth = 1 + (days - firstSunday + 6) / 7;
    const bool last = (m_weeks >> 5) & 1u;
    std::uint64_t inWeeks = 0;
    for (int week = 1; week <= weeksInMonth; ++week) {
        if ((week <= 5 && ((m_weeks >> week) & 1u)) || (last && week == weeksInMonth)) {
            const int begin = week == 1 ? 0 : firstSunday + 7 * (week - 2);
            const int end = firstSunday + 7 * (week - 1);
            inWeeks |= ((std::uint64_t{1} << end) - 1) & ~((std::uint64_t{1} << begin) - 1);
        }
    }
    return static_cast<std::uint32_t>(byWeekday & inWeeks & ((std::uint64_t{1} << days) - 1));
}

std::int64_t WeeklyPattern::MonthCountBetween(Day first, Day last) const {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    std::int64_t lastYear = 0;
    int lastMonth = 0;
    int lastDay = 0;
    calendar::ToCivil(first, year, month, day);
    calendar::ToCivil(last, lastYear, lastMonth, lastDay);
    Month at = Month::Of(year, month);
    if (year == lastYear && month == lastMonth)
        return std::popcount(MonthDays(at) & DaysFrom(day) & DaysUpTo(lastDay));
    std::int64_t count = std::popcount(MonthDays(at) & DaysFrom(day));
    std::int64_t wholeMonths = (lastYear * 12 + lastMonth) - (year * 12 + month) - 1;
    at.Next();
    if (wholeMonths >= kMonthsPerCycle) {
        // Any 4800 months in a row hold the same number of matching days.
        std::int64_t perCycle = 0;
        Month cycle = at;
        for (int i = 0; i < kMonthsPerCycle; ++i, cycle.Next())
            perCycle += std::popcount(MonthDays(cycle));
        const std::int64_t cycles = wholeMonths / kMonthsPerCycle;
        count += cycles * perCycle;
        at.year += cycles * calendar::kCycleYears;
        wholeMonths -= cycles * kMonthsPerCycle;
    }
    for (; wholeMonths > 0; --wholeMonths, at.Next())
        count += std::popcount(MonthDays(at));
    return count + std::popcount(MonthDays(at) & DaysUpTo(lastDay));
}

std::optional<Day> WeeklyPattern::MonthNthFrom(Day from, std::int64_t n) const {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    calendar::ToCivil(from, year, month, day);
    Month at = Month::Of(year, month);
    std::uint32_t days = MonthDays(at) & DaysFrom(day);
    std::int64_t remaining = n;
    if (remaining <= std::popcount(days))
        return at.First() + NthBit(days, remaining);
    remaining -= std::popcount(days);
    std::int64_t perCycle = 0;
    for (int i = 1; i <= 2 * kMonthsPerCycle; ++i) {
        at.Next();
        days = MonthDays(at);
        const int count = std::popcount(days);
        if (remaining <= count)
            return at.First() + NthBit(days, remaining);
        remaining -= count;
        perCycle += count;
        if (i == kMonthsPerCycle) {
            // A whole cycle counted: skip the further whole cycles the count still spans.
            if (perCycle == 0)
                return std::nullopt;
            const std::int64_t cycles = (remaining - 1) / perCycle;
            remaining -= cycles * perCycle;
            at.year += cycles * calendar::kCycleYears;
        }
    }
    return std::nullopt;
}

} // namespace listora
