#include "exchange/icalendar/calendar_object.h"

namespace listora {

std::string TaskCalendarObject(ITMKernel&, ITMTask&) {
    return {};
}

std::string TaskUid(ITMTask&) {
    return {};
}

ITMTask* FindTaskByUid(ITMKernel&, std::string_view) {
    return nullptr;
}

CalendarObjectResult ApplyCalendarObject(ITMKernel&, std::string_view) {
    CalendarObjectResult result;
    result.error = "iCalendar import is not available yet.";
    return result;
}

CalendarObjectStamp ReadCalendarObjectStamp(std::string_view) {
    return {};
}

} // namespace listora
