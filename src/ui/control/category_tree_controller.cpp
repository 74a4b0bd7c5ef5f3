/*
 * Connects a category tree view to its model, the category manager and the signals that report
 * changes in categories and tasks. Category notices become small changes of the model, while task
 * notices lead to RefreshCounts, which works at once in an idle kernel and is otherwise put off
 * until OnEndUpdate. A new kernel, manager, tree or flat mode, and a loaded database, go through
 * RebuildTree instead, which brings back the focus and the stored expansion. The presence of a
 * picker edit decides whether activating a row picks the category or changes the filter.
 */
#include "ui/control/category_tree_controller.h"

#include "core/event_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_struct.h"
#include "ui/control/drag_source.h"
#include "ui/models/category_tree_model.h"
#include "ui/models/model_signals.h"

#include <QGuiApplication>
#include <QMimeData>

namespace listora {

TTMCategoryTreeController::TTMCategoryTreeController(Prompter& prompter, QObject* owner)
    : TTMBaseCtrl(owner), m_prompter(prompter), m_model(std::make_unique<CategoryTreeModel>()) {
    // The model asks back through this callback whether a row is filtered. A picker answers no for
    // every category, so the filter does not mark rows in a drop-down.
    m_model->SetFilteredTest([this](const std::string& id) { return !IsPicker() && IsFiltered(id); });
    RegisterEventHandler(EventKind::FilterChanged, [this] { m_model->RefreshFilteredLook(); });
    Actions().RegisterAction(
        CommandId::CategoryTreeSetFilterByParentOnly,
        [this](QAction* action) { action->setEnabled(CanSetFilterByParentOnly()); },
        [this](QAction*) {
            // The rule is tested again on execution, because the state may have changed since the
            // action was last enabled.
            if (CanSetFilterByParentOnly()) {
                SetFilterByCategory(true, false);
            }
        });
}

TTMCategoryTreeController::~TTMCategoryTreeController() {
    // The tree is not owned and may be gone already, which the QPointer shows as null. A living
    // tree has to let go of this controller and its model, since both end here.
    if (m_tree) {
        m_tree->SetInput(nullptr);
        m_tree->setModel(nullptr);
        m_tree = nullptr;
    }
    // The model signals outlive their controllers: leave them.
    m_categoryManager = nullptr;
    // The manager is null by now, so the ConnectNotices call inside drops the connections and
    // makes no new ones, whatever signals are passed.
    SetModelSignals(nullptr);
}

void TTMCategoryTreeController::KernelChanged() {
    RebuildTree();
}

void TTMCategoryTreeController::SetModelSignals(ModelSignals* modelSignals) {
    // The base class has to store the pointer first: ConnectNotices reads it back through
    // GetModelSignals.
    TTMBaseCtrl::SetModelSignals(modelSignals);
    ConnectNotices();
}

void TTMCategoryTreeController::ConnectNotices() {
    // Old connections go before new ones are made. Otherwise a second call would have each notice
    // handled twice, and a replaced signals object would still be heard.
    for (const QMetaObject::Connection& connection : m_notices) {
        disconnect(connection);
    }
    m_notices.clear();
    const ModelSignals* from = GetModelSignals();
    if (from == nullptr || m_categoryManager == nullptr) {
        return;
    }
    using Self = TTMCategoryTreeController;
    m_notices = {
        connect(from, &ModelSignals::categoryAdded, this, &Self::CategoryAdded),
        connect(from, &ModelSignals::categoryDeleting, this, &Self::CategoryDeleting),
        connect(from, &ModelSignals::categoryDeleted, this, &Self::CategoryDeleted),
        connect(from, &ModelSignals::categoryChanged, this, &Self::CategoryChanged),
        connect(from, &ModelSignals::categoryMoved, this, &Self::CategoryMoved),
        connect(from, &ModelSignals::categoryChildrenSorted, this, &Self::CategoryChildrenSorted),
        connect(from, &ModelSignals::categoriesMoved, this, &Self::CategoriesMoved),
        connect(from, &ModelSignals::categoryOutdented, this, &Self::CategoryOutdented),
        connect(from, &ModelSignals::taskAdded, this, &Self::TaskAdded),
        connect(from, &ModelSignals::taskDeleting, this, &Self::TaskDeleting),
        connect(from, &ModelSignals::taskDeleted, this, &Self::TaskDeleted),
        connect(from, &ModelSignals::taskChanged, this, &Self::TaskChanged),
        connect(from, &ModelSignals::taskMoved, this, &Self::TaskMoved),
        connect(from, &ModelSignals::tasksCleared, this, &Self::TasksCleared),
    };
}

// The manager is stored before the two calls because both read it. Null is allowed: the notices
// are disconnected and the model is rebuilt without a manager.
void TTMCategoryTreeController::SetCategoryManager(ITMCategoryManager* manager) {
    m_categoryManager = manager;
    ConnectNotices();
    RebuildTree();
}

void TTMCategoryTreeController::SetTreeList(CategoryTreeView* tree) {
    // The former tree is released first, so that two views do not end up with this controller as
    // their input.
    if (m_tree) {
        m_tree->SetInput(nullptr);
        m_tree->setModel(nullptr);
    }
    m_tree = tree;
    if (m_tree) {
        m_model->SetShowCounts(!IsPicker());
        m_tree->setModel(m_model.get());
        m_tree->SetInput(this);
        m_tree->setHeaderHidden(IsPicker());
        m_tree->ArrangeColumns();
        ApplyFlatMode();
    }
    // Runs without a tree too: the model is then rebuilt all the same, and just the expansion and
    // focus steps are skipped.
    RebuildTree();
}

void TTMCategoryTreeController::SetFlatMode(bool flat) {
    m_flatMode = flat;
    ApplyFlatMode();
    RebuildTree();
}

void TTMCategoryTreeController::ApplyFlatMode() {
    m_model->SetDragEnabled(!m_flatMode);
    if (m_tree) {
        // Lines and expanders only where there is a hierarchy; a flat tree starts no drags.
        m_tree->setRootIsDecorated(!m_flatMode);
        m_tree->setDragEnabled(!m_flatMode);
    }
}

void TTMCategoryTreeController::SetTaskGrid(TaskGridQuery* query, QWidget* taskView) {
    m_taskGrid = query;
    m_taskView = taskView;
}

// IsPicker depends on this pointer, so it is set before the counts and the header are adjusted.
// ViewKey changes with it, but the tree is not rebuilt here: the expansion flags of the new key
// take effect at the next RebuildTree.
void TTMCategoryTreeController::SetPickerEdit(QWidget* edit) {
    m_pickerEdit = edit;
    m_model->SetShowCounts(!IsPicker());
    if (m_tree) {
        m_tree->setHeaderHidden(IsPicker());
        m_tree->ArrangeColumns();
    }
}

// Having no kernel counts as idle. Counts are then refreshed directly instead of waiting for the
// end of a batch.
bool TTMCategoryTreeController::KernelIdle() const {
    return GetKernel() == nullptr || GetKernel()->IsIdle();
}

bool TTMCategoryTreeController::DatabaseOpen() const {
    return GetKernel() != nullptr && GetKernel()->IsOpen();
}

// Reached through the category manager rather than the controller's own kernel, so the tasks
// belong to the same kernel as the categories on show.
ITMTaskManager* TTMCategoryTreeController::TaskManager() const {
    return m_categoryManager != nullptr ? m_categoryManager->GetKernel().GetTaskManager() : nullptr;
}

// The current cell may lie in another column, so the lookup goes through column 0 of its row.
ITMCategory* TTMCategoryTreeController::GetFocusedCategory() const {
    return m_tree ? m_model->CategoryAt(m_tree->currentIndex().siblingAtColumn(0)) : nullptr;
}

void TTMCategoryTreeController::FocusCategory(const ITMCategory* category) {
    if (!m_tree || category == nullptr) {
        return;
    }
    // A category without a row, such as a deeper one in a flat tree, leaves the focus where it is.
    const QModelIndex index = m_model->IndexOf(category->GetId());
    if (index.isValid()) {
        m_tree->scrollTo(index);
        m_tree->setCurrentIndex(index);
    }
}

void TTMCategoryTreeController::RebuildTree() {
    const ITMCategory* focused = GetFocusedCategory();
    // The id is copied before the rebuild, since a model index from before it cannot be relied on
    // afterwards.
    const std::string focusedId = focused != nullptr ? focused->GetId() : std::string();
    m_model->Rebuild(m_categoryManager, m_flatMode);
    // A rebuild in the middle of a batch replaces the refresh that was put off, so OnEndUpdate
    // does not repeat it unless a later notice asks again.
    m_countsPending = false;
    ApplyExpansion();
    if (!m_tree) {
        return;
    }
    // The focus stays where it was; a fresh tree starts on its first category, so its commands are ready.
    const QModelIndex again = m_model->IndexOf(focusedId);
    // When the focused category has gone, the first row is taken. In an empty model that index is
    // invalid too, and no focus is set.
    const QModelIndex target = again.isValid() ? again : m_model->index(0, 0);
    if (target.isValid()) {
        m_tree->setCurrentIndex(target);
    }
}

// The flag is read by ViewKey, so one category can be open in the main tree (0) and closed in an
// editor's drop-down (1).
void TTMCategoryTreeController::ApplyExpansion() {
    if (!m_tree || m_categoryManager == nullptr) {
        return;
    }
    for (const QModelIndex& row : m_model->AllRows()) {
        if (const ITMCategory* category = m_model->CategoryAt(row)) {
            m_tree->setExpanded(row, category->GetExpanded(ViewKey()));
        }
    }
}

// During a batch a notice just sets the mark. If 50 tasks are added in one batch, the mark is set
// 50 times and OnEndUpdate refreshes the counts once.
void TTMCategoryTreeController::RefreshCounts() {
    if (KernelIdle()) {
        m_model->RefreshCounts();
        m_countsPending = false;
    } else {
        m_countsPending = true;
    }
}

// Copies the expansion from the view into the categories before they are written, which is where
// ApplyExpansion finds it after loading.
void TTMCategoryTreeController::OnBeforeSave(Stream*) {
    // A flat tree shows no expansion: the flags stored for the hierarchy stay as they are.
    if (!m_tree || m_flatMode) {
        return;
    }
    for (const QModelIndex& row : m_model->AllRows()) {
        if (ITMCategory* category = m_model->CategoryAt(row)) {
            category->SetExpanded(ViewKey(), m_tree->isExpanded(row));
        }
    }
}

void TTMCategoryTreeController::OnAfterLoad(Stream*, bool) {
    RebuildTree();
}

// Drops a mark left from before and stops painting, so the changes of the batch do not flicker one
// by one.
void TTMCategoryTreeController::OnBeginUpdate() {
    m_countsPending = false;
    if (m_tree) {
        m_tree->setUpdatesEnabled(false);
    }
}

void TTMCategoryTreeController::OnEndUpdate() {
    if (m_tree) {
        m_tree->setUpdatesEnabled(true);
    }
    // RefreshCounts tests the kernel again: if it is still busy, the mark stays set and the counts
    // wait further.
    if (m_countsPending) {
        RefreshCounts();
    }
}

void TTMCategoryTreeController::TaskAdded(ITMTask*, std::int32_t) {
    RefreshCounts();
}

void TTMCategoryTreeController::TaskDeleted(std::int32_t) {
    RefreshCounts();
}

// The task still exists at this point; the counts are refreshed in TaskDeleted, after it has gone.
void TTMCategoryTreeController::TaskDeleting(ITMTask*, std::int32_t) {}

void TTMCategoryTreeController::TaskChanged(ITMTask*, std::int32_t) {
    RefreshCounts();
}

void TTMCategoryTreeController::TaskMoved(std::int32_t, std::int32_t) {}

void TTMCategoryTreeController::TasksCleared() {
    RefreshCounts();
}

void TTMCategoryTreeController::CategoryAdded(ITMCategory* category, std::int32_t) {
    if (category != nullptr) {
        m_model->CategoryAdded(*category);
    }
}

// Nothing is left to do: CategoryDeleting took the row out while the category could still be
// handed to the model.
void TTMCategoryTreeController::CategoryDeleted(std::int32_t) {}

void TTMCategoryTreeController::CategoryDeleting(ITMCategory* category, std::int32_t) {
    if (category != nullptr) {
        m_model->CategoryRemoving(*category);
    }
}

void TTMCategoryTreeController::CategoryChanged(ITMCategory* category, std::int32_t) {
    if (category != nullptr) {
        m_model->CategoryChanged(*category);
    }
}

// The two positions are not used. The model gets the parent and puts all its children in order,
// just as after a sort.
void TTMCategoryTreeController::CategoryMoved(ITMCategory* parent, std::int32_t, std::int32_t) {
    if (parent != nullptr) {
        m_model->ChildrenReordered(*parent);
    }
}

void TTMCategoryTreeController::CategoryChildrenSorted(ITMCategory* parent) {
    if (parent != nullptr) {
        m_model->ChildrenReordered(*parent);
    }
}

void TTMCategoryTreeController::CategoriesMoved(const std::vector<std::string>& categoryIds) {
    if (m_categoryManager == nullptr) {
        return;
    }
    for (const std::string& id : categoryIds) {
        // An id the manager does not find is passed over, and the others are still placed. The
        // counts follow once, after the loop.
        if (const ITMCategory* category = m_categoryManager->FindById(id)) {
            m_model->CategoryPlaced(*category);
        }
    }
    RefreshCounts();
}

void TTMCategoryTreeController::CategoryOutdented(ITMCategory* category) {
    if (category != nullptr) {
        m_model->CategoryPlaced(*category);
    }
    RefreshCounts();
}

// Gives null without a kernel, a filter manager, a work filter or a category field of the expected
// type. Callers have to test for it; IsFiltered takes it as "not filtered".
TTMFilterItemField_Array* TTMCategoryTreeController::CategoryFilter() const {
    const ITMFilterManager* filters = GetKernel() != nullptr ? GetKernel()->GetFilterManager() : nullptr;
    const ITMFilterItem* work = filters != nullptr ? filters->GetWorkItem() : nullptr;
    if (work == nullptr) {
        return nullptr;
    }
    // Looked up each time: reading a database replaces the work filter's conditions.
    return dynamic_cast<TTMFilterItemField_Array*>(work->FindField(std::string(kCategoryFieldKey)));
}

bool TTMCategoryTreeController::IsFiltered(const std::string& categoryId) const {
    const TTMFilterItemField_Array* filter = CategoryFilter();
    return filter != nullptr && filter->Contains(categoryId);
}

// Qt gives a null source for a drag from another program, which is refused while no task view is
// set.
bool TTMCategoryTreeController::IsFromTaskView(const QObject* source) const {
    // Until the grid is named, any view of this program may offer task ids.
    return m_taskView ? IsSameOrInside(source, m_taskView) : source != nullptr;
}

bool TTMCategoryTreeController::IsFromTree(const QObject* source) const {
    return IsSameOrInside(source, m_tree);
}

bool TTMCategoryTreeController::TreeAcceptsDrop(const QMimeData& data, const QObject* source) const {
    if (!IsPicker() && data.hasFormat(QLatin1StringView(kTaskIdsMimeType)) && IsFromTaskView(source)) {
        return true;
    }
    // Category ids are taken from this very tree alone, and not in flat mode, where there is no
    // hierarchy to move them in.
    return !m_flatMode && data.hasFormat(QLatin1StringView(CategoryTreeModel::kCategoryIdsMimeType)) &&
           IsFromTree(source);
}

std::vector<std::string> TTMCategoryTreeController::DroppedTaskIds(const QMimeData& data, const QObject* source) const {
    std::vector<std::string> ids = IdLines(data.data(QLatin1StringView(kTaskIdsMimeType)));
    // Ids in the data come first. If there are none, the selected tasks of the grid are used, and
    // with no selection the focused task: with nothing selected and the focus on T3, the result is
    // T3 alone.
    if (ids.empty() && m_taskGrid != nullptr && IsFromTaskView(source)) {
        std::vector<ITMTask*> tasks = m_taskGrid->SelectedTasks();
        if (tasks.empty() && m_taskGrid->FocusedTask() != nullptr) {
            tasks.push_back(m_taskGrid->FocusedTask());
        }
        for (const ITMTask* task : tasks) {
            ids.push_back(task->GetId());
        }
    }
    return ids;
}

void TTMCategoryTreeController::TreeDropped(const QMimeData& data, const QObject* source, const QModelIndex& target) {
    const ITMCategory* category = m_model->CategoryAt(target.siblingAtColumn(0));
    if (category == nullptr || !TreeAcceptsDrop(data, source)) {
        return;
    }
    // Copied before the managers are called, because their changes come back as notices that may
    // alter the tree.
    const std::string categoryId = category->GetId();
    // Task ids win over category ids when the data holds both, and the method ends here even if no
    // task was found.
    if (data.hasFormat(QLatin1StringView(kTaskIdsMimeType))) {
        const std::vector<std::string> ids = DroppedTaskIds(data, source);
        if (!ids.empty() && TaskManager() != nullptr) {
            TaskManager()->MoveTasksToCategory(ids, categoryId);
        }
        return;
    }
    std::vector<std::string> ids = IdLines(data.data(QLatin1StringView(CategoryTreeModel::kCategoryIdsMimeType)));
    // The target cannot be moved under itself. Dragging A and B onto B moves A alone, and dropping
    // B on itself leaves an empty list and does nothing.
    std::erase(ids, categoryId);
    if (!ids.empty() && m_categoryManager != nullptr) {
        m_categoryManager->MoveCategoriesTo(ids, categoryId);
    }
}

void TTMCategoryTreeController::TreeActivated() {
    // In a picker, activation leaves the filter alone. The callback is tested because calling an
    // empty std::function throws.
    if (IsPicker()) {
        if (GetFocusedCategory() != nullptr && m_onPick) {
            m_onPick();
        }
        return;
    }
    if (CanSetFilterByCategory()) {
        // The tree passes no event along, so the Ctrl key is read from the application at this
        // moment. It makes the category join or leave the filter instead of replacing it.
        SetFilterByCategory(false, (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0);
    }
}

// The same controller serves as the picker, but it behaves as one only after SetPickerEdit has
// given it an edit.
std::unique_ptr<CategoryPickerControl> MakeCategoryPicker(Prompter& prompter) {
    return std::make_unique<TTMCategoryTreeController>(prompter);
}

} // namespace listora
