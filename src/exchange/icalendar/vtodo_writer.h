#pragma once

#include "exchange/icalendar/ical_values.h"

#include <string>

class ITMKernel;
class ITMTask;

namespace listora {

// The UID of a task: its GUID in lower case without braces.
std::string UidOfTask(const ITMTask& task);

// One task as a VTODO with its alarms; times carry the system zone's TZID.
IcalComponentPtr WriteVTodo(ITMKernel& kernel, const ITMTask& task);

// An empty VCALENDAR (VERSION, PRODID) holding the system zone's VTIMEZONE.
IcalComponentPtr NewCalendar();

} // namespace listora
