#pragma once

#include <vector>

namespace listora {

class ITMCategory;
class ITMTask;

// What the panels around the task grid ask of it: the find command and the clipboard commands work
// through this, so they are tested without a grid. The task grid's controller implements it.
class TaskGridQuery {
public:
    virtual ~TaskGridQuery() = default;

    // The task of the focused row, none when no row is focused.
    virtual ITMTask* FocusedTask() const = 0;
    // The grid shows the task: it passes the grid's filtering.
    virtual bool IsTaskVisible(const ITMTask* task) const = 0;
    // The selected tasks in selection order (the focused one is not added).
    virtual std::vector<ITMTask*> SelectedTasks() const = 0;
    // Unless keepSelection, clears the selection first; then focuses and selects each task's row.
    virtual void SelectTasks(const std::vector<ITMTask*>& tasks, bool keepSelection) = 0;
};

// The category the category tree has focused: where pasted and typed-in tasks go.
class CategorySelection {
public:
    virtual ~CategorySelection() = default;

    // None when no category is focused.
    virtual ITMCategory* FocusedCategory() const = 0;
};

// Opens the task editor. Absent until the editor exists; callers then do nothing.
class TaskEditOpener {
public:
    virtual ~TaskEditOpener() = default;

    virtual void NewTask() = 0;
    virtual void EditTask(ITMTask* task) = 0;
};

} // namespace listora
