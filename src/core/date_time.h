#pragma once

#include <string>

// Date-times are day numbers: days since 30 December 1899, the fraction being the time of day
// (local time). Durations are days in the same type.
namespace listora {

using DateTime = double;

inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kMinutesPerDay = 24.0 * 60.0;
inline constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
inline constexpr double kMillisecondsPerDay = kSecondsPerDay * 1000.0;

// Day count, from 1 January of year 1 (day 1), of the day-number epoch 30 December 1899.
inline constexpr int kDaysFromYearOneToEpoch = 693594;

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

bool IsValidDate(int year, int month, int day);
// Throws std::invalid_argument for a date that does not exist (year 1..9999).
DateTime EncodeDate(int year, int month, int day);
// Throws std::invalid_argument for hour > 23, minute > 59, second > 59 or millisecond > 999.
DateTime EncodeTime(int hour, int minute, int second = 0, int millisecond = 0);
DateTime EncodeDateTime(const DateParts& parts);

// Decoding rounds to the nearest millisecond, so 0.5 - epsilon never reads as 11:59:59.999.
DateParts DecodeDateTime(DateTime value);

// The whole day and the time of day. Before the epoch the fraction still counts forwards
// from midnight: -1.25 is 29 December 1899, 06:00.
DateTime DatePart(DateTime value);
DateTime TimePart(DateTime value);

// 1 = Monday … 7 = Sunday.
int IsoWeekday(DateTime value);
// ISO 8601 week number (1..53); the ISO year it belongs to goes to *isoYear when given.
int IsoWeekNumber(DateTime value, int* isoYear = nullptr);

// Whole day count from 1 January of year 1 (day 1) and back.
int ToDayCountFromYearOne(DateTime value);
DateTime FromDayCountFromYearOne(int days);

// "yyyy-MM-ddTHH:mm:ss" for logs and diagnostics.
std::string ToIsoText(DateTime value);

// "yyyy-mm-dd hh:nn:ss" (24-hour clock, no locale) appended to out, for exports that write many; the
// parts must be of a year 1 to 9999.
void AppendDateTimeText(std::string& out, const DateParts& parts);

} // namespace listora
