/*
 * Builds the team controllers and connects them to the task grid and the window. One transfer
 * object serves the task grid, the resource view and the assignment list, and one resource editor
 * serves the latter two; they hold plain pointers to these, which sets the order of destruction.
 * AttachWindow supplies the window as parent and status line and binds both lists; DetachWindow
 * withdraws them before the window goes. While the resources level is shown, the column layouts
 * are pointed at its grid.
 */
#include "ui/shell/team_module.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/assignment_list_controller.h"
#include "ui/control/resource_edit_controller.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/assignment_list_bindings.h"
#include "ui/shell/core_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/resource_command_bindings.h"
#include "ui/shell/task_module.h"
#include "ui/shell/to_do_list_transfers.h"
#include "ui/views/resource_grid_view.h"

#include <QDockWidget>
#include <QTabWidget>

#include <filesystem>
#include <vector>

namespace listora {

// Registers with the task grid controller, so the task module must exist first and be destroyed
// after this one, whose destructor still calls it.
TeamModule::TeamModule(CoreModule& core, TaskModule& tasks) : m_core(core), m_tasks(tasks) {
    TTMFacade& kernel = core.Kernel();
    TransferPlaces places;
    places.smtpLog = core.Folders().SmtpLogPath();
    places.ftpLog = core.Folders().FtpLogPath();
    places.tempFolder = std::filesystem::temp_directory_path();
    // Created before the controllers that are given a pointer to it.
    m_toDoLists =
        std::make_unique<ToDoListTransferCommands>(kernel, kernel.Context(), core.Prompter(), core.Settings(), places);
    TTMTaskViewController& grid = tasks.Grid();
    grid.SetSendToResources(
        [this](const std::vector<ITMTask*>& selected) { m_toDoLists->SendTasksToAssignedResources(selected); });
    // The assignment list follows the grid's focused task from the start.
    m_assignmentList = std::make_unique<TTMAssignmentListController>(core.Signals(), core.Prompter(), true);
    // No grid view exists yet, hence the null; BindAssignmentList supplies it when the window has
    // the panel.
    m_assignmentList->SetTaskGrid(&grid, nullptr);
    grid.AddFocusListener(m_assignmentList.get());

    m_resourceEdit = std::make_unique<TTMResourceEditController>(kernel.GetResourceManager(), core.Prompter());
    m_resourceEdit->SetPlacementFile(core.Folders().PlacementPath("TFrmResource"));
    m_resourceView =
        std::make_unique<TTMResourceViewController>(core.Signals(), core.Prompter(), core.Settings().IsTeamKind());
    m_resourceView->SetEditController(m_resourceEdit.get());
    m_resourceView->SetTransfers(m_toDoLists.get());
    m_assignmentList->SetEditController(m_resourceEdit.get());
    m_assignmentList->SetTransfers(m_toDoLists.get());
}

// Undoes the constructor from the outside in. The listener is removed from the grid before the
// list is destroyed, then the two controllers that point to the editor and the transfers go before
// these. The grid's send function is emptied before the transfers, since it would otherwise call a
// destroyed object.
TeamModule::~TeamModule() {
    m_tasks.Grid().RemoveFocusListener(m_assignmentList.get());
    m_assignmentList.reset();
    m_resourceView.reset();
    m_resourceEdit.reset();
    m_tasks.Grid().SetSendToResources({});
    m_toDoLists.reset();
}

ToDoListTransfers& TeamModule::ToDoLists() const {
    return *m_toDoLists;
}

// The transfers get their parent and status line first, before commands that could start one are
// bound.
void TeamModule::AttachWindow(TFrmMain& window) {
    m_toDoLists->SetParent(&window);
    m_toDoLists->SetStatusSink(&window);
    BindResourceView(window);
    BindAssignmentList(window);
}

// Unbinds the assignment list from its panel while panel and grid view still exist. The
// controllers themselves stay, so another window could be attached.
void TeamModule::DetachWindow() {
    UnbindAssignmentPanel(*m_assignmentList, &m_tasks.Grid());
    // Nothing may report to the window once it is gone.
    m_toDoLists->SetParent(nullptr);
    m_toDoLists->SetStatusSink(nullptr);
}

// The resource commands are bound even when the window has no resource grid; what follows needs
// the grid.
void TeamModule::BindResourceView(TFrmMain& window) {
    m_resourceEdit->SetParentWidget(&window);
    BindResourceCommands(m_core.Commands(), *m_resourceView, [this] { return m_core.DatabaseOpen(); });
    ResourceGridView* view = window.ResourceGrid();
    if (view == nullptr) {
        return;
    }
    m_resourceView->RefreshList();
    // Resource grid changes take the same path as those of the task grid, so both end in one
    // changed mark on the column layouts.
    connect(view, &ResourceGridView::layoutModified, &m_tasks, &TaskModule::LayoutModified);
    // The column layouts follow the level shown (view number 1 while the "Resources" level is).
    connect(window.Grid(), &QTabWidget::currentChanged, this, [this, &window, view] {
        // Going to the resource grid binds it as view 1, and coming back to the task list binds
        // the task grid as view 0. On a level that is neither, the last binding stays as it was.
        if (window.IsTaskListShown()) {
            if (window.TaskGrid() != nullptr) {
                m_tasks.SetLayoutView(&m_tasks.Grid().ViewModel(), 0);
            }
        } else if (window.Grid()->currentWidget() == view) {
            m_tasks.SetLayoutView(view, 1);
        }
    });
}

// Without the panel in the window, the list's commands are not bound here.
void TeamModule::BindAssignmentList(TFrmMain& window) {
    QDockWidget* panel = window.Panels().resourceAssignment;
    if (panel == nullptr) {
        return;
    }
    TTMTaskViewController& grid = m_tasks.Grid();
    // The database question is passed as a function, so it is answered at each use and not fixed
    // at binding.
    BindAssignmentPanel(m_core.Commands(), *m_assignmentList, *panel, &grid, window.TaskGrid(),
                        [this] { return m_core.DatabaseOpen(); });
    // The resources level shows no task: nothing is ticked while it is up.
    connect(&window, &TFrmMain::taskListShownChanged, this,
            [this, &grid] { m_assignmentList->FocusedTaskChanged(grid.GetFocusedTask()); });
}

} // namespace listora
