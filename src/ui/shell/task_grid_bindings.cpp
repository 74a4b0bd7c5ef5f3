/*
 * Gives the task commands their behaviour. Each command gets a function that runs it and one that
 * refreshes its action, and both ask the grid's controller, the grid view or the window at the
 * moment they are called, so no state is kept here. The usual rule is the controller's own "can"
 * answer joined with an open database. When the controller or the view is missing, a fixed list of
 * commands is bound to a refresh that disables them instead.
 */
#include "ui/shell/task_grid_bindings.h"

#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/task_view_controller.h"
#include "ui/shell/main_window.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <array>

namespace listora {

namespace {

// Used when there is no grid to work on. A command bound further down belongs in this list too, or
// nothing here would disable it in a window without a task grid. Duplicate, Copy and Paste are
// listed although the normal path leaves them to the window.
constexpr std::array kTaskGridCommands = {CommandId::NewTask,
                                          CommandId::EditTask,
                                          CommandId::DeleteTask,
                                          CommandId::TaskMoveUp,
                                          CommandId::TaskMoveDown,
                                          CommandId::TaskListClearSorting,
                                          CommandId::PriorityUp,
                                          CommandId::DecreasePriority,
                                          CommandId::SetDueDateForTasks,
                                          CommandId::TaskViewDuplicateTask,
                                          CommandId::TaskViewCopyTasks,
                                          CommandId::TaskViewPasteTasks,
                                          CommandId::SendTaskToResource,
                                          CommandId::ExpandAll,
                                          CommandId::CollapseAll,
                                          CommandId::AlwaysExpand,
                                          CommandId::ShowNotes,
                                          CommandId::Columns,
                                          CommandId::TaskListColumns};

// Takes a null menu as nothing to show. popup() returns at once, so the caller does not wait for a
// choice.
void PopupAtGrid(QMenu* menu, QWidget* grid) {
    if (menu == nullptr) {
        return;
    }
    // In global coordinates, as the cursor position is. For a grid of 800 by 600 at (100, 200), a
    // cursor at (50, 50) lies outside, so the menu opens at the centre, (499, 499); this is the
    // case when the command comes from a menu or toolbar away from the grid.
    const QRect area(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    menu->popup(area.contains(QCursor::pos()) ? QCursor::pos() : area.center());
}

} // namespace

// The bound functions keep references to the controller, the kernel and the window and a pointer
// to the view, so these must outlive the last run or refresh of the commands.
void BindTaskGridCommands(CommandSet& commands, TTMFacade& kernel, TFrmMain& window, TTMTaskViewController* taskGrid) {
    TaskGridView* view = window.TaskGrid();
    if (taskGrid == nullptr || view == nullptr) {
        for (const CommandId id : kTaskGridCommands) {
            commands.Bind(id, {}, [](QAction* action) { action->setEnabled(false); });
        }
        return;
    }
    TTMTaskViewController& grid = *taskGrid;
    // Read once, at binding: a later change of the kind would not reach the Send to Resource
    // command.
    const bool team = commands.ApplicationKind() == 2;
    // The rule of each command, ANDed with an open database.
    const auto bind = [&commands, &kernel](CommandId id, std::function<void()> execute, std::function<bool()> enabled) {
        commands.Bind(
            id, [execute = std::move(execute)](QAction*) { execute(); },
            [&kernel, enabled = std::move(enabled)](QAction* action) {
                // The kernel is asked first, so a command's own rule is not evaluated while no
                // database is open.
                action->setEnabled(kernel.IsOpen() && enabled());
            });
    };
    bind(
        CommandId::NewTask, [&grid] { grid.NewTask(); }, [&grid] { return grid.CanNewTask(); });
    bind(
        CommandId::EditTask, [&grid] { grid.EditTask(); }, [&grid] { return grid.CanEditTask(); });
    bind(
        CommandId::DeleteTask, [&grid] { grid.DeleteTasks(); }, [&grid] { return grid.CanDeleteTasks(); });
    // The rule is asked with the same direction as the action: -1 here, 1 for moving down.
    bind(
        CommandId::TaskMoveUp, [&grid] { grid.MoveTask(-1); }, [&grid] { return grid.CanMoveTask(-1); });
    bind(
        CommandId::TaskMoveDown, [&grid] { grid.MoveTask(1); }, [&grid] { return grid.CanMoveTask(1); });
    // Its own rule is always true, which leaves the open database as the one condition.
    bind(
        CommandId::TaskListClearSorting, [&grid] { grid.ClearSorting(); }, [] { return true; });
    bind(
        CommandId::PriorityUp, [&grid] { grid.ChangePriority(true); },
        [&grid] { return grid.CanChangePriority(true); });
    bind(
        CommandId::DecreasePriority, [&grid] { grid.ChangePriority(false); },
        [&grid] { return grid.CanChangePriority(false); });
    bind(
        CommandId::SetDueDateForTasks, [&window, view] { PopupAtGrid(window.DueDateMenu(), view); },
        [&grid] { return grid.CanSetDueDate(); });
    // Bound without the helper because it also sets the visibility. In the team kind with an open
    // database the command shows, but stays grey until the controller can send; otherwise it is
    // hidden.
    commands.Bind(
        CommandId::SendTaskToResource, [&grid](QAction*) { grid.SendToResources(); },
        [&grid, &kernel, team](QAction* action) {
            action->setVisible(team && kernel.IsOpen());
            action->setEnabled(kernel.IsOpen() && grid.CanSendToResources());
        });
    // While the grid is kept always expanded, neither expanding nor collapsing is offered.
    bind(
        CommandId::ExpandAll, [&grid] { grid.ExpandAll(); }, [&grid] { return !grid.AlwaysExpand(); });
    bind(
        CommandId::CollapseAll, [&grid] { grid.CollapseAll(); }, [&grid] { return !grid.AlwaysExpand(); });
    // A toggle: running it passes the action's check mark to the grid, and refreshing copies the
    // grid's state back, so a change made elsewhere shows in the action too.
    commands.Bind(
        CommandId::AlwaysExpand, [&grid](QAction* action) { grid.SetAlwaysExpand(action->isChecked()); },
        [&grid, &kernel](QAction* action) {
            action->setEnabled(kernel.IsOpen());
            action->setChecked(grid.AlwaysExpand());
        });
    // Belongs to the view, not the controller, and its refresh leaves the enabled state alone, so
    // an open database is not asked for.
    commands.Bind(
        CommandId::ShowNotes, [view](QAction* action) { view->SetShowNotes(action->isChecked()); },
        [view](QAction* action) { action->setChecked(view->ShowNotes()); });
    bind(
        CommandId::Columns, [&window, view] { PopupAtGrid(window.TaskColumnsMenu(), view); },
        [&window] { return window.IsTaskListShown(); });
    // Running it does nothing; the binding is there for the enabled state, which follows whether
    // the task list is shown.
    bind(
        CommandId::TaskListColumns, [] {}, [&window] { return window.IsTaskListShown(); });
    // Duplicate, Copy and Paste are the grid controller's own commands, bound by the window.
}

} // namespace listora
