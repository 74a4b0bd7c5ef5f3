#pragma once

#include "core/task_event_listener.h"
#include "filter/task_search.h"

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <vector>

class ITMTaskManager;
class QDockWidget;
class QListWidget;
class QListWidgetItem;

namespace listora {

class Prompter;
class TaskEditOpener;
class TaskGridQuery;

// Find Task(s) and the "Search result" panel: asks for a text and a scope, collects the matching tasks
// and lists them by name (a long result in steps, the window answering meanwhile); from the list the user
// opens a task. Found tasks that are deleted drop out of the list; clearing the task list (another
// database) empties it.
//
// The grid query, the editor opener, the dialog, the panel and the list may all be absent: without a
// grid query nothing is searched; without an editor opener a chosen task is focused in the grid instead.
class TTMSearchResultController final : public QObject, public ITaskEventListener {
    Q_OBJECT

public:
    // Asks the user for the search on param (its text is the one proposed); false when cancelled, and
    // param is then unchanged.
    using FindDialog = std::function<bool(TFindTaskParam& param)>;

    TTMSearchResultController(Prompter& prompter, QObject* parent = nullptr);
    ~TTMSearchResultController() override;

    // Unregisters from the previous manager and registers with this one (none for none).
    void SetTaskManager(ITMTaskManager* manager);
    void SetTaskGridQuery(TaskGridQuery* grid) { m_grid = grid; }
    void SetTaskEditOpener(TaskEditOpener* opener) { m_editor = opener; }
    void SetFindDialog(FindDialog dialog) { m_dialog = std::move(dialog); }
    void SetPanel(QDockWidget* panel);
    // Fills the list from the found tasks and handles its double click, Enter and Escape.
    void SetResultList(QListWidget* list);

    // The Find Task(s) command.
    void FindTasks();
    // Its enabled state (the command also needs an open database).
    bool CanFind() const;
    bool ShowFindDialog(TFindTaskParam& param);
    // Opens the task of the selected line; nothing without one.
    void OpenSelectedTask();
    void OpenTaskOf(const QListWidgetItem* line);

    const std::vector<ITMTask*>& Found() const { return m_found; }

    void TaskAdded(ITMTask*, std::int32_t) override {}
    void TaskDeleted(std::int32_t) override {}
    void TaskDeleting(ITMTask* task, std::int32_t index) override;
    void TaskChanged(ITMTask*, std::int32_t) override {}
    void TaskMoved(std::int32_t, std::int32_t) override {}
    void TasksCleared() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    // Lists up to most more of the found tasks, and asks for the rest to follow.
    void AppendLines(std::size_t most);
    void ShowPanel();

    Prompter& m_prompter;
    ITMTaskManager* m_tasks = nullptr;
    TaskGridQuery* m_grid = nullptr;
    TaskEditOpener* m_editor = nullptr;
    FindDialog m_dialog;
    QPointer<QDockWidget> m_panel;
    QPointer<QListWidget> m_list;
    std::vector<ITMTask*> m_found;
    // The first m_listed found tasks have their lines, in order; the others are still to be listed.
    std::size_t m_listed = 0;
    bool m_moreLinesQueued = false;
};

} // namespace listora
