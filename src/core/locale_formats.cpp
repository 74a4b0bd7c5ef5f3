/*
 * Turns date-time values into text by walking a pattern from left to right. FormatDateTime does
 * the work: it splits the value into parts once, then takes quoted text, AM/PM marks or a run of
 * equal letters at each step and moves past it. The other two functions join a date and a time
 * made this way and differ in when they leave something out. The names and patterns come from the
 * LocaleFormats object, which is not changed.
 */
#include "core/locale_formats.h"

#include "core/text_toolkit.h"

#include <cmath>
#include <cstdio>

namespace listora {

namespace {

// The width is a minimum filled with zeros, never a cut: 7 at width 2 gives "07", and 123 at width
// 2 stays "123".
std::string Number(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Expects at to be inside the pattern. The result is at least 1, which is what keeps the loop in
// FormatDateTime moving forward.
size_t RunLength(std::string_view pattern, size_t at) {
    size_t n = 1;
    while (at + n < pattern.size() && pattern[at + n] == pattern[at])
        ++n;
    return n;
}

// The whole pattern is searched beforehand because the hour usually stands before the mark. Quoted
// letters do not count, so "h 'AP'" stays a 24-hour pattern; a doubled quote flips the flag twice
// and leaves it as it was.
bool HasAmPm(std::string_view pattern) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '\'')
            quoted = !quoted;
        else if (!quoted && (pattern[i] == 'A' || pattern[i] == 'a') &&
                 (pattern[i + 1] == 'P' || pattern[i + 1] == 'p'))
            return true;
    }
    return false;
}

} // namespace

std::string LocaleFormats::FormatDateTime(std::string_view pattern, DateTime value) const {
    const DateParts p = DecodeDateTime(value);
    // ISO weekdays run from 1 for Monday to 7 for Sunday; less one they index the day name arrays,
    // which start with Monday.
    const int weekday = IsoWeekday(value) - 1;
    const bool twelveHour = HasAmPm(pattern);
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            size_t j = i + 1;
            if (j < pattern.size() && pattern[j] == '\'') {
                out += '\'';
                i = j + 1;
                continue;
            }
            // Inside quotes a doubled quote stands for one, so 'o''clock' gives o'clock. Without a
            // closing quote the rest of the pattern is copied and the outer loop ends.
            for (; j < pattern.size(); ++j) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        out += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                out += pattern[j];
            }
            i = j + 1;
            continue;
        }
        // Tested before the runs, since A and P would otherwise be copied as plain characters. The
        // case of the first letter alone decides whether the text is lowered.
        if ((c == 'A' || c == 'a') && i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
            const std::string& text = p.hour < 12 ? amText : pmText;
            out += c == 'a' ? LowerCaseAscii(text) : text;
            i += 2;
            continue;
        }
        const size_t n = RunLength(pattern, i);
        switch (c) {
        case 'd':
            out += n == 1   ? Number(p.day, 1)
                   : n == 2 ? Number(p.day, 2)
                   : n == 3 ? shortDayNames[static_cast<size_t>(weekday)]
                            : longDayNames[static_cast<size_t>(weekday)];
            break;
        case 'M':
            out += n == 1   ? Number(p.month, 1)
                   : n == 2 ? Number(p.month, 2)
                   : n == 3 ? shortMonthNames[static_cast<size_t>(p.month - 1)]
                            : longMonthNames[static_cast<size_t>(p.month - 1)];
            break;
        case 'y':
            // One or two letters give two digits, so 2005 becomes "05"; three or more give at
            // least four.
            out += n <= 2 ? Number(p.year % 100, 2) : Number(p.year, 4);
            break;
        case 'h':
        case 'H': {
            int hour = p.hour;
            // Hour 0 and hour 12 both become 12, and 13 becomes 1. H keeps the 24-hour value even
            // beside an AM/PM mark.
            if (c == 'h' && twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, n >= 2 ? 2 : 1);
            break;
        }
        case 'm':
            out += Number(p.minute, n >= 2 ? 2 : 1);
            break;
        case 's':
            out += Number(p.second, n >= 2 ? 2 : 1);
            break;
        case 'z':
            out += n >= 3 ? Number(p.millisecond, 3) : std::to_string(p.millisecond);
            break;
        case 't':
            break; // time zones are not shown
        default:
            // Separators such as / and : land here, and the whole run is copied unchanged.
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

std::string LocaleFormats::FormatDateAndTime(DateTime value) const {
    std::string text = FormatShortDate(value);
    const DateParts p = DecodeDateTime(value);
    // Milliseconds count too: half a second past midnight still gets its time, which the default
    // pattern shows as "12:00:00 AM".
    if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
        text += ' ';
        text += FormatLongTime(value);
    }
    return text;
}

std::string LocaleFormats::FormatForDisplay(DateTime value, bool withTime) const {
    // 1 January of year 1 and 31 December 9999: a value outside (only damaged data holds one) shows as nothing.
    constexpr DateTime kFirstDay = -693593.0;
    constexpr DateTime kLastDay = 2958465.0;
    // The upper bound is the day after the last one, so 2958465.75, 18:00 on the last day, still
    // passes and 2958466.0 does not. NaN needs the isfinite test, as both comparisons are false
    // for it.
    if (!std::isfinite(value) || value < kFirstDay || value >= kLastDay + 1.0) {
        return {};
    }
    std::string text = FormatShortDate(value);
    // Midnight is written out here, unlike in FormatDateAndTime: the default pattern adds "12:00
    // AM".
    if (withTime) {
        text += ' ';
        text += FormatShortTime(value);
    }
    return text;
}

} // namespace listora
