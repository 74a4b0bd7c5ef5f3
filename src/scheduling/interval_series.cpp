/*
 * Finds points of an evenly spaced series without walking through it. The distance from start
 * divided by the step gives a count, which minute comparisons then correct. Results are start plus
 * a whole multiple of the step, so rounding does not build up along the series.
 */
#include "scheduling/interval_series.h"

#include "core/compare_minutes.h"

#include <cmath>

namespace listora {

namespace {

// The arithmetic estimate of a step count is off by at most one either way; a few checks settle it.
constexpr int kSettleSteps = 4;

double Step(std::int64_t intervalMs) {
    return static_cast<double>(intervalMs) / kMillisecondsPerDay;
}

} // namespace

DateTime IntervalNext(DateTime start, std::int64_t intervalMs, DateTime after) {
    if (intervalMs <= 0 || CompareMinutes(start, after) > 0)
        return start;
    const double step = Step(intervalMs);
    // With hourly steps and after two hours past start the estimate is 2; that occurrence is not
    // later than after, so the first loop below moves on to 3.
    double k = std::ceil((after - start) / step);
    if (!(k >= 1.0))
        k = 1.0;
    for (int i = 0; i < kSettleSteps && CompareMinutes(start + k * step, after) <= 0; ++i)
        k += 1.0;
    for (int i = 0; i < kSettleSteps && k > 1.0 && CompareMinutes(start + (k - 1.0) * step, after) > 0; ++i)
        k -= 1.0;
    return start + k * step;
}

DateTime IntervalLastUntil(DateTime start, std::int64_t intervalMs, DateTime end) {
    if (intervalMs <= 0)
        return start;
    const double step = Step(intervalMs);
    if (CompareMinutes(start + step, end) > 0)
        return start + step;
    double k = std::floor((end - start) / step);
    if (!(k >= 1.0))
        k = 1.0;
    // Rounding can leave the quotient just under a whole number, and floor then drops an
    // occurrence that still fits; this loop takes it back.
    for (int i = 0; i < kSettleSteps && CompareMinutes(start + (k + 1.0) * step, end) <= 0; ++i)
        k += 1.0;
    for (int i = 0; i < kSettleSteps && k > 1.0 && CompareMinutes(start + k * step, end) > 0; ++i)
        k -= 1.0;
    return start + k * step;
}

DateTime IntervalNth(DateTime start, std::int64_t intervalMs, std::int32_t n) {
    if (n <= 1)
        return start;
    return start + static_cast<double>(n - 1) * Step(intervalMs);
}

} // namespace listora
