/*
 * Joins the resource assignment list's controller to the widgets of one window.
 * BindAssignmentPanel creates the view inside the dock panel, hands it to the controller, binds
 * five commands and then links the list with the task grid. UnbindAssignmentPanel takes both view
 * pointers out of the controller again, but leaves the command handlers bound. Those handlers
 * refer to the controller, so it must live for as long as the commands can run or update.
 */
#include "ui/shell/assignment_list_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/assignment_list_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/views/assignment_list_view.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAction>
#include <QDockWidget>

namespace listora {

namespace {

void BindListCommands(CommandSet& commands, TTMAssignmentListController& list, const std::function<bool()>& open) {
    // Each update handler gets its own copy of open and asks it first, so can() is reached only
    // while a database is open.
    const auto bind = [&commands, open](CommandId id, std::function<void()> run, std::function<bool()> can) {
        commands.Bind(
            id, [run](QAction*) { run(); }, [open, can](QAction* action) { action->setEnabled(open() && can()); });
    };
    bind(
        CommandId::RANewResource, [&list] { list.AddResource(); }, [&list] { return list.CanNewResource(); });
    bind(
        CommandId::RAEditResource, [&list] { list.ChangeFocusedResource(); },
        [&list] { return list.CanChangeResource(); });
    // Edit and delete share one rule, CanChangeResource, just as the two To Do List commands share
    // CanSendToDoList.
    bind(
        CommandId::RADeleteResource, [&list] { list.DeleteFocusedResource(); },
        [&list] { return list.CanChangeResource(); });
    bind(
        CommandId::RASendToDoListByEMail, [&list] { list.SendToDoList(); }, [&list] { return list.CanSendToDoList(); });
    bind(
        CommandId::RAPutToDoListToFTP, [&list] { list.PutToDoListToFTP(); },
        [&list] { return list.CanSendToDoList(); });
}

} // namespace

AssignmentListView* BindAssignmentPanel(CommandSet& commands, TTMAssignmentListController& list, QDockWidget& panel,
                                        TTMTaskViewController* grid, TaskGridView* gridView,
                                        std::function<bool()> databaseOpen) {
    // The panel is the parent and deletes the view; the pointer returned to the caller is not an
    // owning one.
    auto* view = new AssignmentListView(&panel);
    view->SetPopupMenu(CreateAssignmentListPopupMenu(commands, view));
    panel.setWidget(view);
    list.SetAssignmentView(view);
    BindListCommands(commands, list, databaseOpen);
    // The enabled states follow the list's focus and selection.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, &commands,
                     &CommandSet::RequestUpdate);
    // The focus can move without the selection changing, so both signals are needed. Both
    // connections belong to the selection model the view has now; a Qt item view that is given
    // another model gets a new one without them.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, &commands,
                     &CommandSet::RequestUpdate);
    // The grid's controller and its view may each be null, and each is tested on its own below.
    list.SetTaskGrid(grid, gridView);
    if (gridView != nullptr) {
        gridView->SetDropTarget(&list);
    }
    if (grid != nullptr) {
        // A task that is focused already sends no change, so it is handed over once here;
        // otherwise the list would wait for the next move of the focus.
        list.FocusedTaskChanged(grid->GetFocusedTask());
    }
    commands.RequestUpdate();
    return view;
}

void UnbindAssignmentPanel(TTMAssignmentListController& list, TTMTaskViewController* grid) {
    // This belongs before the widgets are destroyed, so that the controller is not left with
    // pointers to them.
    list.SetAssignmentView(nullptr);
    list.SetTaskGrid(grid, nullptr);
}

} // namespace listora
