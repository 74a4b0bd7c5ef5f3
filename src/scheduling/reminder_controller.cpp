#include "scheduling/reminder_controller.h"

#include "core/clock.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/scoped_update.h"
#include "scheduling/reminder_snooze.h"
#include "scheduling/reminder_task_lookup.h"
#include "core/ports/reminder_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace listora {

namespace {

// Compares addresses without reading the task; -1 means the manager does not hold it.
std::int32_t IndexOfTask(const ITMTaskManager& manager, const ITMTask* task) {
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        if (manager.GetTask(i) == task) {
            return i;
        }
    }
    return -1;
}

} // namespace

TTMReminderController::TTMReminderController(listora::ReminderWindow& window, const listora::ModelContext& context)
    : m_window(window), m_context(context) {
    listora::ReminderWindowSlots slots;
    slots.focusChanged = [this](const std::string& id) { ShowTaskInfo(id); };
    slots.snooze = [this](const std::string& id, listora::DateTime delta) { SnoozeTask(id, delta); };
    slots.closed = [this] { WindowClosed(); };
    slots.check = [this](const std::string& id) { CompleteTask(id); };
    slots.deleteTask = [this](const std::string& id) { DeleteTask(id); };
    slots.edit = [this](const std::string& id) { EditTask(id); };
    m_window.SetSlots(std::move(slots));
}

TTMReminderController::~TTMReminderController() {
    // The slots capture this, so they are emptied first; a later window event would otherwise call
    // into a destroyed controller.
    m_window.SetSlots({});
    if (m_taskManager != nullptr) {
        m_taskManager->RemoveTaskListener(this);
    }
}

void TTMReminderController::SetTaskManager(ITMTaskManager* manager) {
    if (manager == m_taskManager) {
        return;
    }
    if (m_taskManager != nullptr) {
        m_taskManager->RemoveTaskListener(this);
    }
    // The pending pointers belong to the previous manager's tasks and must not be kept once the
    // controller has stopped listening for their deletion.
    if (!m_pending.empty()) {
        Clear();
        m_window.CloseIfEmpty();
    }
    m_taskManager = manager;
    if (m_taskManager != nullptr) {
        m_taskManager->AddTaskListener(this);
    }
}

void TTMReminderController::AddTask(ITMTask* task) {
    // Pending before the row exists: adding the row focuses it, and the focus handler looks it up.
    if (task == nullptr || !m_pendingById.emplace(task->GetGuid(), task).second) {
        return;
    }
    m_pending.push_back(task);
    // The id's text made for the row only: asking the task for it would keep a copy in every due task.
    m_window.AddRow(task->GetGuid().ToString(), task->GetName());
}

void TTMReminderController::ShowIfAny() {
    // A window that is already visible is not raised again; new reminders just add rows to it.
    if (!m_pending.empty() && !m_window.IsVisible()) {
        m_window.Show();
        m_window.BringToFront();
    }
}

void TTMReminderController::BringToFront() {
    if (m_window.IsVisible()) {
        m_window.BringToFront();
    }
}

void TTMReminderController::Clear() {
    // The memory too: a burst of thousands leaves nothing behind once the window is closed.
    std::vector<ITMTask*>().swap(m_pending);
    m_pendingById = {};
    m_window.ResetWindow();
}

ITMTask* TTMReminderController::GetTask(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_pending[static_cast<std::size_t>(index)];
}

bool TTMReminderController::Contains(const ITMTask* task) const {
    return task != nullptr && m_pendingById.contains(task->GetGuid());
}

void TTMReminderController::ShowTaskInfo(const std::string& id) {
    if (id.empty()) {
        m_window.ShowDueDateText(std::string());
        m_window.ShowNote(std::string());
        return;
    }
    const ITMTask* task = FindPending(id);
    if (task == nullptr) {
        return;
    }
    m_window.ShowDueDateText(m_context.display.FormatForDisplay(task->GetDueDate()));
    ShowNoteOf(*task);
}

void TTMReminderController::SnoozeTask(const std::string& id, listora::DateTime delta) {
    ITMTask* task = FindPending(id);
    if (task == nullptr) {
        return;
    }
    task->SetIsReminder(true);
    if (m_window.IsRemindInSelected()) {
        task->SetNextReminder(m_context.clock->Now() + delta);
    } else {
        task->SetNextReminder(listora::SnoozeAtMoment(m_window.GetReminderDate(), m_window.GetReminderTime()));
    }
    m_window.RemoveRow(task->GetGuid().ToString());
    if (m_taskManager != nullptr) {
        m_taskManager->NotifyTaskChanged(task);
    }
    RemovePending(task, task->GetGuid());
    m_window.CloseIfEmpty();
    SaveNow();
}

void TTMReminderController::WindowClosed() {
    Clear();
}

void TTMReminderController::DeleteTask(const std::string& id) {
    OfferNoteSave();
    ITMTask* task = FindPending(id);
    if (task == nullptr || m_taskManager == nullptr) {
        return;
    }
    const listora::Guid guid = task->GetGuid();
    bool deleted = false;
    {
        listora::ScopedUpdate<ITMKernel> batch(m_taskManager->GetKernel());
        deleted = m_taskManager->DeleteTask(IndexOfTask(*m_taskManager, task), true);
        if (deleted) {
            // The task is freed by now; only its address and id are used.
            m_window.RemoveRow(guid.ToString());
            RemovePending(task, guid);
        }
    }
    m_window.CloseIfEmpty();
    if (deleted) {
        SaveNow();
    }
}

void TTMReminderController::CompleteTask(const std::string& id) {
    OfferNoteSave();
    ITMTask* task = FindPending(id);
    if (task == nullptr) {
        return;
    }
    // The GUID's text, not GetId: asking a task for its id text makes it keep a copy.
    const std::string taskId = task->GetGuid().ToString();
    m_window.RemoveRow(taskId);
    // Off the list before it is marked done: completing a recurring task checks the reminders again,
    // and the next occurrence may fire at once and must then be listed anew.
    RemovePending(task, task->GetGuid());
    {
        listora::ScopedUpdate<ITMKernel> batch(m_taskManager != nullptr ? &m_taskManager->GetKernel() : nullptr);
        task->SetDone(true);
        if (m_taskManager != nullptr) {
            // A listener of that check may have deleted the task meanwhile.
            if (ITMTask* live = listora::FindLiveTask(*m_taskManager, task, taskId)) {
                m_taskManager->NotifyTaskChanged(live);
            }
        }
    }
    m_window.CloseIfEmpty();
    SaveNow();
}

void TTMReminderController::EditTask(const std::string& id) {
    OfferNoteSave();
    if (m_taskManager != nullptr) {
        ITMTask* task = m_taskManager->FindById(id);
        if (task != nullptr) {
            // Copied before the editor opens, for the check afterwards. That check is exact, so a
            // task whose id changed meanwhile is not found and its note is not shown again.
            const std::string taskId = task->GetId();
            if (m_editTask) {
                m_editTask(task);
                SaveNow();
            }
            // The editor is modal; whatever ran while it was open may have deleted the task.
            if (const ITMTask* live = listora::FindLiveTask(*m_taskManager, task, taskId)) {
                ShowNoteOf(*live);
            }
        }
    }
    m_window.CloseIfEmpty();
}

void TTMReminderController::TaskDeleting(ITMTask* task, std::int32_t) {
    if (!RemovePending(task, task->GetGuid())) {
        return;
    }
    m_window.RemoveRow(task->GetGuid().ToString());
    m_window.CloseIfEmpty();
}

void TTMReminderController::TasksCleared() {
    // With nothing pending the window is left untouched, neither reset nor closed.
    if (m_pending.empty()) {
        return;
    }
    Clear();
    m_window.CloseIfEmpty();
}

std::size_t TTMReminderController::GuidHash::operator()(const listora::Guid& id) const {
    // GUIDs are random: eight of their bytes spread them well enough.
    std::size_t hash = 0;
    std::memcpy(&hash, id.GetBytes().data() + listora::Guid::kByteCount - sizeof hash, sizeof hash);
    return hash;
}

ITMTask* TTMReminderController::FindPending(const std::string& id) const {
    // Every task's id is a GUID: a text of another shape names none.
    const auto guid = listora::Guid::Parse(id);
    if (!guid) {
        return nullptr;
    }
    const auto it = m_pendingById.find(*guid);
    return it != m_pendingById.end() ? it->second : nullptr;
}

bool TTMReminderController::RemovePending(const ITMTask* task, const listora::Guid& id) {
    const auto it = std::find(m_pending.begin(), m_pending.end(), task);
    if (it == m_pending.end()) {
        return false;
    }
    auto entry = m_pendingById.find(id);
    if (entry == m_pendingById.end() || entry->second != task) {
        // The task's id changed while it was pending: find it by its address.
        entry = std::find_if(m_pendingById.begin(), m_pendingById.end(),
                             [task](const auto& pending) { return pending.second == task; });
    }
    if (entry != m_pendingById.end()) {
        m_pendingById.erase(entry);
    }
    m_pending.erase(it);
    return true;
}

void TTMReminderController::OfferNoteSave() {
    if (m_offerNoteSave) {
        m_offerNoteSave();
    }
}

void TTMReminderController::SaveNow() {
    if (m_saveNow) {
        m_saveNow();
    }
}

void TTMReminderController::ShowNoteOf(const ITMTask& task) {
    m_window.ShowNote(std::string(task.GetNoteRTFText()));
}

} // namespace listora
