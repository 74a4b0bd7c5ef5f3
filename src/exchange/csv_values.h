#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace listora {

// "yyyy-mm-dd hh:mm:ss", 24-hour clock, seconds truncated. Nothing is appended for a value outside
// the calendar (only damaged data holds one).
void AppendCsvDateTime(std::string& out, DateTime value);

// Year-month-day with hyphens, optionally a space and hour:minute[:second] with colons; nothing for
// any other text or a date or time that does not exist.
std::optional<DateTime> ParseCsvDateTime(std::string_view text);

// The shortest decimal text of up to 15 significant digits, with the given decimal separator.
void AppendCsvNumber(std::string& out, double value, char decimalSeparator);

// A finite decimal number written with the given separator (exponent allowed); nothing otherwise.
std::optional<double> ParseCsvNumber(std::string_view text, char decimalSeparator);

// A whole number in 32 bits, optionally signed; nothing otherwise.
std::optional<std::int32_t> ParseCsvInteger(std::string_view text);

// What a task's fields can hold: a duration is 0 to the 2^31 - 1 minutes the task editor takes, in days;
// the percentage complete 0 to 100.
inline constexpr double kLongestTaskDuration = 2147483647.0 / (24.0 * 60.0);
inline constexpr std::int32_t kMostComplete = 100;
inline bool IsTaskDuration(double days) {
    return days >= 0.0 && days <= kLongestTaskDuration;
}
inline bool IsTaskComplete(std::int32_t percent) {
    return percent >= 0 && percent <= kMostComplete;
}

} // namespace listora
