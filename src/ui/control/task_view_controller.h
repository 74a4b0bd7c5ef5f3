#pragma once

#include "core/date_time.h"
#include "ui/control/base_ctrl.h"
#include "ui/models/task_grid_selection.h"
#include "ui/control/task_view_ports.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_input.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMAssignment;
class ITMCategory;
class ITMKernel;
class ITMResource;
class ITMTask;
class ITMTaskManager;

class Clock;
class ITaskFocusListener;
class Prompter;
class TTMTaskDataSource;

// The task grid's controller: owns the row source and the view model, keeps them in step with the model's
// notices (one refresh at the end of a kernel update batch), knows the focused row and the selection, and
// carries out the task commands. It needs no widget: the grid widget draws what it says and forwards
// the user's input to it.
class TTMTaskViewController final : public TTMBaseCtrl, public TaskGridQuery, public TaskGridInput {
    Q_OBJECT

public:
    // Hears the model through the kernel's signals, which outlive the controller. teamEdition: the
    // Resources and Department columns exist.
    TTMTaskViewController(ModelSignals& modelSignals, const Clock& clock, Prompter& prompter, bool teamEdition,
                          QObject* owner = nullptr);
    ~TTMTaskViewController() override;

    TTMTaskDataSource& TaskDataSource() const { return *m_source; }
    TaskGridViewModel& ViewModel() const override { return *m_viewModel; }
    ITMTaskManager& TaskManager() const override { return m_tasks; }
    const TaskGridSelection& Selection() const override { return m_selection; }
    bool TeamEdition() const { return m_team; }

    // --- Neighbours, all optional.
    void SetEditController(TaskEditOpener* opener) { m_editor = opener; }
    TaskEditOpener* EditController() const { return m_editor; }
    void SetCategorySelection(CategorySelection* categories) { m_categories = categories; }
    // Whether the grid shows its task level; without one the task list counts as shown.
    void SetTaskViewActive(std::function<bool()> active) { m_taskViewActive = std::move(active); }
    // Whether the note editor has the input focus; without one it has not.
    void SetNoteEditorFocused(std::function<bool()> focused) { m_noteEditorFocused = std::move(focused); }
    // Asked at the start of each kernel update batch: the note editor offers to keep its unsaved text.
    void SetBeforeUpdate(std::function<void()> hook) { m_beforeUpdate = std::move(hook); }
    // E-mails tasks to their resources (team edition); without one the command stays disabled.
    void SetSendToResources(std::function<void(const std::vector<ITMTask*>&)> send) { m_send = std::move(send); }

    void AddFocusListener(ITaskFocusListener* listener);
    void RemoveFocusListener(ITaskFocusListener* listener);

    // --- Focus. The focused row is a task row (its record) or a group row.
    ITMTask* GetFocusedTask() const override;
    void SetFocusedTask(ITMTask* task);
    int GetFocusedTaskIndex() const override;
    void SetFocusedTaskIndex(int record);
    ITMTask* PendingFocusTask() const { return m_pendingFocusTask; }
    // The focused row of the view model, -1 when none is focused or it is not shown.
    int FocusedRow() const override;
    // The user moved the focus: with extend (Shift) the rows from the anchor to row become the selection
    // (added to it with toggle); with toggle alone (Ctrl) the row's selection flips; else the row becomes
    // the only selected row.
    void FocusRowByUser(int row, bool toggle, bool extend) override;
    // Focuses the row without touching the selection.
    void FocusRow(int row) override;
    // No row focused, none selected.
    void ClearFocusAndSelection() override;
    void SelectAll() override;
    bool IsFrozen() const { return m_frozen; }
    TaskGridSignals& Signals() override { return m_signals; }

    // --- Reading the grid.
    bool IsTaskViewActive() const;
    // Re-reads every row (nothing inside a kernel update batch: its end refreshes).
    void Refresh() override;
    void CollectSelection(bool includeFocused);
    void CollectRecords(const std::vector<int>& records);
    int SelectedCount() const { return static_cast<int>(m_collected.size()); }
    ITMTask* SelectedTask(int index) const;
    std::vector<std::string> GetSelectedTaskIds() override;
    std::vector<ITMTask*> GetSelectedTasks();
    bool HasSelection() const override { return !m_selection.IsEmpty(); }

    // TaskGridQuery
    ITMTask* FocusedTask() const override { return GetFocusedTask(); }
    bool IsTaskVisible(const ITMTask* task) const override;
    std::vector<ITMTask*> SelectedTasks() const override;
    void SelectTasks(const std::vector<ITMTask*>& tasks, bool keepSelection) override;

    // --- Commands and their enabled rules (a database being open is the command set's concern).
    bool CanNewTask() const;
    void NewTask();
    bool CanEditTask() const;
    void EditTask();
    bool CanDeleteTasks() const;
    void DeleteTasks();
    // direction -1: up, 1: down.
    bool CanMoveTask(int direction) const;
    void MoveTask(int direction);
    bool CanChangePriority(bool up) const;
    void ChangePriority(bool up);
    void ClearSorting() override;
    bool CanSetDueDate() const;
    void SetDueDateOfSelected(DateTime day);
    bool CanDuplicateTask() const;
    void DuplicateTask();
    bool CanCopyTasks() const;
    void CopyTasks();
    bool CanPasteTasks() const;
    void PasteTasks();
    bool CanSendToResources() const;
    void SendToResources();
    // Space, and a click on the focused row's Done box. The change is written by the next auto-save or at
    // shutdown, as every other change is: writing a large database now would hold up the window.
    void ToggleDone() override;
    void ExpandAll();
    void CollapseAll();
    void SetAlwaysExpand(bool always);
    bool AlwaysExpand() const;
    void ApplyTextOptions(const TaskGridTextOptions& options);

    // The kernel's notices.
    void OnAfterLoad(Stream* stream, bool sameVersion) override;
    void OnBeginUpdate() override;
    void OnEndUpdate() override;

    // The model's notices, connected from the kernel's signals.
    void TaskAdded(ITMTask* task, std::int32_t index);
    void TaskDeleted(std::int32_t index);
    void TaskDeleting(ITMTask* task, std::int32_t index);
    void TaskChanged(ITMTask* task, std::int32_t index);
    void TaskMoved(std::int32_t fromIndex, std::int32_t toIndex);
    void TasksCleared();
    void CategoryAdded(ITMCategory* category, std::int32_t index);
    void CategoryDeleted(std::int32_t index);
    void CategoryDeleting(ITMCategory* category, std::int32_t index);
    void CategoryChanged(ITMCategory* category, std::int32_t index);
    void CategoryMoved(ITMCategory* parent, std::int32_t fromIndex, std::int32_t toIndex);
    void CategoryChildrenSorted(ITMCategory* parent);
    void CategoriesMoved(const std::vector<std::string>& categoryIds);
    void CategoryOutdented(ITMCategory* category);
    void ResourceAdded(ITMResource* resource, std::int32_t index);
    void ResourceDeleted(std::int32_t index);
    void ResourceDeleting(ITMResource* resource, std::int32_t index);
    void ResourceChanged(ITMResource* resource, std::int32_t index);
    void AssignmentAdded(ITMAssignment* assignment, std::int32_t index);
    void AssignmentDeleted(std::int32_t index);
    void AssignmentDeleting(ITMAssignment* assignment, std::int32_t index);
    void AssignmentChanged(ITMAssignment* assignment, std::int32_t index);

private:
    void ConnectModelSignals(ModelSignals& modelSignals);
    bool KernelIdle() const;
    void InstallFilter();
    // The focused row position becomes the focus again after a refresh (the task there was deleted).
    void FocusRowPosition(int row);
    // A database just read shows its first task focused, so that the keys act on a row from the start.
    void FocusFirstTask();
    void AfterRefresh();
    void TellFocus();
    int RecordCount() const;
    // The records of CollectSelection, in its order.
    std::vector<int> SelectionRecords(bool includeFocused) const;

    ITMKernel& m_kernel;
    ITMTaskManager& m_tasks;
    Prompter& m_prompter;
    bool m_team;
    std::unique_ptr<TTMTaskDataSource> m_source;
    std::unique_ptr<TaskGridViewModel> m_viewModel;

    TaskEditOpener* m_editor = nullptr;
    CategorySelection* m_categories = nullptr;
    std::function<bool()> m_taskViewActive;
    std::function<bool()> m_noteEditorFocused;
    std::function<void()> m_beforeUpdate;
    std::function<void(const std::vector<ITMTask*>&)> m_send;
    std::vector<ITaskFocusListener*> m_focusListeners;

    int m_focusRecord = -1;
    int m_focusGroupRow = -1;
    int m_anchorRow = -1;
    TaskGridSelection m_selection;
    TaskGridSignals m_signals;
    std::vector<ITMTask*> m_collected;
    ITMTask* m_pendingFocusTask = nullptr;
    int m_pendingFocusRow = -1;
    bool m_focusFirstTask = false;
    bool m_frozen = false;
    ITMTask* m_toldTask = nullptr;
    bool m_toldOnce = false;
};

} // namespace listora
