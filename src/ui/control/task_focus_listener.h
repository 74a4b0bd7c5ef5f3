#pragma once

namespace listora {

class ITMTask;

// Told by the task grid's controller after every change of the grid's focused row (the note editor and
// the assignment list follow the focused task).
class ITaskFocusListener {
public:
    virtual ~ITaskFocusListener() = default;

    // task: the focused row's task, none when no task row is focused.
    virtual void FocusedTaskChanged(ITMTask* task) = 0;
};

} // namespace listora
