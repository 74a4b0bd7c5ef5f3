#pragma once

#include "core/date_time.h"

#include <cstdint>

// The series start, start + I, start + 2I, … of the interval rules, computed directly from the interval
// (in milliseconds, so whole hours and minutes stay exact). A non-positive interval has no second
// occurrence: every answer is the start.
namespace listora {

// The first occurrence later than after (by at least a minute).
DateTime IntervalNext(DateTime start, std::int64_t intervalMs, DateTime after);
// The last occurrence after start that is not later than end; start + I when even that one is later.
DateTime IntervalLastUntil(DateTime start, std::int64_t intervalMs, DateTime end);
// Occurrence number n, the start being number 1; the start for n <= 1.
DateTime IntervalNth(DateTime start, std::int64_t intervalMs, std::int32_t n);

} // namespace listora
