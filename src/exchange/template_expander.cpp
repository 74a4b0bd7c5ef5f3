/*
 * Fills a subject template in place from a fixed table that pairs each placeholder with a function
 * giving its value. ExpandTemplate first settles which task to use, then walks the table for that
 * task and fills the task count last. Some values come straight from the task, others through the
 * TaskFieldText the caller passes in.
 */
#include "exchange/template_expander.h"

#include "core/itm_task.h"
#include "core/replace_all.h"
#include "exchange/task_field_text.h"

#include <string_view>

namespace listora {

namespace {

using FieldValue = std::string (*)(ITMTask& task, const TaskFieldText& fields);

// The name includes both percent signs, so "%TaskDueDate%" is not found inside
// "%TaskDueDateTime%". The value is a plain function pointer, so a table entry cannot capture
// anything and must work from its two arguments.
struct Placeholder {
    std::string_view name;
    FieldValue value;
};

// In the order they are filled: a value put in by one can still be matched by a later one.
constexpr Placeholder kTaskPlaceholders[] = {
    {"%TaskName%", [](ITMTask& t, const TaskFieldText&) { return t.GetName(); }},
    {"%TaskPriority%", [](ITMTask& t, const TaskFieldText&) { return t.GetPriorityText(); }},
    {"%CategoryName%", [](ITMTask& t, const TaskFieldText& f) { return f.CategoryName(t); }},
    {"%TaskStatus%", [](ITMTask& t, const TaskFieldText&) { return t.GetStatusText(); }},
    {"%TaskComplete%", [](ITMTask& t, const TaskFieldText&) { return t.GetCompleteText(); }},
    {"%TaskEstimatedTime%", [](ITMTask& t, const TaskFieldText&) { return t.GetEstimatedTimeText(); }},
    {"%TaskActualTime%", [](ITMTask& t, const TaskFieldText&) { return t.GetActualTimeText(); }},
    {"%TaskDueDate%", [](ITMTask& t, const TaskFieldText& f) { return f.DueDateText(t); }},
    {"%TaskDueDateTime%", [](ITMTask& t, const TaskFieldText&) { return t.GetDueDateText(); }},
    {"%TaskReminderTime%", [](ITMTask& t, const TaskFieldText&) { return t.GetReminderText(); }},
    {"%TaskAssignments%", [](ITMTask& t, const TaskFieldText& f) { return f.ResourcesText(t); }},
    {"%TaskDateCreated%", [](ITMTask& t, const TaskFieldText&) { return t.GetDateCreatedText(); }},
    {"%TaskDateOpened%", [](ITMTask& t, const TaskFieldText&) { return t.GetDateOpenedText(); }},
    {"%TaskDateCompleted%", [](ITMTask& t, const TaskFieldText&) { return t.GetDateCompletedText(); }},
    {"%TaskDateModified%", [](ITMTask& t, const TaskFieldText&) { return t.GetDateModifiedText(); }},
    {"%TaskDaysLeft%", [](ITMTask& t, const TaskFieldText&) { return t.GetDaysLeftText(); }},
    {"%TaskTimeLeft%", [](ITMTask& t, const TaskFieldText&) { return t.GetTimeLeftText(); }},
    {"%TaskDone%", [](ITMTask& t, const TaskFieldText&) { return TaskFieldText::DoneText(t); }},
};

} // namespace

void ExpandTemplate(std::string& text, ITMTask* task, const std::vector<ITMTask*>* tasks, const TaskFieldText& fields) {
    // A task passed in wins over the list; the list supplies one only when it holds exactly one.
    if (task == nullptr && tasks != nullptr && tasks->size() == 1)
        task = tasks->front();
    // For two tasks and no task given this block is skipped: "Tasks info(%TaskCount%)" becomes
    // "Tasks info(2)", while a "%TaskName%" would stay as written.
    if (task != nullptr) {
        for (const Placeholder& placeholder : kTaskPlaceholders) {
            // Only a placeholder that is there costs its value (resource texts may rebuild a cache).
            if (text.find(placeholder.name) != std::string::npos)
                ReplaceAllIn(text, placeholder.name, placeholder.value(*task, fields));
        }
    }
    // Does not depend on a task, so an empty list gives "0". Running last, it also fills a
    // "%TaskCount%" that came in with a task's value.
    if (tasks != nullptr)
        ReplaceAllIn(text, "%TaskCount%", std::to_string(tasks->size()));
}

} // namespace listora
