#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <string>

namespace listora {

// How a date condition tests its dates.
enum TDateMode : std::uint8_t {
    dmNone = 0,
    dmRelative = 1,
    dmCompare = 2,
    dmRange = 3,
};

inline constexpr int kFilterPeriodCount = 12;
inline constexpr int kFilterOperatorCount = 6;

// The periods a relative date condition offers, by stored value.
enum FilterPeriod : std::uint8_t {
    fpYesterday = 0,
    fpToday = 1,
    fpTomorrow = 2,
    fpLastWeek = 3,
    fpLastMonth = 4,
    fpLastYear = 5,
    fpThisWeek = 6,
    fpThisMonth = 7,
    fpThisYear = 8,
    fpNextWeek = 9,
    fpNextMonth = 10,
    fpNextYear = 11,
};

// The comparisons of a compare-mode date condition, by stored value.
enum FilterOperator : std::uint8_t {
    foEqual = 0,
    foNotEqual = 1,
    foLess = 2,
    foLessOrEqual = 3,
    foGreater = 4,
    foGreaterOrEqual = 5,
};

// "Yesterday" … "Next Year"; empty outside 0..11.
const std::string& FilterPeriodName(int period);
// "equal" … "greater or equal"; empty outside 0..5.
const std::string& FilterOperatorName(int op);

// The first and last instant of a period seen from today (weeks run Monday to Sunday; the last
// instant of a day is 23:59:59.999). A value outside 0..11 gives 0 … 0. A period that would lie
// outside the years 1..9999 gives first > last, which no date falls into.
struct DateSpan {
    DateTime first = 0.0;
    DateTime last = 0.0;

    bool Contains(DateTime value) const { return first <= value && value <= last; }
};
DateSpan FilterPeriodSpan(int period, DateTime today);

} // namespace listora
