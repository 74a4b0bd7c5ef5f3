#pragma once

#include <cstdint>

namespace listora {

class ITMTask;

// Told synchronously by the task manager at every change of its task list.
class ITaskEventListener {
public:
    virtual ~ITaskEventListener() = default;

    virtual void TaskAdded(ITMTask* task, std::int32_t index) = 0;
    // The task at index has been removed and freed.
    virtual void TaskDeleted(std::int32_t index) = 0;
    virtual void TaskDeleting(ITMTask* task, std::int32_t index) = 0;
    virtual void TaskChanged(ITMTask* task, std::int32_t index) = 0;
    virtual void TaskMoved(std::int32_t fromIndex, std::int32_t toIndex) = 0;
    virtual void TasksCleared() = 0;
};

} // namespace listora
