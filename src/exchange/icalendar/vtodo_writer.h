#pragma once

#include "exchange/icalendar/ical_values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

class ITMCategory;
class ITMKernel;
class ITMTask;

// The UID of a task: its GUID in lower case without braces.
std::string UidOfTask(const ITMTask& task);

// One task as a VTODO with its alarms; times carry the system zone's TZID.
IcalComponentPtr WriteVTodo(ITMKernel& kernel, const ITMTask& task);

// A mark of everything WriteVTodo reads: while it stays the same, so does the VTODO (but for the
// system zone's rules, which change only with the program's libical). Cheap beside writing the VTODO.
std::string ChangeMarkOf(ITMKernel& kernel, const ITMTask& task);

// The plain note as DESCRIPTION: its lines separated by line feeds.
std::string DescriptionOf(std::string_view note);
// A short fingerprint of a text, to tell whether another program changed it.
std::string TextHash(std::string_view text);
// The category's path from the top, names joined by "->".
std::string CategoryPathOf(const ITMCategory& category);
// The TRIGGER of a reminder: before the due date (RELATED=END), or at a moment in UTC.
icaltriggertype ReminderTrigger(TReminderKind kind, DateTime date, DateTime time, TReminderUnit unit,
                                std::int32_t value);

// An empty VCALENDAR (VERSION, PRODID) holding the system zone's VTIMEZONE.
IcalComponentPtr NewCalendar();
// NewCalendar's text up to its end line, made once: an object of one VTODO is this, the VTODO and
// "END:VCALENDAR".
const std::string& CalendarHeadText();

} // namespace listora
