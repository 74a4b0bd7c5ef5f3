#pragma once

#include "filter/task_search.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QDockWidget;
class QListView;
class QModelIndex;

namespace listora {

class ITMTask;
class ITMTaskManager;

class ModelSignals;

class Prompter;
class TaskEditOpener;
class TaskGridQuery;

// Find Task(s) and the "Search result" panel: asks for a text and a scope, collects the matching tasks
// and lists them by name (the list reads the names of the lines it shows, so a result of any length is
// listed at once); the line the user goes to is focused in the grid, and from the list the user opens a
// task. Found tasks that are deleted drop out of the list; clearing the task list (another database)
// empties it.
//
// The grid query, the editor opener, the dialog, the panel and the list may all be absent: without a
// grid query nothing is searched; without an editor opener a chosen task is focused in the grid instead.
class TTMSearchResultController final : public QObject {
    Q_OBJECT

public:
    // Asks the user for the search on param (its text is the one proposed); false when cancelled, and
    // param is then unchanged.
    using FindDialog = std::function<bool(TFindTaskParam& param)>;

    TTMSearchResultController(Prompter& prompter, QObject* parent = nullptr);
    ~TTMSearchResultController() override;

    // Searches the tasks of these signals' kernel and hears of their removal from then on (none: none).
    void SetModelSignals(ModelSignals* modelSignals);
    void SetTaskGridQuery(TaskGridQuery* grid) { m_grid = grid; }
    void SetTaskEditOpener(TaskEditOpener* opener) { m_editor = opener; }
    void SetFindDialog(FindDialog dialog) { m_dialog = std::move(dialog); }
    void SetPanel(QDockWidget* panel);
    // Shows the found tasks in the list and handles its double click, Enter and Escape.
    void SetResultList(QListView* list);

    // The Find Task(s) command.
    void FindTasks();
    // Its enabled state (the command also needs an open database).
    bool CanFind() const;
    bool ShowFindDialog(TFindTaskParam& param);
    // Opens the task of the selected line; nothing without one.
    void OpenSelectedTask();
    void OpenTaskOf(const QModelIndex& line);

    const std::vector<ITMTask*>& Found() const { return m_found; }

    // The task notices, connected from the model signals.
    void TaskDeleting(ITMTask* task, std::int32_t index);
    void TasksCleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Lines;

    void SelectFirstLine();
    void ShowPanel();
    ITMTask* TaskOf(const QModelIndex& line) const;
    void SelectInGrid(const QModelIndex& line);

    Prompter& m_prompter;
    ModelSignals* m_signals = nullptr;
    ITMTaskManager* m_tasks = nullptr;
    TaskGridQuery* m_grid = nullptr;
    TaskEditOpener* m_editor = nullptr;
    FindDialog m_dialog;
    QPointer<QDockWidget> m_panel;
    QPointer<QListView> m_list;
    // Line i of the list is found task i.
    std::vector<ITMTask*> m_found;
    Lines* m_lines = nullptr;
    // While the list itself moves to its first line: no choice of the user's, so the grid keeps its row.
    bool m_fillingList = false;
};

} // namespace listora
