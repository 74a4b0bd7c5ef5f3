/*
 * Turns one task into a complete VCALENDAR text and applies such a text to the database. Writing
 * joins a shared calendar head with a freshly made VTODO. Reading parses the text, insists on a
 * single VTODO and hands it to ApplyVTodo, whose exceptions end up as text in the result. The
 * stamp reader uses the same parser but takes no kernel.
 */
#include "exchange/icalendar/calendar_object.h"

#include "core/itm_task.h"
#include "exchange/icalendar/ical_values.h"
#include "exchange/icalendar/vtodo_reader.h"
#include "exchange/icalendar/vtodo_writer.h"

#include <exception>

namespace listora {

std::string TaskCalendarObject(ITMKernel& kernel, ITMTask& task) {
    // The calendar's head, zone included, is the same for every task: only the VTODO is made each time.
    const IcalComponentPtr todo = WriteVTodo(kernel, task);
    // The _r form returns a buffer that belongs to the caller, so it is copied into result and
    // then freed.
    char* text = icalcomponent_as_ical_string_r(todo.get());
    std::string result = CalendarHeadText();
    if (text != nullptr)
        result += text;
    icalmemory_free_buffer(text);
    return result + "END:VCALENDAR\r\n";
}

std::string TaskChangeMark(ITMKernel& kernel, ITMTask& task) {
    return ChangeMarkOf(kernel, task);
}

std::string TaskUid(ITMTask& task) {
    return UidOfTask(task);
}

ITMTask* FindTaskByUid(ITMKernel& kernel, std::string_view uid) {
    return FindTaskWithUid(kernel, uid);
}

CalendarObjectResult ApplyCalendarObject(ITMKernel& kernel, std::string_view text) {
    CalendarObjectResult result;
    const ParsedCalendar parsed = ParseCalendarText(text);
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    if (parsed.todos.size() != 1) {
        result.error = parsed.todos.empty() ? "The iCalendar object holds no task (VTODO)."
                                            : "The iCalendar object holds more than one task (VTODO).";
        return result;
    }
    try {
        result.task = ApplyVTodo(kernel, parsed.todos.front(), result.added);
    } catch (const std::exception& error) {
        // The error text, not added, tells the caller that the step failed: ApplyVTodo receives
        // added by reference.
        result.task = nullptr;
        result.error = error.what();
    }
    return result;
}

CalendarObjectStamp ReadCalendarObjectStamp(std::string_view text) {
    CalendarObjectStamp stamp;
    const ParsedCalendar parsed = ParseCalendarText(text);
    // Unlike ApplyCalendarObject, this accepts several VTODOs and reads the first one.
    if (!parsed.error.empty() || parsed.todos.empty())
        return stamp;
    icalcomponent* todo = parsed.todos.front().todo;
    const char* uid = icalcomponent_get_uid(todo);
    if (uid == nullptr)
        return stamp;
    stamp.uid = uid;
    icalproperty* modified = icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY);
    // DTSTAMP stands in when there is no LAST-MODIFIED; with neither, lastModified stays 0 while
    // uid is still filled in.
    if (modified == nullptr)
        modified = icalcomponent_get_first_property(todo, ICAL_DTSTAMP_PROPERTY);
    if (modified != nullptr) {
        const icalvalue* value = icalproperty_get_value(modified);
        if (value != nullptr)
            stamp.lastModified = ToLocalDayNumber(icalvalue_get_datetime(value), parsed.todos.front().calendar);
    }
    return stamp;
}

} // namespace listora
