#include "ui/shell/task_grid_bindings.h"

#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/task_view_controller.h"
#include "ui/shell/main_window.h"
#include "ui/shell/command_bindings.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <array>

namespace listora {

namespace {

constexpr std::array kTaskGridCommands = {"ActionNewTask",
                                          "ActionEditTask",
                                          "ActionDeleteTask",
                                          "ActionTaskMoveUp",
                                          "ActionTaskMoveDown",
                                          "ActionTaskListClearSorting",
                                          "ActionPriorityUp",
                                          "ActionDecreasePriority",
                                          "ActionSetDueDateForTasks",
                                          "ActionTaskView_DuplicateTask",
                                          "ActionTaskView_CopyTasks",
                                          "ActionTaskView_PasteTasks",
                                          "ActionSendTaskToResource",
                                          "ActionExpandAll",
                                          "ActionCollapseAll",
                                          "ActionAlwaysExpand",
                                          "ActionShowNotes",
                                          "ActionColumns",
                                          "ActionTaskListColumns"};

void PopupAtGrid(QMenu* menu, QWidget* grid) {
    if (menu == nullptr) {
        return;
    }
    const QRect area(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    menu->popup(area.contains(QCursor::pos()) ? QCursor::pos() : area.center());
}

} // namespace

void BindTaskGridCommands(const CommandContext& c) {
    CommandSet& commands = c.commands;
    TaskGridView* view = c.window.TaskGrid();
    if (c.taskGrid == nullptr || view == nullptr) {
        for (const char* name : kTaskGridCommands) {
            commands.Bind(name, {}, [](QAction* action) { action->setEnabled(false); });
        }
        return;
    }
    TTMTaskViewController& grid = *c.taskGrid;
    TTMFacade& kernel = c.kernel;
    TFrmMain& window = c.window;
    const bool team = commands.ApplicationKind() == 2;
    // The rule of each command, ANDed with an open database.
    const auto bind = [&commands, &kernel](const char* name, std::function<void()> execute,
                                           std::function<bool()> enabled) {
        commands.Bind(
            name, [execute = std::move(execute)](QAction*) { execute(); },
            [&kernel, enabled = std::move(enabled)](QAction* action) {
                action->setEnabled(kernel.IsOpen() && enabled());
            });
    };
    bind(
        "ActionNewTask", [&grid] { grid.NewTask(); }, [&grid] { return grid.CanNewTask(); });
    bind(
        "ActionEditTask", [&grid] { grid.EditTask(); }, [&grid] { return grid.CanEditTask(); });
    bind(
        "ActionDeleteTask", [&grid] { grid.DeleteTasks(); }, [&grid] { return grid.CanDeleteTasks(); });
    bind(
        "ActionTaskMoveUp", [&grid] { grid.MoveTask(-1); }, [&grid] { return grid.CanMoveTask(-1); });
    bind(
        "ActionTaskMoveDown", [&grid] { grid.MoveTask(1); }, [&grid] { return grid.CanMoveTask(1); });
    bind(
        "ActionTaskListClearSorting", [&grid] { grid.ClearSorting(); }, [] { return true; });
    bind(
        "ActionPriorityUp", [&grid] { grid.ChangePriority(true); }, [&grid] { return grid.CanChangePriority(true); });
    bind(
        "ActionDecreasePriority", [&grid] { grid.ChangePriority(false); },
        [&grid] { return grid.CanChangePriority(false); });
    bind(
        "ActionSetDueDateForTasks", [&window, view] { PopupAtGrid(window.DueDateMenu(), view); },
        [&grid] { return grid.CanSetDueDate(); });
    commands.Bind(
        "ActionSendTaskToResource", [&grid](QAction*) { grid.SendToResources(); },
        [&grid, &kernel, team](QAction* action) {
            action->setVisible(team && kernel.IsOpen());
            action->setEnabled(kernel.IsOpen() && grid.CanSendToResources());
        });
    bind(
        "ActionExpandAll", [&grid] { grid.ExpandAll(); }, [&grid] { return !grid.AlwaysExpand(); });
    bind(
        "ActionCollapseAll", [&grid] { grid.CollapseAll(); }, [&grid] { return !grid.AlwaysExpand(); });
    commands.Bind(
        "ActionAlwaysExpand", [&grid](QAction* action) { grid.SetAlwaysExpand(action->isChecked()); },
        [&grid, &kernel](QAction* action) {
            action->setEnabled(kernel.IsOpen());
            action->setChecked(grid.AlwaysExpand());
        });
    commands.Bind(
        "ActionShowNotes", [view](QAction* action) { view->SetShowNotes(action->isChecked()); },
        [view](QAction* action) { action->setChecked(view->ShowNotes()); });
    bind(
        "ActionColumns", [&window, view] { PopupAtGrid(window.TaskColumnsMenu(), view); },
        [&window] { return window.IsTaskListShown(); });
    bind(
        "ActionTaskListColumns", [] {}, [&window] { return window.IsTaskListShown(); });
    // Duplicate, Copy and Paste are the grid's numbered commands, bound by the window.
}

} // namespace listora
