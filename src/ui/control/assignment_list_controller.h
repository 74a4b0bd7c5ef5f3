#pragma once

#include "ui/control/base_ctrl.h"
#include "ui/control/resource_actions.h"
#include "ui/control/task_focus_listener.h"
#include "ui/control/task_view_controller.h"
#include "ui/views/assignment_list_view.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMAssignmentManager;
class ITMResource;
class ITMResourceManager;
class ITMTask;

class Prompter;
class TTMAssignmentDataSource;

// The "Resource Assignment Bar" (team edition): every resource with a tick for those assigned to the task
// focused in the task grid. Ticking and unticking assign and unassign; tasks dragged from the task grid onto
// a resource are assigned to it, and a resource dragged onto a task row is assigned to that task. Every
// change to the model is one kernel update batch.
class TTMAssignmentListController final : public TTMBaseCtrl,
                                          public ITaskFocusListener,
                                          public AssignmentListInput,
                                          public TaskGridDropTarget,
                                          public ResourceListCommands {
    Q_OBJECT

public:
    // Attaches to the kernel of the model signals and hears its resource and assignment managers through
    // them for as long as it lives.
    TTMAssignmentListController(ModelSignals& modelSignals, Prompter& prompter, bool teamKind,
                                QObject* owner = nullptr);
    ~TTMAssignmentListController() override;

    TTMAssignmentDataSource& DataSource() const { return *m_source; }
    bool TeamKind() const { return m_team; }

    // --- Neighbours, all optional.
    void SetAssignmentView(AssignmentListView* view);
    AssignmentListView* AssignmentView() const { return m_view; }
    // The task grid: its selection is what ticking and dropping work on, and its view the only place tasks
    // may be dragged from.
    void SetTaskGrid(TTMTaskViewController* grid, QWidget* taskView);

    // The task whose assignments are ticked; none while the grid shows no task or its resources level.
    ITMTask* CurrentTask() const;
    bool PendingRefresh() const { return m_pendingRefresh; }
    bool IsTaskViewActive() const;

    // --- The list.
    ITMResource* GetFocusedResource() const override;
    void FocusResource(const ITMResource* resource) override;
    std::vector<ITMResource*> GetSelectedResources() const;
    std::vector<ITMResource*> SelectedResources() const override { return GetSelectedResources(); }
    // Re-reads the rows, keeping the focused resource; nothing inside a kernel update batch.
    void RefreshList();

    // --- Commands and their enabled rules (a database being open is the command set's concern).
    bool CanNewResource() const;
    bool CanChangeResource() const;
    bool CanSendToDoList() const;

    // The focused task decides: assigned to it, the focused resource is taken from every selected task that
    // has it; else it is given to every selected task (the focused task alone when none is selected).
    void ToggleAssignment();
    // Tasks dragged from the task grid onto the focused resource are assigned to it.
    void AssignDroppedTasks();

    // ITaskFocusListener
    void FocusedTaskChanged(ITMTask* task) override;

    // The kernel's notices.
    void OnBeginUpdate() override;
    void OnEndUpdate() override;

    // AssignmentListInput
    void ListMouseDown() override;
    void ListCellClicked(int column) override;
    void ListMouseUp(bool left) override;
    void ListToggleKey() override;
    void ListDoubleClicked() override;
    bool ListAcceptsDrop(const QMimeData& data, const QObject* source) const override;
    void ListDropped(const QMimeData& data, const QObject* source) override;

    // TaskGridDropTarget: resources dragged from this list onto a task row.
    bool TaskGridAcceptsDrop(const QMimeData& data, const QObject* source) const override;
    void DroppedOnTask(const QMimeData& data, const QObject* source, ITMTask* task) override;

    // The resource and assignment notices, connected from the model signals.
    void ResourceAdded(ITMResource* resource, std::int32_t index);
    void ResourceDeleted(std::int32_t index);
    void ResourceDeleting(ITMResource* resource, std::int32_t index);
    void ResourceChanged(ITMResource* resource, std::int32_t index);
    void AssignmentAdded(ITMAssignment* assignment, std::int32_t index);
    void AssignmentDeleted(std::int32_t index);
    void AssignmentDeleting(ITMAssignment* assignment, std::int32_t index);
    void AssignmentChanged(ITMAssignment* assignment, std::int32_t index);

private:
    // Reads the rows again whether or not a batch is open, keeping the focused resource.
    void ReRead();
    bool IsOfCurrentTask(const ITMAssignment* assignment) const;
    // The tasks ticking and dropping work on: the grid's selection, else the current task.
    std::vector<ITMTask*> TargetTasks() const;

    ITMResourceManager& m_resources;
    ITMAssignmentManager& m_assignments;
    Prompter& m_prompter;
    bool m_team;
    std::unique_ptr<TTMAssignmentDataSource> m_source;
    QPointer<AssignmentListView> m_view;
    TTMTaskViewController* m_grid = nullptr;
    QPointer<QWidget> m_taskView;
    // Kept by id: a deleted task is never looked at through a stale pointer.
    std::string m_currentTaskId;
    bool m_pendingRefresh = false;
    bool m_checkClicked = false;
};

} // namespace listora
