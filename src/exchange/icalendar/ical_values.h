#pragma once

#include "core/date_time.h"
#include "core/task_types.h"

#include <libical/ical.h>

#include <memory>
#include <string>
#include <string_view>

namespace listora {

// Values as they travel in iCalendar objects, in one place for export and import.

// Owns one libical component.
struct IcalComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

// The system's time zone as an Olson name ("Europe/Berlin"): TZ, else the link /etc/localtime; "UTC"
// when neither names one.
const std::string& SystemZoneName();
// The VTIMEZONE of the system zone, TZID the plain name; none when libical does not know the zone.
IcalComponentPtr SystemZoneComponent();

// A local day number as a date-time with TZID of the system zone (seconds precision).
icaltimetype LocalTime(DateTime value);
// A local day number as UTC (for DTSTAMP, CREATED, LAST-MODIFIED and alarm triggers).
icaltimetype UtcTime(DateTime value);
// Any date-time of a parsed object as a local day number: UTC and zoned times are converted into the
// system zone (zones looked up in the calendar, then by name), floating times and dates are taken as
// local. 0 for a null time.
DateTime ToLocalDayNumber(icaltimetype time, icalcomponent* calendar);

// RFC 5545 PRIORITY (1 highest … 9 lowest, 0 undefined) and back.
int IcalPriority(TTaskPriority priority);
TTaskPriority PriorityFromIcal(int value);

// UTF-8 for iCalendar from model bytes, as every export writes text.
std::string IcalText(std::string_view modelText);

std::string EncodeBytes(std::string_view bytes);
// Standard Base64; false for text that is not.
bool DecodeBytes(std::string_view text, std::string& bytes);

// A decimal number that reads back as the same double.
std::string ExactNumber(double value);
// False when text is not a whole number.
bool ReadNumber(std::string_view text, double& value);

} // namespace listora
