/*
 * Converts between calendar dates and a DateTime, a count of days from 30 December 1899 whose
 * fraction is the time of day. Encoding checks the fields and throws std::invalid_argument;
 * decoding checks no range. Both go through day counts from 1 March of year 0, shifted by
 * kEpochCivilDays. Below zero the whole part and the fraction are read separately, so -1.25 is
 * 06:00 on 29 December 1899; this is why whole days are truncated here and not rounded down.
 */
#include "core/date_time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace listora {

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the given civil date.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count to the year before, so a leap day falls at the end of its year
    // and shifts no later month.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March as 0: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1 January 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe);
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take the leap days out before dividing: day 1460, a 29 February, gives 1459
    // / 365 = 3 and stays in year 3, where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Known at compile time: dates of other files' constants are encoded before this file's own start-up.
constexpr long long kEpochCivilDays = DaysFromCivil(1899, 12, 30);

long long WholeDays(DateTime value) {
    return static_cast<long long>(std::trunc(value));
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

DateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        throw std::invalid_argument("invalid date");
    // The epoch lies 693,899 days after 1 March of year 0, so 31 December 1899 gives 1.
    return static_cast<DateTime>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                 kEpochCivilDays);
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::invalid_argument("invalid time");
    // At most 86,399,999, so the fraction stays below 1 and cannot spill into the next day; noon
    // gives 0.5.
    const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return static_cast<double>(ms) / kMillisecondsPerDay;
}

DateTime EncodeDateTime(const DateParts& p) {
    const DateTime date = EncodeDate(p.year, p.month, p.day);
    const DateTime time = EncodeTime(p.hour, p.minute, p.second, p.millisecond);
    // Before the epoch the time of day still runs forwards from midnight.
    return date < 0 ? date - time : date + time;
}

DateParts DecodeDateTime(DateTime value) {
    long long days = WholeDays(value);
    // A day fraction is seldom exact in binary, so truncating here could turn 10:00:00 into
    // 09:59:59.999.
    long long ms = std::llround(std::fabs(value - static_cast<double>(days)) * kMillisecondsPerDay);
    if (ms >= static_cast<long long>(kMillisecondsPerDay)) {
        ms -= static_cast<long long>(kMillisecondsPerDay);
        days += value < 0 ? -1 : 1;
    }
    DateParts p;
    CivilFromDays(days + kEpochCivilDays, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.hour = static_cast<int>(ms / 3600000);
    return p;
}

DateTime DatePart(DateTime value) {
    return std::trunc(value);
}

DateTime TimePart(DateTime value) {
    return std::fabs(value - std::trunc(value));
}

int IsoWeekday(DateTime value) {
    // Day 0 (30 December 1899) was a Saturday.
    const long long d = WholeDays(value);
    // The second modulo lifts negative remainders: day -6 gives -1, then 6, a Sunday.
    const long long mondayBased = ((d + 5) % 7 + 7) % 7; // 0 = Monday
    return static_cast<int>(mondayBased) + 1;
}

int IsoWeekNumber(DateTime value, int* isoYear) {
    const long long d = WholeDays(value);
    // The Thursday of the same ISO week decides the year.
    const long long thursday = d - IsoWeekday(value) + 4;
    int year = 0, month = 0, day = 0;
    CivilFromDays(thursday + kEpochCivilDays, year, month, day);
    const long long jan1 = DaysFromCivil(year, 1, 1) - kEpochCivilDays;
    if (isoYear)
        *isoYear = year;
    // Friday 1 January 2021 has its Thursday on 31 December 2020, 365 days after that year's 1
    // January: 365 / 7 + 1 = week 53 of 2020.
    return static_cast<int>((thursday - jan1) / 7 + 1);
}

int ToDayCountFromYearOne(DateTime value) {
    return static_cast<int>(WholeDays(value) + kDaysFromYearOneToEpoch);
}

DateTime FromDayCountFromYearOne(int days) {
    return static_cast<DateTime>(days - kDaysFromYearOneToEpoch);
}

std::string ToIsoText(DateTime value) {
    const DateParts p = DecodeDateTime(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buffer;
}

void AppendDateTimeText(std::string& out, const DateParts& parts) {
    char text[] = "0000-00-00 00:00:00";
    // Fills digits from the right, so 7 in width 2 becomes 07; digits beyond the width are lost
    // from the front.
    const auto put = [&text](std::size_t at, int number, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    };
    put(0, parts.year, 4);
    put(5, parts.month, 2);
    put(8, parts.day, 2);
    put(11, parts.hour, 2);
    put(14, parts.minute, 2);
    put(17, parts.second, 2);
    out.append(text, sizeof text - 1);
}

} // namespace listora
