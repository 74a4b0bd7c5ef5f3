#pragma once

#include "core/task_types.h"

#include <functional>
#include <optional>
#include <string>

namespace listora {

// The task editor's decisions, apart from its window so that they are tested without one.

enum class TaskEditorPage { General, Reminder, Resources, Hyperlink, Note, Info };

// What a new status does to the completion: the new percentage, and whether it may still be edited.
struct StatusCompletion {
    int complete = 0;
    bool completeEditable = true;
};
StatusCompletion CompletionForStatus(TTaskStatus status, int complete);

// The status a completion typed by the user moves the task to; none when the status stays.
std::optional<TTaskStatus> StatusForCompletion(int complete, TTaskStatus status);

// The check boxes and radio choices the enabling depends on.
struct TaskEditorChoices {
    bool dueDate = false;
    bool recurring = false;
    bool reminder = false;
    bool before = false;
};

// Which controls are enabled, and which reminder choice ("At" or "Before") stays selected.
struct TaskEditorEnabling {
    bool onceAndRecurrence = false;
    bool dueDateBoxes = false;
    bool nextDueBox = false;
    bool at = false;
    bool before = false;
    bool beforeSelected = false;
    bool beforeFields = false;
    bool reminderDateTime = false;
    bool reminderExtras = false;
};
TaskEditorEnabling EnablingFor(const TaskEditorChoices& choices);

// What the validation looks at, read from the controls.
struct TaskEditorInput {
    std::string name;
    bool hasCategory = false;
    bool dueDate = false;
    bool dueDateEmpty = false;
    bool reminder = false;
    bool before = false;
    bool reminderDateEmpty = false;
    bool reminderTimeEmpty = false;
    // Empty text counts as no value.
    std::optional<int> beforeValue;
    bool beforeUnitChosen = true;
    std::string soundFile;
};

struct TaskEditorProblem {
    std::string message;
    TaskEditorPage page = TaskEditorPage::General;
    // The object name of the control to focus.
    std::string control;
};

// The first problem that keeps the task from being stored, in the order the user reads the form; none
// when there is none. fileExists answers for the sound file.
std::optional<TaskEditorProblem> FindTaskEditorProblem(const TaskEditorInput& input,
                                                       const std::function<bool(const std::string&)>& fileExists);

} // namespace listora
