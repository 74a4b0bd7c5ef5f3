/*
 * Runs a task search and shows its hits in a list that reads them straight from m_found. Because
 * the list model has no copy, changes to that vector are framed by the model's begin and end
 * calls. A line the user goes to or opens is turned back into a task by its id, through the task
 * manager, and then handed to the grid or the editor. The deletion notices from the model signals
 * take tasks out of m_found, whose plain pointers would otherwise outlive them.
 */
#include "ui/control/search_result_controller.h"

#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "ui/control/task_view_ports.h"
#include "ui/models/model_signals.h"
#include "ui/platform/display_text.h"

#include <QAbstractListModel>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

#include <algorithm>
#include <cstddef>

namespace listora {

namespace {

constexpr int kTaskIdRole = Qt::UserRole;

QString IdOf(const ITMTask* task) {
    return QString::fromStdString(task->GetId());
}

} // namespace

// The lines of the list over the found tasks, without a copy: a line's name is read when the list shows
// it. Each line also holds its task's id (kTaskIdRole).
class TTMSearchResultController::Lines final : public QAbstractListModel {
public:
    Lines(const std::vector<ITMTask*>& found, QObject* parent) : QAbstractListModel(parent), m_found(found) {}

    int rowCount(const QModelIndex& parent) const override {
        // A list is flat: a valid parent is itself a line and has no lines below it.
        return parent.isValid() ? 0 : static_cast<int>(m_found.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(m_found.size())) {
            return {};
        }
        const ITMTask* task = m_found[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return ToDisplayText(task->GetName());
        case kTaskIdRole:
            return IdOf(task);
        default:
            return {};
        }
    }

    // Qt keeps these calls protected; they are passed on so that the controller can frame its
    // changes to m_found. The vector has to change between a begin and its end, or the view's idea
    // of the lines no longer fits it.
    void BeginReplacing() { beginResetModel(); }
    void EndReplacing() { endResetModel(); }
    void BeginRemoving(int row) { beginRemoveRows({}, row, row); }
    void EndRemoving() { endRemoveRows(); }

private:
    const std::vector<ITMTask*>& m_found;
};

// The model gets a reference to m_found, which is declared before m_lines and so already exists.
TTMSearchResultController::TTMSearchResultController(Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter), m_lines(new Lines(m_found, this)) {}

TTMSearchResultController::~TTMSearchResultController() {
    // Ends the notices while m_found still exists; QObject's destructor would disconnect them only
    // after the members are gone.
    SetModelSignals(nullptr);
}

void TTMSearchResultController::SetModelSignals(ModelSignals* modelSignals) {
    // Setting the same signals again must not connect them twice.
    if (modelSignals == m_signals) {
        return;
    }
    if (m_signals != nullptr) {
        disconnect(m_signals, nullptr, this, nullptr);
    }
    m_signals = modelSignals;
    m_tasks = modelSignals != nullptr ? modelSignals->Kernel().GetTaskManager() : nullptr;
    if (modelSignals != nullptr) {
        connect(modelSignals, &ModelSignals::taskDeleting, this, &TTMSearchResultController::TaskDeleting);
        connect(modelSignals, &ModelSignals::tasksCleared, this, &TTMSearchResultController::TasksCleared);
    }
}

void TTMSearchResultController::SetPanel(QDockWidget* panel) {
    m_panel = panel;
}

void TTMSearchResultController::SetResultList(QListView* list) {
    if (m_list != nullptr) {
        m_list->removeEventFilter(this);
        disconnect(m_list, nullptr, this, nullptr);
        // The selection model is an object of its own, so disconnecting the list does not cover
        // it. This comes before the model is taken away, since setModel gives the view another
        // selection model.
        if (m_list->selectionModel() != nullptr) {
            disconnect(m_list->selectionModel(), nullptr, this, nullptr);
        }
        m_list->setModel(nullptr);
    }
    m_list = list;
    if (m_list == nullptr) {
        return;
    }
    m_list->setModel(m_lines);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& line) { OpenTaskOf(line); });
    // The line the user goes to, by a click or the arrow keys, is the task the grid shows focused.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& line) { SelectInGrid(line); });
    // Has to follow setModel, which creates the selection model used here. Both signals are
    // needed: the arrow keys give no click, and a click on the line that is already current
    // changes nothing and gives no currentChanged.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& line) { SelectInGrid(line); });
    // A search may have been made before the list was attached.
    SelectFirstLine();
}

bool TTMSearchResultController::CanFind() const {
    return m_grid != nullptr || (m_tasks != nullptr && m_tasks->GetCount() > 0);
}

bool TTMSearchResultController::ShowFindDialog(TFindTaskParam& param) {
    // Without a dialog the search counts as cancelled.
    return m_dialog && m_dialog(param);
}

void TTMSearchResultController::FindTasks() {
    if (m_grid == nullptr || m_tasks == nullptr) {
        return;
    }
    TFindTaskParam param;
    if (const ITMTask* focused = m_grid->FocusedTask()) {
        param.text = focused->GetName();
    }
    if (!ShowFindDialog(param)) {
        return;
    }
    TaskGridQuery* grid = m_grid;
    // The search fills a vector of its own before the model is touched, so the old lines stay
    // valid while it runs and survive if it throws.
    std::vector<ITMTask*> found =
        SearchTasks(*m_tasks, param, [grid](const ITMTask* task) { return grid->IsTaskVisible(task); });
    m_lines->BeginReplacing();
    m_found = std::move(found);
    m_lines->EndReplacing();
    // The reset leaves the list without a current line. When nothing was found, the old lines are
    // gone but the panel is neither shown nor hidden.
    SelectFirstLine();
    if (!m_found.empty()) {
        ShowPanel();
    } else {
        m_prompter.ShowInformation("Search task for '" + param.text + "' not found");
    }
}

void TTMSearchResultController::SelectFirstLine() {
    if (m_list != nullptr && !m_found.empty()) {
        // currentChanged arrives during setCurrentIndex, so the flag need cover no more than this
        // call. A later click on this first line still reaches the grid, through the clicked
        // signal.
        m_fillingList = true;
        m_list->setCurrentIndex(m_lines->index(0));
        m_fillingList = false;
    }
}

void TTMSearchResultController::ShowPanel() {
    if (m_panel != nullptr) {
        m_panel->show();
        // Tabbed with the note, the panel's tab comes to the front.
        m_panel->raise();
    }
    // With the focus in the list, the arrow keys, Enter and Escape work right after the search.
    if (m_list != nullptr) {
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

void TTMSearchResultController::OpenSelectedTask() {
    if (m_list == nullptr || m_list->selectionModel() == nullptr) {
        return;
    }
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        OpenTaskOf(selected.first());
    }
}

ITMTask* TTMSearchResultController::TaskOf(const QModelIndex& line) const {
    // The index can be invalid: currentChanged reports one when the last remaining line goes.
    if (!line.isValid() || m_tasks == nullptr) {
        return nullptr;
    }
    // The line holds the task's id: a task is reached only while the task list still has it.
    return m_tasks->FindById(line.data(kTaskIdRole).toString().toStdString());
}

void TTMSearchResultController::SelectInGrid(const QModelIndex& line) {
    if (m_fillingList) {
        return;
    }
    if (ITMTask* task = TaskOf(line); task != nullptr && m_grid != nullptr) {
        m_grid->SelectTasks({task}, false);
    }
}

void TTMSearchResultController::OpenTaskOf(const QModelIndex& line) {
    ITMTask* task = TaskOf(line);
    if (task == nullptr) {
        return;
    }
    if (m_editor != nullptr) {
        m_editor->EditTask(task);
    } else if (m_grid != nullptr) {
        m_grid->SelectTasks({task}, false);
    }
}

void TTMSearchResultController::TaskDeleting(ITMTask* task, std::int32_t) {
    const std::string id = task->GetId();
    // Going backwards, an erase moves only lines already checked: with five, erasing 3 moves 4 to
    // 3, and 2 is next. The test comes before the decrement, so index 0 is visited and an empty
    // vector ends at once. Reading the ids needs the found tasks to be still alive, hence removal
    // at the deleting notice.
    for (std::size_t at = m_found.size(); at-- > 0;) {
        if (m_found[at]->GetId() == id) {
            // If this is the current line, Qt makes a neighbour current during the call, which
            // leads to SelectInGrid; m_found must therefore still hold the old lines here.
            m_lines->BeginRemoving(static_cast<int>(at));
            m_found.erase(m_found.begin() + static_cast<std::ptrdiff_t>(at));
            m_lines->EndRemoving();
        }
    }
}

void TTMSearchResultController::TasksCleared() {
    m_lines->BeginReplacing();
    // This drops the pointers without reading a task, unlike TaskDeleting, so it does not depend
    // on the tasks still existing.
    m_found.clear();
    m_lines->EndReplacing();
}

bool TTMSearchResultController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the list's own destruction passes through here, and then it is no list any more.
    if (event->type() != QEvent::KeyPress || watched != m_list) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier and must pass. Ctrl+Enter or Shift+Enter
    // is left to the list.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OpenSelectedTask();
        return true;
    case Qt::Key_Escape:
        if (m_panel != nullptr) {
            m_panel->hide();
        }
        // True keeps the key from the list and from the widgets around it, even when there is no
        // panel to hide.
        return true;
    default:
        return false;
    }
}

} // namespace listora
