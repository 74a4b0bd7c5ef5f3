#include "ui/control/search_result_controller.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "ui/control/task_view_ports.h"
#include "ui/display_text.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <cstddef>

namespace listora {

namespace {

constexpr int kTaskIdRole = Qt::UserRole;
// Lines listed at once when a search ends, and then in each later step (a few milliseconds each).
constexpr std::size_t kFirstLines = 5'000;
constexpr std::size_t kLinesPerStep = 20'000;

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
    m_listed = 0;
    if (m_list == nullptr) {
        return;
    }
    // All rows in one removal through the model, not one by one.
    m_list->model()->removeRows(0, m_list->count());
    AppendLines(kFirstLines);
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
}

void TTMSearchResultController::AppendLines(std::size_t most) {
    const std::size_t end = std::min(m_found.size(), m_listed + most);
    for (; m_listed < end; ++m_listed) {
        const ITMTask* task = m_found[m_listed];
        // Filled before it joins the list, so that the list hears of each line once.
        auto* line = new QListWidgetItem(ToDisplayText(task->GetName()));
        line->setData(kTaskIdRole, IdOf(task));
        m_list->addItem(line);
    }
    // A long result is listed in steps, the window answering the user between them; the lines always
    // stand for the first found tasks, in order, whatever a later search or deletion changes meanwhile.
    if (m_listed < m_found.size() && !m_moreLinesQueued) {
        m_moreLinesQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_moreLinesQueued = false;
            if (m_list != nullptr) {
                AppendLines(kLinesPerStep);
            }
        });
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

void TTMSearchResultController::OpenTaskOf(const QListWidgetItem* line) {
    if (line == nullptr || m_tasks == nullptr) {
        return;
    }
    // The line holds the task's id: a task is reached only while the task list still has it.
    ITMTask* task = m_tasks->FindById(line->data(kTaskIdRole).toString().toStdString());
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
    for (std::size_t at = m_found.size(); at-- > 0;) {
        if (m_found[at]->GetId() != id) {
            continue;
        }
        m_found.erase(m_found.begin() + static_cast<std::ptrdiff_t>(at));
        // Line i stands for found task i while it is listed.
        if (at < m_listed) {
            --m_listed;
            if (m_list != nullptr) {
                delete m_list->takeItem(static_cast<int>(at));
            }
        }
    }
}

void TTMSearchResultController::TasksCleared() {
    m_found.clear();
    m_listed = 0;
    if (m_list != nullptr) {
        m_list->model()->removeRows(0, m_list->count());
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
