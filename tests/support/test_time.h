#pragma once

#include "core/date_time.h"

namespace listora::test {

inline constexpr DateTime kMinute = 1.0 / 1440.0;
inline constexpr DateTime kHour = 1.0 / 24.0;

// The instant as the program stores it; before 30 December 1899 the time of day counts away from zero.
inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, 0});
}

} // namespace listora::test
