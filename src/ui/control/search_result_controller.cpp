#include "ui/control/search_result_controller.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "ui/control/task_view_ports.h"
#include "ui/display_text.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace listora {

namespace {

constexpr int kTaskIdRole = Qt::UserRole;

QString IdOf(const ITMTask* task) {
    return QString::fromStdString(task->GetId());
}

} // namespace

TTMSearchResultController::TTMSearchResultController(Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter) {}

TTMSearchResultController::~TTMSearchResultController() {
    SetTaskManager(nullptr);
}

void TTMSearchResultController::SetTaskManager(ITMTaskManager* manager) {
    if (manager == m_tasks) {
        return;
    }
    if (m_tasks != nullptr) {
        m_tasks->RemoveTaskListener(this);
    }
    m_tasks = manager;
    if (m_tasks != nullptr) {
        m_tasks->AddTaskListener(this);
    }
}

void TTMSearchResultController::SetPanel(QDockWidget* panel) {
    m_panel = panel;
}

void TTMSearchResultController::SetResultList(QListWidget* list) {
    if (m_list != nullptr) {
        m_list->removeEventFilter(this);
        disconnect(m_list, nullptr, this, nullptr);
    }
    m_list = list;
    if (m_list == nullptr) {
        return;
    }
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](const QListWidgetItem* line) { OpenTaskOf(line); });
    // The line the user goes to, by a click or the arrow keys, is the task the grid shows focused.
    connect(m_list, &QListWidget::itemClicked, this, [this](const QListWidgetItem* line) { SelectInGrid(line); });
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](const QListWidgetItem* line) { SelectInGrid(line); });
    FillList();
}

bool TTMSearchResultController::CanFind() const {
    return m_grid != nullptr || (m_tasks != nullptr && m_tasks->GetCount() > 0);
}

bool TTMSearchResultController::ShowFindDialog(TFindTaskParam& param) {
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
    m_found = SearchTasks(*m_tasks, param, [grid](const ITMTask* task) { return grid->IsTaskVisible(task); });
    FillList();
    if (!m_found.empty()) {
        ShowPanel();
    } else {
        m_prompter.ShowInformation("Search task for '" + param.text + "' not found");
    }
}

void TTMSearchResultController::FillList() {
    if (m_list == nullptr) {
        return;
    }
    // Filling is no choice of the user's: the grid keeps its row.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const ITMTask* task : m_found) {
        auto* line = new QListWidgetItem(ToDisplayText(task->GetName()), m_list);
        line->setData(kTaskIdRole, IdOf(task));
    }
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
}

void TTMSearchResultController::ShowPanel() {
    if (m_panel != nullptr) {
        m_panel->show();
        // Tabbed with the note, the panel's tab comes to the front.
        m_panel->raise();
    }
    if (m_list != nullptr) {
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

void TTMSearchResultController::OpenSelectedTask() {
    if (m_list != nullptr && !m_list->selectedItems().isEmpty()) {
        OpenTaskOf(m_list->selectedItems().first());
    }
}

ITMTask* TTMSearchResultController::TaskOf(const QListWidgetItem* line) const {
    if (line == nullptr || m_tasks == nullptr) {
        return nullptr;
    }
    // The line holds the task's id: a task is reached only while the task list still has it.
    return m_tasks->FindById(line->data(kTaskIdRole).toString().toStdString());
}

void TTMSearchResultController::SelectInGrid(const QListWidgetItem* line) {
    if (ITMTask* task = TaskOf(line); task != nullptr && m_grid != nullptr) {
        m_grid->SelectTasks({task}, false);
    }
}

void TTMSearchResultController::OpenTaskOf(const QListWidgetItem* line) {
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
    std::erase_if(m_found, [&id](const ITMTask* found) { return found->GetId() == id; });
    if (m_list == nullptr) {
        return;
    }
    const QString lineId = QString::fromStdString(id);
    for (int row = m_list->count() - 1; row >= 0; --row) {
        if (m_list->item(row)->data(kTaskIdRole).toString() == lineId) {
            delete m_list->takeItem(row);
        }
    }
}

void TTMSearchResultController::TasksCleared() {
    m_found.clear();
    if (m_list != nullptr) {
        m_list->clear();
    }
}

bool TTMSearchResultController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the list's own destruction passes through here, and then it is no list any more.
    if (event->type() != QEvent::KeyPress || watched != m_list) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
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
        return true;
    default:
        return false;
    }
}

} // namespace listora
