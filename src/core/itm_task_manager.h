/*
 * Abstract owner of the ordered task list, through which tasks are made, moved, deleted and
 * announced. Tasks are addressed by pointer, by position or by id, and a position changes its
 * meaning when the list does. A new task is created silently, filled through its setters and then
 * announced with NotifyTaskAdded, so that listeners meet it complete. Later edits are followed by
 * NotifyTaskChanged.
 */
#pragma once

#include "core/date_time.h"
#include "core/itm_base_manager.h"
#include "core/task_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace listora {

class IReminderListener;
class ITaskEventListener;
class ITMTask;

// Owns the tasks of the open database in display order.
class ITMTaskManager : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    virtual IReminderListener* GetReminderListener() const = 0;
    // There is one place for a reminder listener, set as a whole, whereas task listeners are added
    // and removed one by one.
    virtual void SetReminderListener(IReminderListener* listener) = 0;
    virtual std::int32_t GetCount() const = 0;
    // No range check: callers pass 0 .. count - 1.
    virtual ITMTask* GetTask(std::int32_t index) const = 0;
    virtual void AddTaskListener(ITaskEventListener* listener) = 0;
    virtual void RemoveTaskListener(ITaskEventListener* listener) = 0;
    virtual ITMTask* DuplicateTask(ITMTask* task) = 0;
    virtual std::int32_t IndexOfId(const std::string& id) const = 0;
    virtual ITMTask* FindById(const std::string& id) const = 0;
    virtual void ShiftDueDates(const std::vector<ITMTask*>& tasks, listora::DateTime day) = 0;
    virtual void SetTasksStatus(TTaskStatus status, const std::vector<std::string>& taskIds) = 0;
    virtual void CompleteRecurrence(ITMTask* task) = 0;
    // An empty callback is none.
    virtual void RefreshAssignmentTexts(const std::function<void(ITMTask*)>& callback) = 0;
    virtual void ClearTasks() = 0;
    virtual void DeleteTasksOfCategory(const std::string& categoryId) = 0;
    virtual bool DeleteTask(std::int32_t index, bool confirm) = 0;
    // Ids stay right while the list shrinks, which positions do not. Deleting positions 1 and then
    // 2 from A B C D would take B and then D, because C has moved up to 1.
    virtual void DeleteTasks(const std::vector<std::string>& taskIds) = 0;
    virtual void MoveTasksToCategory(const std::vector<std::string>& taskIds, const std::string& categoryId) = 0;
    // Appends a new task; nobody is told (the creator calls NotifyTaskAdded).
    virtual ITMTask* CreateTask() = 0;
    virtual bool MoveTask(std::int32_t fromIndex, std::int32_t toIndex) = 0;
    virtual void CheckReminders() = 0;
    virtual void AddTasksFromText(const std::string& categoryId, const std::string& text) = 0;
    virtual void ToggleDone(std::int32_t index) = 0;
    // The setters of ITMTask are silent, so whoever changes a task calls this once its changes are
    // complete.
    virtual void NotifyTaskChanged(ITMTask* task) = 0;
    virtual void NotifyTaskAdded(ITMTask* task) = 0;
};

} // namespace listora
