#pragma once

#include <string>
#include <string_view>

namespace listora {

class ITMKernel;
class ITMTask;

// One task as a whole iCalendar object (VCALENDAR with its VTIMEZONE and one VTODO), as a CalDAV server
// stores it. UTF-8 text, lines ended by CR LF.
std::string TaskCalendarObject(ITMKernel& kernel, ITMTask& task);

// A mark of everything TaskCalendarObject makes the task's object from, much cheaper than the object: a
// task whose mark is unchanged has the same object (but for DTSTAMP, which SyncFingerprint leaves out).
// Its DateModified, and a hash of what changes without stamping DateModified (name, notes, recurrence,
// category path, assignments, the system zone).
std::string TaskChangeMark(ITMKernel& kernel, ITMTask& task);

// The UID a task travels under (from the task's id): the id's GUID in lower case without braces.
std::string TaskUid(ITMTask& task);

// The task whose UID is uid; nullptr when none.
ITMTask* FindTaskByUid(ITMKernel& kernel, std::string_view uid);

struct CalendarObjectResult {
    ITMTask* task = nullptr;
    bool added = false;
    // Empty on success; then task is the updated or added task. On an error nothing was changed.
    std::string error;
};

// Reads one iCalendar object holding one VTODO: updates the task with its UID, or adds a new task.
// The caller holds the update batch; the task manager is told of the added or changed task.
CalendarObjectResult ApplyCalendarObject(ITMKernel& kernel, std::string_view text);

struct CalendarObjectStamp {
    // Empty when the text is no readable iCalendar object with a VTODO.
    std::string uid;
    // LAST-MODIFIED (else DTSTAMP) as a day number in local time; 0 when it has none.
    double lastModified = 0;
};

// The UID and modification moment of one iCalendar object, without touching any task.
CalendarObjectStamp ReadCalendarObjectStamp(std::string_view text);

} // namespace listora
