#pragma once

#include "core/date_time.h"

#include <array>
#include <optional>
#include <string_view>

namespace listora {

// The entries of the reminder window's "Remind once again" unit list, item 0 to 3.
enum class SnoozeUnit { Minutes = 0, Hours = 1, Days = 2, Weeks = 3 };
inline constexpr std::array<std::string_view, 4> kSnoozeUnitTexts{"Minutes", "Hours", "Days", "Weeks"};

// value units in days.
DateTime SnoozeDelta(double value, SnoozeUnit unit);

// The instant the "At" choice names: the date of the date box and the time of the time box.
DateTime SnoozeAtMoment(DateTime date, DateTime time);

// The snooze fields of the reminder window as the user left them.
struct SnoozeFields {
    // Empty when the number box is blank.
    std::optional<double> value = 1.0;
    // -1 when no entry of the unit list is chosen.
    int unitIndex = static_cast<int>(SnoozeUnit::Minutes);
    bool remindIn = false;
    DateTime date = 0.0;
    DateTime time = 0.0;
};

// What pressing "Snooze" sends with the focused id: the delta in days from the "In" fields, or nothing
// when the input does not pass (a blank or non-positive value, no unit, an "At" instant not later
// than now), in which case the click does nothing at all.
std::optional<DateTime> SnoozeRequest(const SnoozeFields& fields, DateTime now);

// Whether the fields choose "At" an instant that is not later than now: a snooze the user is told
// about, since nothing would ever fire for it.
bool SnoozeMomentPassed(const SnoozeFields& fields, DateTime now);

// The start values: 1 "Minutes", and the date and time boxes holding now + 5 minutes together (so
// after 23:55 the date box shows tomorrow rather than a time that is already past).
SnoozeFields StartSnoozeFields(DateTime now, bool remindIn);

} // namespace listora
