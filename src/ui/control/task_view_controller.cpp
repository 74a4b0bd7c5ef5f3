/*
 * Keeps the task grid's focus, selection and rows in step with the task manager and carries out
 * the user's commands on them. Tasks are addressed by record, their index in the task manager,
 * while the view model maps records to visible rows, so each notice that shifts records must
 * correct the stored ones before the rows are rebuilt. A rebuild ends in AfterRefresh, which drops
 * what no longer fits, and TellFocus passes the result to the listeners. During a kernel batch
 * nothing is rebuilt: focus requests are parked, and OnEndUpdate refreshes once and then honours
 * them.
 */
#include "ui/control/task_view_controller.h"

#include "core/event_manager.h"
#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "exchange/task_clipboard_commands.h"
#include "ui/control/task_focus_listener.h"
#include "ui/models/model_signals.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_rows_text.h"

#include <QAction>

#include <algorithm>

namespace listora {

namespace {
constexpr const char* kChooseCategoryFirst = "In the beginning you necessary to choose category for insertion.";
} // namespace

// Builds bottom up: the row source first, then the view model that reads it, then the filter, and
// only then the signal connections, whose handlers use all of these. The closing Refresh reads the
// first rows.
TTMTaskViewController::TTMTaskViewController(ModelSignals& modelSignals, const Clock& clock, Prompter& prompter,
                                             bool teamEdition, QObject* owner)
    : TTMBaseCtrl(owner), m_kernel(modelSignals.Kernel()), m_tasks(*m_kernel.GetTaskManager()), m_prompter(prompter),
      m_team(teamEdition) {
    RegisterEventHandler(EventKind::FilterChanged, [this] { Refresh(); });
    SetModelSignals(&modelSignals);
    m_source = std::make_unique<TTMTaskDataSource>(m_tasks, clock);
    m_viewModel = std::make_unique<TaskGridViewModel>(*m_source, teamEdition);
    InstallFilter();
    // Every rebuild of the rows, whoever asked for it (a sort, a grouping, expanding), checks the focus.
    connect(m_viewModel.get(), &TaskGridViewModel::rowsReset, this, &TTMTaskViewController::AfterRefresh);
    ConnectModelSignals(modelSignals);
    // Each command is registered as a pair: the first function sets the action's enabled state,
    // the second runs it. The command methods test the same rule again, so a call that bypasses
    // the action still does nothing when the rule fails.
    Actions().RegisterAction(
        CommandId::TaskViewDuplicateTask, [this](QAction* action) { action->setEnabled(CanDuplicateTask()); },
        [this](QAction*) { DuplicateTask(); });
    Actions().RegisterAction(
        CommandId::TaskViewCopyTasks, [this](QAction* action) { action->setEnabled(CanCopyTasks()); },
        [this](QAction*) { CopyTasks(); });
    Actions().RegisterAction(
        CommandId::TaskViewPasteTasks, [this](QAction* action) { action->setEnabled(CanPasteTasks()); },
        [this](QAction*) { PasteTasks(); });
    Refresh();
}

TTMTaskViewController::~TTMTaskViewController() {
    // Disconnecting comes first because the notice handlers use the view model, which is destroyed
    // below.
    if (ModelSignals* modelSignals = GetModelSignals()) {
        disconnect(modelSignals, nullptr, this, nullptr);
    }
    SetModelSignals(nullptr);
    // The view model reads the source: it goes first.
    m_viewModel.reset();
    m_source.reset();
}

void TTMTaskViewController::ConnectModelSignals(ModelSignals& modelSignals) {
    using Self = TTMTaskViewController;
    // Every connection names this controller as the receiver, which lets the destructor cut them
    // all with a single disconnect.
    const ModelSignals* from = &modelSignals;
    connect(from, &ModelSignals::taskAdded, this, &Self::TaskAdded);
    connect(from, &ModelSignals::taskDeleting, this, &Self::TaskDeleting);
    connect(from, &ModelSignals::taskDeleted, this, &Self::TaskDeleted);
    connect(from, &ModelSignals::taskChanged, this, &Self::TaskChanged);
    connect(from, &ModelSignals::taskMoved, this, &Self::TaskMoved);
    connect(from, &ModelSignals::tasksCleared, this, &Self::TasksCleared);
    connect(from, &ModelSignals::categoryAdded, this, &Self::CategoryAdded);
    connect(from, &ModelSignals::categoryDeleting, this, &Self::CategoryDeleting);
    connect(from, &ModelSignals::categoryDeleted, this, &Self::CategoryDeleted);
    connect(from, &ModelSignals::categoryChanged, this, &Self::CategoryChanged);
    connect(from, &ModelSignals::categoryMoved, this, &Self::CategoryMoved);
    connect(from, &ModelSignals::categoryChildrenSorted, this, &Self::CategoryChildrenSorted);
    connect(from, &ModelSignals::categoriesMoved, this, &Self::CategoriesMoved);
    connect(from, &ModelSignals::categoryOutdented, this, &Self::CategoryOutdented);
    connect(from, &ModelSignals::resourceAdded, this, &Self::ResourceAdded);
    connect(from, &ModelSignals::resourceDeleting, this, &Self::ResourceDeleting);
    connect(from, &ModelSignals::resourceDeleted, this, &Self::ResourceDeleted);
    connect(from, &ModelSignals::resourceChanged, this, &Self::ResourceChanged);
    connect(from, &ModelSignals::assignmentAdded, this, &Self::AssignmentAdded);
    connect(from, &ModelSignals::assignmentDeleting, this, &Self::AssignmentDeleting);
    connect(from, &ModelSignals::assignmentDeleted, this, &Self::AssignmentDeleted);
    connect(from, &ModelSignals::assignmentChanged, this, &Self::AssignmentChanged);
}

// The predicate asks the filter manager for its work item at each test instead of capturing one,
// so a change of filter needs only a Refresh, not a new predicate. Without a work item every task
// passes; without a filter manager the view model gets an empty filter.
void TTMTaskViewController::InstallFilter() {
    ITMFilterManager* filters = m_kernel.GetFilterManager();
    if (filters == nullptr) {
        m_viewModel->SetFilter({});
        return;
    }
    m_viewModel->SetFilter([filters](const ITMTask* task) {
        const ITMFilterItem* filter = filters->GetWorkItem();
        bool pass = true;
        if (filter != nullptr) {
            filter->TestTask(task, pass);
        }
        return pass;
    });
}

bool TTMTaskViewController::KernelIdle() const {
    return m_kernel.IsIdle();
}

int TTMTaskViewController::RecordCount() const {
    return m_tasks.GetCount();
}

// Null and already registered listeners are ignored, so one listener is never told twice of the
// same change, and one removal is enough. The list does not own its listeners: they must be
// removed before they are destroyed.
void TTMTaskViewController::AddFocusListener(ITaskFocusListener* listener) {
    if (listener != nullptr &&
        std::find(m_focusListeners.begin(), m_focusListeners.end(), listener) == m_focusListeners.end()) {
        m_focusListeners.push_back(listener);
    }
}

void TTMTaskViewController::RemoveFocusListener(ITaskFocusListener* listener) {
    m_focusListeners.erase(std::remove(m_focusListeners.begin(), m_focusListeners.end(), listener),
                           m_focusListeners.end());
}

// --- Focus

ITMTask* TTMTaskViewController::GetFocusedTask() const {
    const int record = GetFocusedTaskIndex();
    return record >= 0 ? m_tasks.GetTask(record) : nullptr;
}

// Guards against a stored record that has outrun the task count, which then reads as no focus.
// GetFocusedTask relies on this check before it indexes the manager.
int TTMTaskViewController::GetFocusedTaskIndex() const {
    return m_focusRecord >= 0 && m_focusRecord < RecordCount() ? m_focusRecord : -1;
}

// Null is ignored and does not clear the focus. During a batch the rows are out of date, so the
// task is only remembered; the last request wins, and OnEndUpdate looks up its record once the
// indexes are final.
void TTMTaskViewController::SetFocusedTask(ITMTask* task) {
    if (task == nullptr) {
        return;
    }
    if (!KernelIdle() || m_frozen) {
        m_pendingFocusTask = task;
        return;
    }
    SetFocusedTaskIndex(m_tasks.IndexOfId(task->GetId()));
}

// Makes the record both the focus and the only selected one. The group row is reset and the record
// stored before the anchor is taken, because FocusedRow derives the anchor from them. A record out
// of range changes nothing.
void TTMTaskViewController::SetFocusedTaskIndex(int record) {
    if (record < 0 || record >= RecordCount()) {
        return;
    }
    m_focusRecord = record;
    m_focusGroupRow = -1;
    m_anchorRow = FocusedRow();
    m_selection.SelectOnly(record);
    Q_EMIT m_signals.selectionChanged();
    TellFocus();
}

// A focused record is looked up in the view model at each call, as sorting, grouping or filtering
// can give it another row: record 7 may stand in row 0. A focused group has no record, so its row
// number itself is stored and only checked against the row count.
int TTMTaskViewController::FocusedRow() const {
    if (m_focusRecord >= 0) {
        return m_viewModel->RowOfRecord(m_focusRecord);
    }
    return m_focusGroupRow >= 0 && m_focusGroupRow < m_viewModel->RowCount() ? m_focusGroupRow : -1;
}

void TTMTaskViewController::FocusRow(int row) {
    if (row < 0 || row >= m_viewModel->RowCount()) {
        return;
    }
    // A group row and a task record exclude each other: setting one resets the other to -1.
    // FocusedRow tests the record first, so a leftover record would hide the group row.
    if (m_viewModel->IsGroupRow(row)) {
        m_focusRecord = -1;
        m_focusGroupRow = row;
    } else {
        m_focusRecord = m_viewModel->RecordOfRow(row);
        m_focusGroupRow = -1;
    }
    TellFocus();
}

void TTMTaskViewController::FocusRowByUser(int row, bool toggle, bool extend) {
    if (row < 0 || row >= m_viewModel->RowCount()) {
        return;
    }
    // An anchor that is unset or beyond the last row falls back to the clicked row, which makes
    // the range a single row.
    const int anchor = m_anchorRow >= 0 && m_anchorRow < m_viewModel->RowCount() ? m_anchorRow : row;
    if (extend) {
        if (!toggle) {
            m_selection.Clear();
        }
        // The range runs in both directions from the anchor. With the anchor at row 4, extending
        // to row 2 selects rows 2 to 4; extending next to row 6 without toggle clears these and
        // selects 4 to 6.
        const int first = std::min(anchor, row);
        const int last = std::max(anchor, row);
        for (int r = first; r <= last; ++r) {
            m_selection.Add(m_viewModel->RecordOfRow(r));
        }
    } else {
        const int record = m_viewModel->RecordOfRow(row);
        if (toggle) {
            m_selection.Toggle(record);
        } else {
            m_selection.Clear();
            m_selection.Add(record);
        }
        // Only a click without extend moves the anchor, so that successive extended clicks keep
        // growing or shrinking the same range.
        m_anchorRow = row;
    }
    FocusRow(row);
    Q_EMIT m_signals.selectionChanged();
}

void TTMTaskViewController::ClearFocusAndSelection() {
    m_focusRecord = -1;
    m_focusGroupRow = -1;
    m_anchorRow = -1;
    m_selection.Clear();
    Q_EMIT m_signals.selectionChanged();
    TellFocus();
}

// Walks the view model's rows, not the manager's records, so a task without a row is left out.
// Focus and anchor stay where they are.
void TTMTaskViewController::SelectAll() {
    m_selection.Clear();
    for (int row = 0; row < m_viewModel->RowCount(); ++row) {
        m_selection.Add(m_viewModel->RecordOfRow(row));
    }
    Q_EMIT m_signals.selectionChanged();
}

void TTMTaskViewController::FocusRowPosition(int row) {
    const int count = m_viewModel->RowCount();
    if (count == 0) {
        ClearFocusAndSelection();
        return;
    }
    // A position past the end moves to the last row. After deleting the last of five rows, row 4
    // is asked for with four rows left, and row 3 gets the focus.
    row = std::clamp(row, 0, count - 1);
    FocusRow(row);
    m_anchorRow = row;
    m_selection.Clear();
    m_selection.Add(m_viewModel->RecordOfRow(row));
    Q_EMIT m_signals.selectionChanged();
}

// The focusChanged signal goes out on every call, but the listeners hear only of a different task,
// so moving between two group rows does not reach them. The m_toldOnce flag lets the very first
// call through even with no task focused, which otherwise would look unchanged.
void TTMTaskViewController::TellFocus() {
    ITMTask* task = GetFocusedTask();
    Q_EMIT m_signals.focusChanged();
    if (m_toldOnce && task == m_toldTask) {
        return;
    }
    m_toldOnce = true;
    m_toldTask = task;
    // A listener may add or remove listeners: walk a copy.
    const std::vector<ITaskFocusListener*> listeners = m_focusListeners;
    for (ITaskFocusListener* listener : listeners) {
        listener->FocusedTaskChanged(task);
    }
}

// --- Reading the grid

bool TTMTaskViewController::IsTaskViewActive() const {
    // With no function set the task list counts as active, so the commands are not blocked by a
    // missing neighbour.
    return !m_taskViewActive || m_taskViewActive();
}

void TTMTaskViewController::Refresh() {
    // Inside a batch (its queued events included, which the kernel delivers before the batch's end) the
    // batch's end reads the rows once.
    if (!KernelIdle() || m_frozen) {
        return;
    }
    m_viewModel->Rebuild();
}

void TTMTaskViewController::AfterRefresh() {
    const int count = RecordCount();
    const std::size_t before = static_cast<std::size_t>(m_selection.Count());
    // The range test stands before RecordPasses so that a record beyond the current count is never
    // handed to the view model. The selection can only shrink here, which is why comparing the
    // counts is enough to detect a change.
    m_selection.Keep([this, count](int record) { return record < count && m_viewModel->RecordPasses(record); });
    if (m_focusRecord >= count || (m_focusRecord >= 0 && !m_viewModel->RecordPasses(m_focusRecord))) {
        m_focusRecord = -1;
    }
    if (m_focusGroupRow >= 0 &&
        !(m_focusGroupRow < m_viewModel->RowCount() && m_viewModel->IsGroupRow(m_focusGroupRow))) {
        m_focusGroupRow = -1;
    }
    if (before != static_cast<std::size_t>(m_selection.Count())) {
        Q_EMIT m_signals.selectionChanged();
    }
    TellFocus();
}

// The focused record is appended last, and only if the selection lacks it, so no record is
// returned twice. With records 2 and 5 selected and 3 focused the result is 2, 5, 3.
std::vector<int> TTMTaskViewController::SelectionRecords(bool includeFocused) const {
    std::vector<int> records;
    const int count = RecordCount();
    for (const int record : m_selection.Records()) {
        if (record < count) {
            records.push_back(record);
        }
    }
    const int focused = GetFocusedTask() != nullptr ? GetFocusedTaskIndex() : -1;
    if (includeFocused && focused >= 0 && !m_selection.Contains(focused)) {
        records.push_back(focused);
    }
    return records;
}

void TTMTaskViewController::CollectSelection(bool includeFocused) {
    CollectRecords(SelectionRecords(includeFocused));
}

// Replaces the list behind SelectedCount and SelectedTask. It is a snapshot: later changes of the
// selection do not reach it until the next collection.
void TTMTaskViewController::CollectRecords(const std::vector<int>& records) {
    m_collected.clear();
    for (const int record : records) {
        m_collected.push_back(m_tasks.GetTask(record));
    }
}

ITMTask* TTMTaskViewController::SelectedTask(int index) const {
    return index >= 0 && index < SelectedCount() ? m_collected[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<std::string> TTMTaskViewController::GetSelectedTaskIds() {
    CollectSelection(false);
    std::vector<std::string> ids;
    ids.reserve(m_collected.size());
    for (ITMTask* task : m_collected) {
        ids.push_back(task->GetId());
    }
    return ids;
}

std::vector<ITMTask*> TTMTaskViewController::GetSelectedTasks() {
    CollectSelection(false);
    return m_collected;
}

// Unlike GetSelectedTasks this builds its own list and leaves m_collected untouched, so a query
// does not disturb what a command has collected.
std::vector<ITMTask*> TTMTaskViewController::SelectedTasks() const {
    std::vector<ITMTask*> tasks;
    const int count = RecordCount();
    for (const int record : m_selection.Records()) {
        if (record < count) {
            tasks.push_back(m_tasks.GetTask(record));
        }
    }
    return tasks;
}

bool TTMTaskViewController::IsTaskVisible(const ITMTask* task) const {
    if (task == nullptr) {
        return false;
    }
    const int record = m_tasks.IndexOfId(task->GetId());
    return record >= 0 && m_viewModel->RecordPasses(record);
}

// The focus lands on the last given task that has a row. Tasks without one, such as those filtered
// out, are neither selected nor focused; if none has a row the focus stays where it was.
void TTMTaskViewController::SelectTasks(const std::vector<ITMTask*>& tasks, bool keepSelection) {
    if (!keepSelection) {
        m_selection.Clear();
    }
    for (ITMTask* task : tasks) {
        if (task == nullptr) {
            continue;
        }
        const int record = m_tasks.IndexOfId(task->GetId());
        if (record >= 0 && m_viewModel->RowOfRecord(record) >= 0) {
            m_focusRecord = record;
            m_focusGroupRow = -1;
            m_selection.Add(record);
        }
    }
    m_anchorRow = FocusedRow();
    Q_EMIT m_signals.selectionChanged();
    TellFocus();
}

// --- Commands

bool TTMTaskViewController::CanNewTask() const {
    return m_editor != nullptr && IsTaskViewActive();
}

void TTMTaskViewController::NewTask() {
    if (CanNewTask()) {
        m_editor->NewTask();
    }
}

bool TTMTaskViewController::CanEditTask() const {
    return m_editor != nullptr && GetFocusedTask() != nullptr && IsTaskViewActive();
}

// Looser than CanEditTask: with no task focused, for example on a group row, it opens the editor
// for a new task.
void TTMTaskViewController::EditTask() {
    if (m_editor == nullptr || !IsTaskViewActive()) {
        return;
    }
    if (ITMTask* task = GetFocusedTask()) {
        m_editor->EditTask(task);
    } else {
        m_editor->NewTask();
    }
}

bool TTMTaskViewController::CanDeleteTasks() const {
    return IsTaskViewActive() && ((GetFocusedTask() != nullptr && m_editor != nullptr) || HasSelection());
}

void TTMTaskViewController::DeleteTasks() {
    if (!CanDeleteTasks()) {
        return;
    }
    ScopedUpdate<ITMKernel> batch(m_kernel);
    if (m_selection.Count() > 1) {
        // Several tasks are passed by id because each deletion shifts the records behind it: once
        // record 2 is gone, the former record 5 is record 4.
        m_tasks.DeleteTasks(GetSelectedTaskIds());
        return;
    }
    // With at most one task selected the focused task is the one deleted; the selected one serves
    // only when no task is focused.
    int record = GetFocusedTaskIndex();
    if (record < 0 && m_selection.Count() == 1) {
        record = m_selection.Records().front();
    }
    if (record >= 0) {
        m_tasks.DeleteTask(record, true);
    }
}

// Moving makes sense only in the manual order, so any sorting forbids it. Both the row and its
// neighbour must be task rows of the same group level, which stops a task at the edge of its group
// instead of carrying it past a group row.
bool TTMTaskViewController::CanMoveTask(int direction) const {
    if (!IsTaskViewActive() || m_viewModel->IsSorted() || GetFocusedTask() == nullptr) {
        return false;
    }
    const int row = FocusedRow();
    const int neighbour = row + direction;
    if (row < 0 || neighbour < 0 || neighbour >= m_viewModel->RowCount()) {
        return false;
    }
    return !m_viewModel->IsGroupRow(row) && !m_viewModel->IsGroupRow(neighbour) &&
           m_viewModel->GroupLevel(row) == m_viewModel->GroupLevel(neighbour);
}

void TTMTaskViewController::MoveTask(int direction) {
    if (!CanMoveTask(direction)) {
        return;
    }
    const int from = GetFocusedTaskIndex();
    // The target is the record shown in the neighbouring row, which need not be the next index. If
    // a filter hides records 5 and 6, moving record 4 down asks for a move from 4 to 7.
    const int to = m_viewModel->RecordOfRow(FocusedRow() + direction);
    ScopedUpdate<ITMKernel> batch(m_kernel);
    // The notice of the move carries the focus and the selection along with the task.
    if (m_tasks.MoveTask(from, to)) {
        m_focusRecord = to;
        m_selection.Remove(from);
        m_selection.Add(to);
    }
}

bool TTMTaskViewController::CanChangePriority(bool up) const {
    const ITMTask* task = GetFocusedTask();
    if (task == nullptr || !IsTaskViewActive()) {
        return false;
    }
    // The bounds are strict, so a task already at tpUrgent cannot go up, nor one at tpLowest down.
    return up ? task->GetPriority() < tpUrgent : task->GetPriority() > tpLowest;
}

void TTMTaskViewController::ChangePriority(bool up) {
    if (!CanChangePriority(up)) {
        return;
    }
    ITMTask* task = GetFocusedTask();
    if (up) {
        task->IncPriority();
    } else {
        task->DecPriority();
    }
    // Told through the manager as every change is; the notice refreshes and refocuses the task.
    m_tasks.NotifyTaskChanged(task);
}

void TTMTaskViewController::ClearSorting() {
    m_viewModel->ClearSorting();
}

bool TTMTaskViewController::CanSetDueDate() const {
    return IsTaskViewActive() && HasSelection();
}

// A day of zero or less counts as no date and leaves the tasks unchanged.
void TTMTaskViewController::SetDueDateOfSelected(DateTime day) {
    if (day <= 0 || !CanSetDueDate()) {
        return;
    }
    const std::vector<ITMTask*> tasks = GetSelectedTasks();
    if (!tasks.empty()) {
        m_tasks.ShiftDueDates(tasks, day);
    }
}

bool TTMTaskViewController::CanDuplicateTask() const {
    return IsTaskViewActive() && GetFocusedTask() != nullptr;
}

void TTMTaskViewController::DuplicateTask() {
    if (!CanDuplicateTask()) {
        return;
    }
    ITMTask* original = GetFocusedTask();
    m_tasks.DuplicateTask(original);
    // The notice of an added task focuses the new one through TaskAdded, so the focus is handed
    // back to the original here.
    SetFocusedTask(original);
}

bool TTMTaskViewController::CanCopyTasks() const {
    return IsTaskViewActive() && HasSelection() && !(m_noteEditorFocused && m_noteEditorFocused());
}

void TTMTaskViewController::CopyTasks() {
    if (!CanCopyTasks() || !m_kernel.IsOpen()) {
        return;
    }
    // A selection is needed to enable the command, yet the focused task is copied along even when
    // it is not part of it. Tasks and text lines are both built from this one list, which keeps
    // them in the same order.
    const std::vector<int> records = SelectionRecords(true);
    CollectRecords(records);
    // Beside the tasks, their lines as the grid shows them, for a paste into a mail or a spreadsheet.
    m_kernel.CopyTasksToClipboard(m_collected, TaskLinesText(VisibleRowTexts(*m_viewModel, records)));
}

bool TTMTaskViewController::CanPasteTasks() const {
    return IsTaskViewActive() && GetKernel() != nullptr && m_kernel.CanPasteTasks() &&
           !(m_noteEditorFocused && m_noteEditorFocused());
}

void TTMTaskViewController::PasteTasks() {
    if (!CanPasteTasks() || !m_kernel.IsOpen()) {
        return;
    }
    ITMCategory* category = m_categories != nullptr ? m_categories->FocusedCategory() : nullptr;
    // Pasted tasks need a category to go into, so without a focused one the user is told and the
    // clipboard is left unread.
    if (category == nullptr) {
        m_prompter.ShowInformation(kChooseCategoryFirst);
        return;
    }
    std::vector<ITMTask*> pasted;
    m_kernel.PasteTasksFromClipboard(category, pasted);
    SelectTasks(pasted, false);
}

bool TTMTaskViewController::CanSendToResources() const {
    return m_team && m_send && IsTaskViewActive() && HasSelection();
}

void TTMTaskViewController::SendToResources() {
    if (CanSendToResources()) {
        m_send(GetSelectedTasks());
    }
}

void TTMTaskViewController::ToggleDone() {
    const int record = GetFocusedTaskIndex();
    if (record >= 0) {
        m_tasks.ToggleDone(record);
    }
}

void TTMTaskViewController::ExpandAll() {
    m_viewModel->ExpandAll();
}

void TTMTaskViewController::CollapseAll() {
    m_viewModel->CollapseAll();
}

void TTMTaskViewController::SetAlwaysExpand(bool always) {
    m_viewModel->SetAlwaysExpand(always);
}

bool TTMTaskViewController::AlwaysExpand() const {
    return m_viewModel->AlwaysExpand();
}

// The note option belongs to the row source and the rest to the view model; both are set before
// the single Refresh that re-reads the rows.
void TTMTaskViewController::ApplyTextOptions(const TaskGridTextOptions& options) {
    m_source->SetNoteAsPlainText(options.noteAsPlainText);
    m_viewModel->SetTextOptions(options);
    Refresh();
}

// --- Kernel update batches

void TTMTaskViewController::OnBeginUpdate() {
    // The hook runs before the freeze and before the pending targets are reset, so a focus request
    // it causes does not outlive it into the batch.
    if (m_beforeUpdate) {
        m_beforeUpdate();
    }
    m_frozen = true;
    m_viewModel->SetRowsHeld(true);
    m_pendingFocusTask = nullptr;
    m_pendingFocusRow = -1;
    Q_EMIT m_signals.frozenChanged(true);
}

void TTMTaskViewController::OnEndUpdate() {
    // The flag must fall first, since Refresh returns at once while it is set. The focus is
    // restored only after the rows are read, because its row numbers refer to the new rows.
    m_frozen = false;
    m_viewModel->SetRowsHeld(false);
    Refresh();
    // A task asked for by name beats a row left by a deletion, and only one of the two is used.
    // Each target is cleared before it is acted on, as focusing calls listeners that may start
    // another batch.
    if (m_pendingFocusTask != nullptr) {
        ITMTask* task = m_pendingFocusTask;
        m_pendingFocusTask = nullptr;
        m_pendingFocusRow = -1;
        m_selection.Clear();
        SetFocusedTaskIndex(m_tasks.IndexOfId(task->GetId()));
    } else if (m_pendingFocusRow >= 0) {
        const int row = m_pendingFocusRow;
        m_pendingFocusRow = -1;
        FocusRowPosition(row);
    }
    // Comes after the pending targets, so a focus they have set is kept: FocusFirstTask leaves a
    // visible focus alone.
    if (m_focusFirstTask) {
        FocusFirstTask();
    }
    // Sent last, so that receivers find the rows, focus and selection already settled.
    Q_EMIT m_signals.frozenChanged(false);
}

void TTMTaskViewController::OnAfterLoad(Stream*, bool) {
    // A load runs inside a batch: its end, with the rows read, focuses.
    m_focusFirstTask = true;
    if (KernelIdle()) {
        FocusFirstTask();
    }
}

void TTMTaskViewController::FocusFirstTask() {
    m_focusFirstTask = false;
    if (FocusedRow() >= 0) {
        return;
    }
    for (int row = 0; row < m_viewModel->RowCount(); ++row) {
        if (m_viewModel->RecordOfRow(row) >= 0) {
            FocusRowPosition(row);
            return;
        }
    }
    // Every group closed: the first group row, which the arrow keys open.
    FocusRow(0);
}

// --- Task notices

void TTMTaskViewController::TaskAdded(ITMTask* task, std::int32_t index) {
    // Records at or behind the new index move up by one. Inserting at 3 turns a focused record 3
    // into 4 and leaves 2 alone; -1 is below any index and stays unfocused. The rows are rebuilt
    // before the new task is focused, since the anchor needs its row.
    m_selection.Inserted(index);
    if (m_focusRecord >= index) {
        ++m_focusRecord;
    }
    Refresh();
    SetFocusedTask(task);
}

void TTMTaskViewController::TaskDeleting(ITMTask*, std::int32_t) {}

void TTMTaskViewController::TaskDeleted(std::int32_t index) {
    // The row position of the focus is what stays: the task after the deleted one takes its place.
    int row = FocusedRow();
    // The focus is dropped if its own task went and moves down if it stood behind: with record 5
    // focused, deleting record 2 leaves it at 4.
    if (m_focusRecord == index) {
        m_focusRecord = -1;
    } else if (m_focusRecord > index) {
        --m_focusRecord;
    }
    m_selection.Removed(index);
    // With no focused row, the row that the deleted record held is used. This works because the
    // view model has not been rebuilt yet.
    if (row < 0) {
        row = m_viewModel->RowOfRecord(index);
    }
    if (!KernelIdle() || m_frozen) {
        // Across several deletions in a batch a smaller row replaces the remembered one: rows 6
        // and then 4 leave 4 as the position OnEndUpdate focuses.
        if (m_pendingFocusRow < 0 || row < m_pendingFocusRow) {
            m_pendingFocusRow = row;
        }
        return;
    }
    Refresh();
    if (row >= 0) {
        FocusRowPosition(row);
    }
}

void TTMTaskViewController::TaskChanged(ITMTask* task, std::int32_t index) {
    // Outside a batch only that task's row moves; inside one the batch's end re-reads everything.
    if (KernelIdle() && !m_frozen && index >= 0 && index < RecordCount()) {
        m_viewModel->RecordChanged(index);
    } else {
        Refresh();
    }
    // A change reported outside a batch makes the task the focus and the only selected one; inside
    // a batch the last changed task becomes the pending focus.
    SetFocusedTask(task);
}

void TTMTaskViewController::TaskMoved(std::int32_t fromIndex, std::int32_t toIndex) {
    // Treats the move as two tasks trading places, not as a shift of those between. For a move
    // from 2 to 5 a focus on 2 goes to 5, one on 5 goes to 2, and one on 3 stays.
    m_selection.Exchanged(fromIndex, toIndex);
    if (m_focusRecord == fromIndex) {
        m_focusRecord = toIndex;
    } else if (m_focusRecord == toIndex) {
        m_focusRecord = fromIndex;
    }
    Refresh();
}

void TTMTaskViewController::TasksCleared() {
    m_selection.Clear();
    m_focusRecord = -1;
    m_focusGroupRow = -1;
    m_pendingFocusTask = nullptr;
    m_pendingFocusRow = -1;
    Refresh();
    // Called directly because Refresh does nothing inside a batch, and the listeners must let go
    // of the cleared task without waiting for the batch's end.
    TellFocus();
}

// --- Category notices: changes that rename or reorder categories change what the grid shows.

void TTMTaskViewController::CategoryAdded(ITMCategory*, std::int32_t) {}
void TTMTaskViewController::CategoryDeleted(std::int32_t) {}
void TTMTaskViewController::CategoryDeleting(ITMCategory*, std::int32_t) {}
void TTMTaskViewController::CategoryChanged(ITMCategory*, std::int32_t) {
    Refresh();
}
void TTMTaskViewController::CategoryMoved(ITMCategory*, std::int32_t, std::int32_t) {
    Refresh();
}
void TTMTaskViewController::CategoryChildrenSorted(ITMCategory*) {
    Refresh();
}
void TTMTaskViewController::CategoriesMoved(const std::vector<std::string>&) {
    Refresh();
}
void TTMTaskViewController::CategoryOutdented(ITMCategory*) {
    Refresh();
}

// --- Resource and assignment notices: the Resources and Department texts are rebuilt when next read.

void TTMTaskViewController::ResourceAdded(ITMResource*, std::int32_t) {
    Refresh();
}
void TTMTaskViewController::ResourceDeleted(std::int32_t) {
    Refresh();
}
// The tasks are marked while the resource is still there to find them by; ResourceDeleted gets
// only an index. The marks must precede the Refresh, so that the rows read rebuilt texts.
void TTMTaskViewController::ResourceDeleting(ITMResource* resource, std::int32_t) {
    if (ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager()) {
        assignments->MarkTasksOfResourceDirty(resource);
    }
    Refresh();
}
void TTMTaskViewController::ResourceChanged(ITMResource* resource, std::int32_t index) {
    // A changed resource outdates the same cached texts as one being deleted, so the same marking
    // and refresh serve both.
    ResourceDeleting(resource, index);
}
void TTMTaskViewController::AssignmentAdded(ITMAssignment*, std::int32_t) {}
void TTMTaskViewController::AssignmentDeleted(std::int32_t) {
    Refresh();
}
// Marks the task while the assignment can still name it, since AssignmentDeleted receives just an
// index. It does not refresh: the notice after the deletion does, or AssignmentChanged after
// calling this.
void TTMTaskViewController::AssignmentDeleting(ITMAssignment* assignment, std::int32_t) {
    if (assignment != nullptr && assignment->GetTask() != nullptr) {
        assignment->GetTask()->SetAssignmentCacheDirty(true);
    }
}
void TTMTaskViewController::AssignmentChanged(ITMAssignment* assignment, std::int32_t index) {
    AssignmentDeleting(assignment, index);
    Refresh();
}

} // namespace listora
