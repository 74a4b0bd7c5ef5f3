#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

// Enumerations of the task model. Each is stored in one byte; a damaged file may hold any byte,
// which the fixed underlying type can carry.

enum TTaskPriority : std::uint8_t {
    tpLowest = 0,
    tpLow = 1,
    tpNormal = 2,
    tpHigh = 3,
    tpHighest = 4,
    tpUrgent = 5,
};

enum TTaskStatus : std::uint8_t {
    tsCreated = 0,
    tsOpen = 1,
    tsWaiting = 2,
    tsPutOnHold = 3,
    tsCancelled = 4,
    tsOk = 5,
};

enum TReminderKind : std::uint8_t {
    rmAt = 0,     // a fixed date and time
    rmBefore = 1, // a given time before the due date
};

enum TReminderUnit : std::uint8_t {
    ruMinutes = 0,
    ruHours = 1,
    ruDays = 2,
    ruWeeks = 3,
};

// Every task holds one rule of each kind; any selected kind but rkOnce makes the task recurring.
enum TRecurrenceKind : std::uint8_t {
    rkHourly = 0,
    rkDaily = 1,
    rkWeekly = 2,
    rkMonthly = 3,
    rkAnnually = 4,
    rkOnce = 5,
};

enum TRangeKind : std::uint8_t {
    reNoEnd = 0,
    reAfterCount = 1,
    reOnDate = 2,
};

inline constexpr int kPriorityCount = 6;
inline constexpr int kStatusCount = 6;
inline constexpr int kRecurrenceKindCount = 6;

// Bits of ITMTask::GetIndicators.
inline constexpr std::uint8_t kIndicatorNote = 1 << 0;
inline constexpr std::uint8_t kIndicatorReminder = 1 << 1;
inline constexpr std::uint8_t kIndicatorRecurrence = 1 << 2;
inline constexpr std::uint8_t kIndicatorLink = 1 << 3;

// A note or any other list of 8-bit text lines.
using TextLines = std::vector<std::string>;

// Display texts, looked up with the low seven bits of the stored byte; a value outside the
// enumeration (only a damaged file holds one) has an empty text.
const std::string& PriorityText(TTaskPriority priority);
const std::string& StatusText(TTaskStatus status);
const std::string& ReminderKindText(TReminderKind kind);
const std::string& ReminderUnitText(TReminderUnit unit);

} // namespace listora
