#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace listora {

// The user's date, time and number conventions. The user interface fills them from the system
// locale; the defaults are fixed so tests do not depend on the machine.
//
// Patterns use the usual letters: d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh (12- or 24-hour
// as the pattern has AP or not), H HH (24-hour), m mm, s ss, z zzz, AP/ap; text in single
// quotes is copied, '' is a quote.
struct LocaleFormats {
    std::string shortDate = "M/d/yyyy";
    std::string longTime = "h:mm:ss AP";
    std::string shortTime = "h:mm AP";
    char decimalSeparator = '.';
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    // Monday first.
    std::array<std::string, 7> shortDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::array<std::string, 7> longDayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    std::string amText = "AM";
    std::string pmText = "PM";

    std::string FormatDateTime(std::string_view pattern, DateTime value) const;
    std::string FormatShortDate(DateTime value) const { return FormatDateTime(shortDate, value); }
    std::string FormatLongTime(DateTime value) const { return FormatDateTime(longTime, value); }
    std::string FormatShortTime(DateTime value) const { return FormatDateTime(shortTime, value); }
    // Short date, a space and the long time; the time is left out at exactly midnight.
    std::string FormatDateAndTime(DateTime value) const;
    // The one form in which the windows show a date-time: the short date and, with the time, a space and the
    // short time; empty for a value that is no calendar date. Written files and messages keep their own forms.
    std::string FormatForDisplay(DateTime value, bool withTime = true) const;
};

} // namespace listora
