/*
 * Maps the field ids of the message list to display texts. Text is the single entry by id: it
 * passes most fields to the task's own getters and uses the other methods here where a choice or
 * check is needed. The object holds a reference to the context and a plain pointer to the
 * assignment manager, so both must outlive it.
 */
#include "exchange/task_field_text.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/date_time.h"
#include "core/model_context.h"
#include "model/task_note.h"

#include <cmath>

namespace listora {

namespace {

// 1 January of year 1 and 31 December 9999 as day numbers.
constexpr DateTime kFirstCalendarDay = -693593.0;
// Day numbers carry the time of day as a fraction, so this is midnight at the start of the last
// day, not its end.
constexpr DateTime kLastCalendarDay = 2958465.0;

} // namespace

// The ids have a gap: 7 to 10 are unassigned and fall to the default, as does any other unknown
// number. kDueDateTime takes the task's own text, while kDueDate goes through DueDateText.
std::string TaskFieldText::Text(ITMTask& task, int fieldId) const {
    using namespace message_field;
    switch (fieldId) {
    case kId:
        return task.GetId();
    case kName:
        return task.GetName();
    case kNote:
        return std::string(task.GetNoteText());
    case kPriority:
        return task.GetPriorityText();
    case kDueDateTime:
        return task.GetDueDateText();
    case kDone:
        return DoneText(task);
    case kCategory:
        return CategoryName(task);
    case kComplete:
        return task.GetCompleteText();
    case kTimeLeft:
        return task.GetTimeLeftText();
    case kStatus:
        return task.GetStatusText();
    case kHyperlink:
        return task.GetURL();
    case kDateCreated:
        return task.GetDateCreatedText();
    case kDateOpened:
        return task.GetDateOpenedText();
    case kDateCompleted:
        return task.GetDateCompletedText();
    case kDateModified:
        return task.GetDateModifiedText();
    case kResources:
        return ResourcesText(task);
    case kDepartments:
        return DepartmentsText(task);
    case kState:
        return task.GetIndicatorText();
    case kDueDate:
        return DueDateText(task);
    case kDaysLeft:
        return task.GetDaysLeftText();
    case kEstimatedTime:
        return task.GetEstimatedTimeText();
    case kActualTime:
        return task.GetActualTimeText();
    default:
        return {};
    }
}

std::string TaskFieldText::DoneText(const ITMTask& task) {
    return task.GetDone() ? "Complete" : "Uncomplete";
}

// Without a due date the stored value means nothing; the other due-date texts are empty too. A value
// outside the calendar (only damaged data holds one) reads as empty rather than as a made-up date.
std::string TaskFieldText::DueDateText(const ITMTask& task) const {
    if (!task.GetIsDueDate())
        return {};
    const DateTime due = task.GetDueDate();
    // The finite check is needed because NaN compares false with both bounds and would pass them.
    // The upper bound is open at the next midnight: 2958465.75, 18:00 on the last day, is
    // formatted, and 2958466.0 is not.
    if (!std::isfinite(due) || due < kFirstCalendarDay || due >= kLastCalendarDay + 1.0)
        return {};
    return m_context.locale.FormatShortDate(due);
}

// A task without a category reads as empty.
std::string TaskFieldText::CategoryName(const ITMTask& task) const {
    const ITMCategory* category = task.GetCategory();
    return category != nullptr ? category->GetName() : std::string();
}

// The task is not const because the manager may refresh its cached text.
std::string TaskFieldText::ResourcesText(ITMTask& task) const {
    return m_assignments != nullptr ? m_assignments->GetAssignedResourcesText(&task) : task.GetAssignedResources();
}

std::string TaskFieldText::DepartmentsText(ITMTask& task) const {
    return m_assignments != nullptr ? m_assignments->GetAssignedDepartmentsText(&task) : task.GetAssignedDepartments();
}

} // namespace listora
