#pragma once

#include "exchange/icalendar/ical_values.h"

#include <cstdint>
#include <string>
#include <string_view>

class ITMCategory;
class ITMKernel;
class ITMTask;

namespace listora {

// The UID of a task: its GUID in lower case without braces.
std::string UidOfTask(const ITMTask& task);

// One task as a VTODO with its alarms; times carry the system zone's TZID.
IcalComponentPtr WriteVTodo(ITMKernel& kernel, const ITMTask& task);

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

} // namespace listora
