/*
 * Turns a stored period number and a day into the first and last instant of that period, and
 * stored period and operator numbers into their names. FilterPeriodSpan drops the time of day,
 * then hands a shifted day, month count or year to a helper that works out the bounds. The name
 * tables are indexed by the enum values, so their order must follow FilterPeriod and
 * FilterOperator.
 */
#include "filter/date_period.h"

#include <array>

namespace listora {
namespace {

const std::array<std::string, kFilterPeriodCount> kPeriodNames{
    "Yesterday", "Today",      "Tomorrow",  "Last Week", "Last Month", "Last Year",
    "This Week", "This Month", "This Year", "Next Week", "Next Month", "Next Year",
};

const std::array<std::string, kFilterOperatorCount> kOperatorNames{
    "equal", "doesn't equal", "less", "less or equal", "greater", "greater or equal",
};

// Handed out by reference for numbers out of range, so it has to outlive the call.
const std::string kNoName;

const DateTime kLastInstantOfDay = EncodeTime(23, 59, 59, 999);

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

DateSpan Days(DateTime firstDay, DateTime lastDay) {
    return {firstDay, lastDay + kLastInstantOfDay};
}

DateSpan Nothing() {
    return {1.0, 0.0};
}

DateSpan WeekOf(DateTime day) {
    // IsoWeekday counts Monday as 1, so a Thursday (4) goes back 3 days and a Monday stays put.
    const DateTime monday = day - (IsoWeekday(day) - 1);
    return Days(monday, monday + 6);
}

// months counts from year 0, month 1 as 0, so stepping over year ends is plain arithmetic.
DateSpan MonthOf(long long months) {
    // January 2024 is 2024 * 12 + 0 = 24288; one month earlier is 24287, which gives year 2023 and
    // month 11 + 1 = 12.
    const long long year = months / 12;
    const int month = static_cast<int>(months % 12) + 1;
    if (months < 0 || year < kFirstYear || year > kLastYear) {
        return Nothing();
    }
    const int y = static_cast<int>(year);
    return Days(EncodeDate(y, month, 1), EncodeDate(y, month, DaysInMonth(y, month)));
}

DateSpan YearOf(int year) {
    if (year < kFirstYear || year > kLastYear) {
        return Nothing();
    }
    return Days(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31));
}

} // namespace

const std::string& FilterPeriodName(int period) {
    return period >= 0 && period < kFilterPeriodCount ? kPeriodNames[static_cast<std::size_t>(period)] : kNoName;
}

const std::string& FilterOperatorName(int op) {
    return op >= 0 && op < kFilterOperatorCount ? kOperatorNames[static_cast<std::size_t>(op)] : kNoName;
}

DateSpan FilterPeriodSpan(int period, DateTime today) {
    const DateTime day = DatePart(today);
    const DateParts parts = DecodeDateTime(day);
    const long long months = static_cast<long long>(parts.year) * 12 + (parts.month - 1);
    switch (period) {
    case fpYesterday:
        return Days(day - 1, day - 1);
    case fpToday:
        return Days(day, day);
    case fpTomorrow:
        return Days(day + 1, day + 1);
    case fpLastWeek:
        // Seven days back is the same weekday, so WeekOf finds the Monday before this week's.
        return WeekOf(day - 7);
    case fpLastMonth:
        return MonthOf(months - 1);
    case fpLastYear:
        return YearOf(parts.year - 1);
    case fpThisWeek:
        return WeekOf(day);
    case fpThisMonth:
        return MonthOf(months);
    case fpThisYear:
        return YearOf(parts.year);
    case fpNextWeek:
        return WeekOf(day + 7);
    case fpNextMonth:
        return MonthOf(months + 1);
    case fpNextYear:
        return YearOf(parts.year + 1);
    default:
        return {};
    }
}

} // namespace listora
