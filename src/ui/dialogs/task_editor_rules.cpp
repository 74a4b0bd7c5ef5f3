/*
 * Holds the task editor's rules as functions of their arguments, with no state and no access to
 * controls. Two of them tie status and completion together in both directions, one derives the
 * enabled controls from the check boxes, and one checks the input before storing. The caller reads
 * the controls, calls a rule and applies the answer.
 */
#include "ui/dialogs/task_editor_rules.h"

namespace listora {

StatusCompletion CompletionForStatus(TTaskStatus status, int complete) {
    switch (status) {
    case tsCreated:
        return {0, true};
    case tsOpen:
        // An open task is kept within 1 to 99: 100 becomes 99, 0 becomes 1, and 40 stays.
        // StatusForCompletion then finds nothing to change in the result, so the two rules do not
        // push each other round.
        if (complete == 100) {
            return {99, true};
        }
        return {complete == 0 ? 1 : complete, true};
    case tsWaiting:
        return {complete, false};
    case tsPutOnHold:
        return {complete == 100 ? 0 : complete, false};
    case tsCancelled:
    case tsOk:
        return {100, false};
    }
    // A byte outside the enumeration (a damaged file) leaves the completion alone.
    return {complete, true};
}

std::optional<TTaskStatus> StatusForCompletion(int complete, TTaskStatus status) {
    // A completion of 0 falls through both tests and moves no status. 40 on a created task opens
    // it, while 100 leaves a cancelled one cancelled.
    if (complete > 0 && complete < 100 && status != tsOpen) {
        return tsOpen;
    }
    if (complete == 100 && status != tsOk && status != tsCancelled) {
        return tsOk;
    }
    return std::nullopt;
}

TaskEditorEnabling EnablingFor(const TaskEditorChoices& choices) {
    TaskEditorEnabling result;
    result.onceAndRecurrence = choices.dueDate;
    result.dueDateBoxes = choices.dueDate && !choices.recurring;
    result.nextDueBox = choices.dueDate && choices.recurring;
    result.before = choices.dueDate && choices.reminder;
    result.at = choices.reminder && !(choices.dueDate && choices.recurring);
    result.beforeSelected = choices.before;
    // A recurring task is reminded before each occurrence; a fixed moment would fire once only.
    if (choices.dueDate && choices.recurring && result.before) {
        result.beforeSelected = true;
    }
    // "Before" counts from the due date, so without one the choice falls back to "At".
    if (result.beforeSelected && !result.before && choices.reminder) {
        result.beforeSelected = false;
    }
    // With due date, recurrence and reminder all set, at is false and beforeSelected true, so only
    // the "Before" fields open, not the reminder's date and time.
    result.beforeFields = result.beforeSelected && result.before;
    result.reminderDateTime = result.at && !result.beforeSelected && choices.reminder;
    result.reminderExtras = choices.reminder;
    return result;
}

std::optional<TaskEditorProblem> FindTaskEditorProblem(const TaskEditorInput& input,
                                                       const std::function<bool(const std::string&)>& fileExists) {
    using enum TaskEditorPage;
    if (input.name.empty()) {
        return TaskEditorProblem{"You must fill 'Name'", General, "eName"};
    }
    if (!input.hasCategory) {
        return TaskEditorProblem{"You must select 'Category'", General, "eCategory"};
    }
    if (input.dueDate && input.dueDateEmpty) {
        return TaskEditorProblem{"You must fill 'Due Date'", General, "eDueDate"};
    }
    // With the reminder off its fields are not checked, so leftovers in them cannot block storing.
    if (!input.reminder) {
        return std::nullopt;
    }
    if (!input.before && input.reminderDateEmpty) {
        return TaskEditorProblem{"You must fill 'Reminder Date'", Reminder, "eReminderDate"};
    }
    if (!input.before && input.reminderTimeEmpty) {
        return TaskEditorProblem{"You must fill 'Reminder Time'", Reminder, "eReminderTime"};
    }
    if (input.before && (!input.beforeValue || *input.beforeValue < 1)) {
        return TaskEditorProblem{"You must fill 'Before'.", Reminder, "eRemindRelativeValue"};
    }
    if (input.before && !input.beforeUnitChosen) {
        return TaskEditorProblem{"You must fill 'Before Kind'.", Reminder, "eRemindRelativeKind"};
    }
    // An empty fileExists function counts as "not found", so a named sound file then always gives
    // a problem.
    if (!input.soundFile.empty() && !(fileExists && fileExists(input.soundFile))) {
        return TaskEditorProblem{"Sound file ('" + input.soundFile + "') wasn't found", Reminder, "eReminderFile"};
    }
    return std::nullopt;
}

} // namespace listora
