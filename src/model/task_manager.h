#pragma once

#include "core/itm_task_manager.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "core/task_event_listener.h"
#include "model/task_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace listora {

class ITMCategory;
class TTMArch;
class TTMTask;

// Owns the tasks of the open database in display order, applies the commands that touch several
// tasks, completes recurring tasks, runs the reminder check and tells its observers of every change.
class TTMTaskManager final : public ITMTaskManager {
public:
    // The kernel may be none (a manager on its own, without categories or assignments); the context
    // outlives the manager.
    TTMTaskManager(ITMKernel& kernel, const listora::ModelContext& context);
    ~TTMTaskManager() override;

    IReminderListener* GetReminderListener() const override { return m_reminderListener; }
    void SetReminderListener(IReminderListener* listener) override { m_reminderListener = listener; }
    std::int32_t GetCount() const override { return m_tasks.Count(); }
    ITMTask* GetTask(std::int32_t index) const override;
    void AddTaskListener(ITaskEventListener* listener) override { m_listeners.Add(listener); }
    void RemoveTaskListener(ITaskEventListener* listener) override { m_listeners.Remove(listener); }
    ITMTask* DuplicateTask(ITMTask* task) override;
    std::int32_t IndexOfId(const std::string& id) const override { return m_tasks.IndexOfId(id); }
    ITMTask* FindById(const std::string& id) const override;
    void ShiftDueDates(const std::vector<ITMTask*>& tasks, listora::DateTime day) override;
    void SetTasksStatus(TTaskStatus status, const std::vector<std::string>& taskIds) override;
    void CompleteRecurrence(ITMTask* task) override;
    void RefreshAssignmentTexts(const std::function<void(ITMTask*)>& callback) override;
    void ClearTasks() override;
    void DeleteTasksOfCategory(const std::string& categoryId) override;
    bool DeleteTask(std::int32_t index, bool confirm) override;
    void DeleteTasks(const std::vector<std::string>& taskIds) override;
    void MoveTasksToCategory(const std::vector<std::string>& taskIds, const std::string& categoryId) override;
    ITMTask* CreateTask() override;
    bool MoveTask(std::int32_t fromIndex, std::int32_t toIndex) override;
    void CheckReminders() override;
    void AddTasksFromText(const std::string& categoryId, const std::string& text) override;
    void ToggleDone(std::int32_t index) override;
    void NotifyTaskChanged(ITMTask* task) override;
    void NotifyTaskAdded(ITMTask* task) override;

    // The one way a task leaves the manager: its assignments go first, then the listeners hear
    // TaskDeleting, the task is freed, and they hear TaskDeleted. An invalid index does nothing.
    void DeleteTaskAt(std::int32_t index);
    // Index of the task in display order, or -1.
    std::int32_t IndexOf(const ITMTask* task) const { return m_tasks.IndexOf(task); }
    const TTMTaskList& GetTasks() const { return m_tasks; }
    // The journal the task list tells of every change (see listora::TaskJournal); none: nobody.
    void SetJournal(listora::TaskJournal* journal) { m_tasks.SetJournal(journal); }

    // Putting back a task as a record of the current format held it (a history does so). RestoreTask makes
    // the task with the record's id at index (clamped to the list); RestoreTaskFields reads the record into
    // a task that is here. Both tell the listeners. Damaged data raises listora::ArchiveError.
    TTMTask* RestoreTask(TTMArch& archive, std::int32_t index);
    void RestoreTaskFields(TTMTask& task, TTMArch& archive);
    // Takes the task at from out and puts it back at to, telling the listeners.
    void MoveTaskInList(std::int32_t from, std::int32_t to);

    // The task block of the database: ClearTasks, then every record, with their stored ids.
    void LoadFromArchive(TTMArch& archive);
    // Reads a task block at the archive's version. With a category id, every task read gets that
    // category (nothing is read when no category has the id); with keepNewIds the stored ids are
    // skipped and the tasks keep their fresh ones; a given list is emptied and receives the tasks.
    // Damaged data raises listora::ArchiveError; the tasks read so far stay.
    void ReadTasks(TTMArch& archive, const std::string& categoryId, std::vector<ITMTask*>* tasks, bool keepNewIds);
    void SaveToArchive(TTMArch& archive) const;
    // A task block of the given tasks, in the current format.
    void WriteTasks(TTMArch& archive, const std::vector<ITMTask*>& tasks) const;
    // The tasks of a file of format 1 to 6, added to those already held; the category of a record is
    // the one categoryOfNumber gives for its stored number (none when it gives none).
    void ReadLegacyTasks(TTMArch& archive, const std::function<ITMCategory*(std::int32_t)>& categoryOfNumber);

private:
    ITMCategory* FindCategory(const std::string& categoryId) const;
    TTMTask* OwnTask(ITMTask* task) const;
    // One pass of the reminder check; false when the listener went away during it.
    bool CheckRemindersOnce();

    const listora::ModelContext* m_context;
    TTMTaskList m_tasks;
    listora::ObserverList<ITaskEventListener> m_listeners;
    IReminderListener* m_reminderListener = nullptr;
    bool m_deleting = false;
    // A reminder check is walking the tasks; a check asked for meanwhile waits for it to end.
    bool m_checkingReminders = false;
    bool m_reminderCheckRequested = false;
};

} // namespace listora
