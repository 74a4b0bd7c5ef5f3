#pragma once

#include "core/date_time.h"
#include "core/guid.h"
#include "core/model_context.h"
#include "core/task_event_listener.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

class ITMTask;
class ITMTaskManager;

class ReminderWindow;

// Keeps the tasks whose reminders have fired until the user snoozes, completes, edits or deletes them
// in the reminder window, or closes it. Pending tasks are known by id, letter case ignored.
//
// The controller listens to its task manager: a pending task deleted anywhere else leaves the pending
// list and the window at once, so nothing here ever holds a freed task.
class TTMReminderController final : private ITaskEventListener {
public:
    // Binds the window's notifications to the handlers below; the window and the context outlive the
    // controller.
    TTMReminderController(listora::ReminderWindow& window, const listora::ModelContext& context);
    ~TTMReminderController() override;

    TTMReminderController(const TTMReminderController&) = delete;
    TTMReminderController& operator=(const TTMReminderController&) = delete;

    // The task manager of the open database; setting another one drops what is pending.
    void SetTaskManager(ITMTaskManager* manager);
    ITMTaskManager* GetTaskManager() const { return m_taskManager; }

    // Lets the note editor offer to save a modified note before a task is completed, edited or deleted.
    void SetNoteSaveOffer(std::function<void()> offerSave) { m_offerNoteSave = std::move(offerSave); }
    // Opens the task editor on the task and returns when it is closed.
    void SetTaskEditor(std::function<void(ITMTask*)> edit) { m_editTask = std::move(edit); }
    // Writes the database; called once a snooze, a completion, a deletion or an edit from the window has
    // changed it, so that the choice outlives a crash or a power cut before the next automatic save.
    void SetSaveNow(std::function<void()> save) { m_saveNow = std::move(save); }

    // Lists the task unless a pending task has its id; its row becomes the focused one.
    void AddTask(ITMTask* task);
    // Shows the window and brings it to the front when something is pending and it is hidden.
    void ShowIfAny();
    // Brings the window to the front when it is visible.
    void BringToFront();
    // Drops every pending task and resets the window.
    void Clear();
    std::int32_t Count() const { return static_cast<std::int32_t>(m_pending.size()); }
    // None when the index is out of range.
    ITMTask* GetTask(std::int32_t index) const;
    bool Contains(const ITMTask* task) const;

    // The window's notifications. An id that is not pending does nothing (EditTask looks in the task
    // manager instead).
    void ShowTaskInfo(const std::string& id);
    void SnoozeTask(const std::string& id, listora::DateTime delta);
    void WindowClosed();
    void DeleteTask(const std::string& id);
    void CompleteTask(const std::string& id);
    void EditTask(const std::string& id);

private:
    void TaskAdded(ITMTask*, std::int32_t) override {}
    void TaskDeleted(std::int32_t) override {}
    void TaskDeleting(ITMTask* task, std::int32_t index) override;
    void TaskChanged(ITMTask*, std::int32_t) override {}
    void TaskMoved(std::int32_t, std::int32_t) override {}
    void TasksCleared() override;

    ITMTask* FindPending(const std::string& id) const;
    // Compares addresses only: the task may be gone, id is the one it had. False when it was not pending.
    bool RemovePending(const ITMTask* task, const listora::Guid& id);
    void OfferNoteSave();
    void SaveNow();
    void ShowNoteOf(const ITMTask& task);

    listora::ReminderWindow& m_window;
    const listora::ModelContext& m_context;
    struct GuidHash {
        std::size_t operator()(const listora::Guid& id) const;
    };
    std::vector<ITMTask*> m_pending;
    // Thousands of reminders may fall due at once (after a holiday): finding one must not walk them all.
    // By GUID, which the id's text gives whatever the case of its letters.
    std::unordered_map<listora::Guid, ITMTask*, GuidHash> m_pendingById;
    ITMTaskManager* m_taskManager = nullptr;
    std::function<void()> m_offerNoteSave;
    std::function<void(ITMTask*)> m_editTask;
    std::function<void()> m_saveNow;
};

} // namespace listora
