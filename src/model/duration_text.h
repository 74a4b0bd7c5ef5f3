#pragma once

#include "core/date_time.h"

#include <string>

namespace listora {

// How a duration reads: 0 days, hours and minutes ("1d 12h 0m"), 1 in hours ("36h 0m"),
// 2 rounded to whole hours, in days and hours ("1d 12h"). Any other form reads as 0.
enum class DurationForm : int {
    Default = 0,
    InHours = 1,
    InDays = 2,
};

DurationForm DurationFormOf(int roundEA);

// A negative duration reads as "-" and the text of its magnitude. A value that is not a finite
// number of days within the calendar (only damaged data holds one) reads as an empty text.
std::string DurationText(DateTime duration, DurationForm form);

} // namespace listora
