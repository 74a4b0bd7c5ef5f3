#pragma once

#include "exchange/icalendar/ical_values.h"

#include <string>
#include <string_view>
#include <vector>

class ITMKernel;
class ITMTask;

namespace listora {

// iCalendar text read through once: every VTODO with the VCALENDAR around it. error is empty when the
// text is a readable iCalendar stream; then todos may still be empty (a calendar of events only).
struct ParsedCalendar {
    IcalComponentPtr root;
    struct Todo {
        icalcomponent* todo = nullptr;
        icalcomponent* calendar = nullptr;
    };
    std::vector<Todo> todos;
    std::vector<icalcomponent*> calendars;
    std::string error;
};
ParsedCalendar ParseCalendarText(std::string_view text);

// The task id a UID stands for: the braced GUID of a UID this program wrote, else one made from the UID
// itself, so that the same foreign UID always names the same task.
std::string TaskIdOfUid(std::string_view uid);

ITMTask* FindTaskWithUid(ITMKernel& kernel, std::string_view uid);

// Writes one VTODO into the task with its UID, or into a new task; what the program cannot use is left
// out. The caller holds the update batch. The task manager is told.
ITMTask* ApplyVTodo(ITMKernel& kernel, const ParsedCalendar::Todo& todo, bool& added);

} // namespace listora
