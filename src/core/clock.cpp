/*
 * Builds the current DateTime from the system clock by splitting it into local calendar fields and
 * encoding those.
 */
#include "core/clock.h"

#include <chrono>
#include <ctime>

namespace listora {

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same reading as the seconds, so the two cannot fall on either side of a
    // second's change.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    DateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second
    p.millisecond = static_cast<int>(ms);
    return EncodeDateTime(p);
}

} // namespace listora
