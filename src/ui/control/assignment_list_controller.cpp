/*
 * Keeps a list of resources ticked for one current task and turns clicks, keys and drops into
 * assignments. The grid's focus notice sets the current task id, ReRead hands it to the data
 * source and rebuilds the rows, and the view shows them. User input goes the other way: it changes
 * the assignment manager inside a kernel update batch, and the rows follow from the kernel's
 * notices rather than from the command itself. While a batch is open single notices are ignored,
 * and OnEndUpdate reads everything once.
 */
#include "ui/control/assignment_list_controller.h"

#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/scoped_update.h"
#include "ui/control/drag_source.h"
#include "ui/control/resource_actions.h"
#include "ui/models/assignment_data_source.h"
#include "ui/models/model_signals.h"

#include <QItemSelectionModel>
#include <QMimeData>

#include <set>

namespace listora {

namespace {

bool HasTaskIds(const QMimeData& data) {
    return data.hasFormat(QLatin1StringView(TaskGridView::kTaskIdsMimeType));
}

bool HasResourceIds(const QMimeData& data) {
    return data.hasFormat(QLatin1StringView(TTMAssignmentDataSource::kResourceIdsMimeType));
}

} // namespace

TTMAssignmentListController::TTMAssignmentListController(ModelSignals& modelSignals, Prompter& prompter, bool teamKind,
                                                         QObject* owner)
    : TTMBaseCtrl(owner), ResourceListCommands(*modelSignals.Kernel().GetResourceManager(), prompter, teamKind),
      m_resources(*modelSignals.Kernel().GetResourceManager()),
      m_assignments(*modelSignals.Kernel().GetAssignmentManager()), m_prompter(prompter), m_team(teamKind),
      m_source(std::make_unique<TTMAssignmentDataSource>(m_resources, m_assignments)) {
    SetModelSignals(&modelSignals);
    using Self = TTMAssignmentListController;
    connect(&modelSignals, &ModelSignals::resourceAdded, this, &Self::ResourceAdded);
    connect(&modelSignals, &ModelSignals::resourceDeleting, this, &Self::ResourceDeleting);
    connect(&modelSignals, &ModelSignals::resourceDeleted, this, &Self::ResourceDeleted);
    connect(&modelSignals, &ModelSignals::resourceChanged, this, &Self::ResourceChanged);
    connect(&modelSignals, &ModelSignals::assignmentAdded, this, &Self::AssignmentAdded);
    connect(&modelSignals, &ModelSignals::assignmentDeleting, this, &Self::AssignmentDeleting);
    connect(&modelSignals, &ModelSignals::assignmentDeleted, this, &Self::AssignmentDeleted);
    connect(&modelSignals, &ModelSignals::assignmentChanged, this, &Self::AssignmentChanged);
    // Fills the rows at once, before a view or a current task is set.
    m_source->Refresh();
}

TTMAssignmentListController::~TTMAssignmentListController() {
    // The view may outlive this object, so it has to let go of both the input pointer and the
    // model, which dies with m_source.
    if (m_view) {
        m_view->SetInput(nullptr);
        m_view->setModel(nullptr);
    }
    if (ModelSignals* modelSignals = GetModelSignals()) {
        // SetModelSignals drops just the connections the base class made; the resource and
        // assignment slots connected in the constructor are cut here.
        disconnect(modelSignals, nullptr, this, nullptr);
    }
    SetModelSignals(nullptr);
}

void TTMAssignmentListController::SetAssignmentView(AssignmentListView* view) {
    if (m_view) {
        m_view->SetInput(nullptr);
    }
    m_view = view;
    if (view == nullptr) {
        return;
    }
    view->setModel(m_source.get());
    view->ArrangeColumns();
    // The input comes last, so the view calls back only when its model and columns are in place.
    view->SetInput(this);
}

void TTMAssignmentListController::SetTaskGrid(TTMTaskViewController* grid, QWidget* taskView) {
    m_grid = grid;
    m_taskView = taskView;
}

ITMTask* TTMAssignmentListController::CurrentTask() const {
    if (m_currentTaskId.empty() || GetKernel() == nullptr) {
        return nullptr;
    }
    // The lookup is made anew on each call, so the result should not be kept across changes to the
    // model.
    return GetKernel()->GetTaskManager()->FindById(m_currentTaskId);
}

bool TTMAssignmentListController::IsTaskViewActive() const {
    // Without a grid the task list counts as shown, as the grid's controller counts it.
    return m_grid == nullptr || m_grid->IsTaskViewActive();
}

// --- The list

ITMResource* TTMAssignmentListController::GetFocusedResource() const {
    // A Qt view has no selection model until it is given a model, so both are checked.
    if (m_view == nullptr || m_view->selectionModel() == nullptr) {
        return nullptr;
    }
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    return current.isValid() ? m_source->ResourceAt(current.row()) : nullptr;
}

void TTMAssignmentListController::FocusResource(const ITMResource* resource) {
    if (m_view == nullptr || resource == nullptr) {
        return;
    }
    const int row = m_source->RowOfId(resource->GetId());
    if (row >= 0) {
        m_view->FocusRow(row);
    }
}

std::vector<ITMResource*> TTMAssignmentListController::GetSelectedResources() const {
    std::vector<ITMResource*> resources;
    if (m_view == nullptr || m_view->selectionModel() == nullptr) {
        return resources;
    }
    // selectedRows gives one index for each fully selected row, so a resource is not listed once
    // per column.
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows(TTMAssignmentDataSource::ColumnName)) {
        if (ITMResource* resource = m_source->ResourceAt(index.row())) {
            resources.push_back(resource);
        }
    }
    return resources;
}

void TTMAssignmentListController::RefreshList() {
    // Inside a batch the re-read is left to OnEndUpdate: assigning a resource to five tasks costs
    // one re-read instead of five. Without a kernel the rows are read at once.
    if (GetKernel() != nullptr && !GetKernel()->IsIdle()) {
        return;
    }
    ReRead();
}

void TTMAssignmentListController::ReRead() {
    const ITMResource* focused = GetFocusedResource();
    // Focus and selection are remembered as ids, because the refresh may move or drop rows. If the
    // focused resource is on row 2 and the one on row 0 goes away, its id is found again on row 1.
    std::string focusedId = focused != nullptr ? focused->GetId() : std::string();
    std::set<std::string> selectedIds;
    for (const ITMResource* resource : GetSelectedResources()) {
        selectedIds.insert(resource->GetId());
    }
    m_source->SetCurrentTaskId(m_currentTaskId);
    m_source->Refresh();
    if (m_view == nullptr || m_view->selectionModel() == nullptr) {
        return;
    }
    QItemSelectionModel& selection = *m_view->selectionModel();
    const int focusedRow = m_source->RowOfId(focusedId);
    if (focusedRow >= 0) {
        // NoUpdate moves the current index without touching the selection, which is put back
        // separately below.
        selection.setCurrentIndex(m_source->index(focusedRow, TTMAssignmentDataSource::ColumnName),
                                  QItemSelectionModel::NoUpdate);
    }
    for (const std::string& id : selectedIds) {
        const int row = m_source->RowOfId(id);
        if (row >= 0) {
            selection.select(m_source->index(row, TTMAssignmentDataSource::ColumnName),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

// --- Commands

bool TTMAssignmentListController::CanNewResource() const {
    return m_team && IsTaskViewActive();
}

// Builds on CanNewResource, so the edition and the active task view are required here as well as a
// focused row.
bool TTMAssignmentListController::CanChangeResource() const {
    return CanNewResource() && GetFocusedResource() != nullptr;
}

bool TTMAssignmentListController::CanSendToDoList() const {
    return CanNewResource() && !GetSelectedResources().empty();
}

// --- Assigning

std::vector<ITMTask*> TTMAssignmentListController::TargetTasks() const {
    std::vector<ITMTask*> tasks;
    if (m_grid != nullptr) {
        tasks = m_grid->GetSelectedTasks();
    }
    // Covers both a missing grid and an empty selection. The result is still empty when there is
    // no current task either, and callers must allow for that.
    if (tasks.empty()) {
        if (ITMTask* current = CurrentTask()) {
            tasks.push_back(current);
        }
    }
    return tasks;
}

void TTMAssignmentListController::ToggleAssignment() {
    ITMResource* resource = GetFocusedResource();
    const std::vector<ITMTask*> tasks = TargetTasks();
    if (resource == nullptr || tasks.empty()) {
        return;
    }
    const std::string resourceId = resource->GetId();
    const ITMTask* current = CurrentTask();
    // Decided once, before anything changes, so all the tasks go the same way. With tasks A and B
    // selected and A current, a resource that only A has is removed from A and B is skipped; one
    // that A lacks is assigned to both. Without a current task the answer is false, so the
    // resource is assigned.
    const bool assigned = current != nullptr && m_assignments.FindIndex(current->GetId(), resourceId) >= 0;
    // The batch stays open until the method returns, so the list is re-read once, after the last
    // task.
    ScopedUpdate batch(GetKernel());
    for (ITMTask* task : tasks) {
        if (assigned) {
            // The index is looked up for each task just before its deletion, since an earlier
            // deletion can shift the positions.
            const std::int32_t index = m_assignments.FindIndex(task->GetId(), resourceId);
            if (index >= 0) {
                m_assignments.DeleteAssignment(index);
            }
        } else {
            m_assignments.Assign(task, resource);
        }
    }
}

// The ids in the dragged data are not read: the tasks come from the grid's selection and the
// resource from the focused row. The view therefore has to focus the row under the drop before it
// calls ListDropped.
void TTMAssignmentListController::AssignDroppedTasks() {
    ITMResource* resource = GetFocusedResource();
    const std::vector<ITMTask*> tasks = TargetTasks();
    if (resource == nullptr || tasks.empty()) {
        return;
    }
    ScopedUpdate batch(GetKernel());
    for (ITMTask* task : tasks) {
        m_assignments.Assign(task, resource);
    }
}

// --- Notices

void TTMAssignmentListController::FocusedTaskChanged(ITMTask* task) {
    // Leaving the task view counts as having no task, which empties the id and with it the current
    // task.
    m_currentTaskId = task != nullptr && IsTaskViewActive() ? task->GetId() : std::string();
    m_pendingRefresh = false;
    // Calls ReRead rather than RefreshList, so that a change of focus shows even while a batch is
    // open.
    ReRead();
}

void TTMAssignmentListController::OnBeginUpdate() {
    if (m_view) {
        m_view->setUpdatesEnabled(false);
    }
}

void TTMAssignmentListController::OnEndUpdate() {
    // A refresh still owed from a deletion inside the batch is covered by the full re-read that
    // follows.
    m_pendingRefresh = false;
    ReRead();
    if (m_view) {
        // Painting resumes after the re-read, so the view goes straight from the old rows to the
        // final ones.
        m_view->setUpdatesEnabled(true);
    }
}

void TTMAssignmentListController::ResourceAdded(ITMResource*, std::int32_t) {
    RefreshList();
}

void TTMAssignmentListController::ResourceDeleted(std::int32_t) {
    RefreshList();
}

void TTMAssignmentListController::ResourceDeleting(ITMResource*, std::int32_t) {
    RefreshList();
}

void TTMAssignmentListController::ResourceChanged(ITMResource*, std::int32_t) {
    RefreshList();
}

// False when there is no current task, and also for an assignment whose task is not set yet.
bool TTMAssignmentListController::IsOfCurrentTask(const ITMAssignment* assignment) const {
    const ITMTask* task = assignment != nullptr ? assignment->GetTask() : nullptr;
    return !m_currentTaskId.empty() && task != nullptr && task->GetId() == m_currentTaskId;
}

void TTMAssignmentListController::AssignmentAdded(ITMAssignment*, std::int32_t) {
    // Its ends are set afterwards; ItemChanged tells of them.
}

void TTMAssignmentListController::AssignmentDeleting(ITMAssignment* assignment, std::int32_t) {
    // The later AssignmentDeleted notice carries only an index, so whether the deletion concerns
    // the current task has to be settled here, while the assignment can still be asked.
    m_pendingRefresh = IsOfCurrentTask(assignment);
}

void TTMAssignmentListController::AssignmentDeleted(std::int32_t) {
    if (m_pendingRefresh) {
        RefreshList();
    }
    m_pendingRefresh = false;
}

void TTMAssignmentListController::AssignmentChanged(ITMAssignment* assignment, std::int32_t) {
    if (IsOfCurrentTask(assignment)) {
        RefreshList();
    }
}

// --- Mouse, keys and dragging

void TTMAssignmentListController::ListMouseDown() {
    // A tick takes three calls in order: the press clears the flag, a click on the tick column
    // sets it, and the release toggles. A press elsewhere thus cannot leave an old click waiting.
    m_checkClicked = false;
}

void TTMAssignmentListController::ListCellClicked(int column) {
    if (column == TTMAssignmentDataSource::ColumnExists && GetFocusedResource() != nullptr) {
        m_checkClicked = true;
    }
}

void TTMAssignmentListController::ListMouseUp(bool left) {
    if (!m_checkClicked || !left) {
        return;
    }
    // Cleared before toggling, so one click toggles once even if another release follows.
    m_checkClicked = false;
    const ITMResource* focused = GetFocusedResource();
    if (focused == nullptr) {
        return;
    }
    // Toggling ends in a re-read that may move rows, so the id is kept and its row is looked up
    // afterwards.
    const std::string id = focused->GetId();
    ToggleAssignment();
    if (m_view) {
        m_view->FocusRow(m_source->RowOfId(id));
    }
}

void TTMAssignmentListController::ListToggleKey() {
    ToggleAssignment();
}

void TTMAssignmentListController::ListDoubleClicked() {
    // A double click with no focused row adds a resource; on a row it edits that one.
    if (GetFocusedResource() == nullptr) {
        AddResource();
    } else {
        ChangeFocusedResource();
    }
}

bool TTMAssignmentListController::ListAcceptsDrop(const QMimeData& data, const QObject* source) const {
    // Only the task grid's rows; until the grid is named nothing is taken.
    return m_team && HasTaskIds(data) && IsSameOrInside(source, m_taskView);
}

void TTMAssignmentListController::ListDropped(const QMimeData& data, const QObject* source) {
    // The conditions are checked again at the drop itself, so the method does not depend on the
    // view having asked first.
    if (ListAcceptsDrop(data, source)) {
        AssignDroppedTasks();
    }
}

bool TTMAssignmentListController::TaskGridAcceptsDrop(const QMimeData& data, const QObject* source) const {
    // The mirror of ListAcceptsDrop: resource ids count only when the drag began in this
    // controller's own view.
    return m_team && HasResourceIds(data) && IsSameOrInside(source, m_view);
}

void TTMAssignmentListController::DroppedOnTask(const QMimeData& data, const QObject* source, ITMTask* task) {
    if (task == nullptr || !TaskGridAcceptsDrop(data, source)) {
        return;
    }
    std::vector<ITMResource*> resources;
    for (const std::string& id : IdLines(data.data(QLatin1StringView(TTMAssignmentDataSource::kResourceIdsMimeType)))) {
        // Ids that no longer name a resource are skipped. Resolving them before the batch opens
        // means that a drop with none left causes no update at all.
        if (ITMResource* resource = m_resources.FindById(id)) {
            resources.push_back(resource);
        }
    }
    if (resources.empty()) {
        return;
    }
    ScopedUpdate batch(GetKernel());
    for (ITMResource* resource : resources) {
        m_assignments.Assign(task, resource);
    }
}

} // namespace listora
