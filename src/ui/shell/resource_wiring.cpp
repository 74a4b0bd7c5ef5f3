// How the resources view meets the parts around it: the resource editor, its commands, the main grid's
// "Resources" level and the column layouts (view number 1 while that level is shown).
#include "ui/shell/command_module.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/assignment_list_controller.h"
#include "ui/control/column_layout_controller.h"
#include "ui/control/resource_edit_controller.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/shell/main_window.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/shell/resource_command_bindings.h"
#include "ui/views/resource_grid_view.h"

#include <QTabWidget>

namespace listora {

// Only the team kind gets these controllers; otherwise m_resourceView stays null, which
// BindResourceView takes as its sign to do nothing. The edit controller is made first because the
// view controller and the assignment list are both given its pointer.
void Tdm::CreateResourceControllers() {
    if (m_kind != akTeam) {
        return;
    }
    m_resourceEdit = std::make_unique<TTMResourceEditController>(m_kernel->GetResourceManager(), *m_prompter);
    m_resourceEdit->SetPlacementFile(m_folders.PlacementPath("TFrmResource"));
    m_resourceView = std::make_unique<TTMResourceViewController>(*m_kernel->GetResourceManager(), *m_prompter,
                                                                 m_settings->IsTeamKind());
    m_resourceView->SetEditController(m_resourceEdit.get());
    m_resourceView->SetTransfers(ToDoLists());
    // The assignment list is optional, but it must exist by now to receive the edit controller
    // here.
    if (m_assignmentList != nullptr) {
        m_assignmentList->SetEditController(m_resourceEdit.get());
        m_assignmentList->SetTransfers(ToDoLists());
    }
}

// Needs the main window to exist. The commands are bound even when the window has no resource
// grid; only the list and layout steps depend on it.
void Tdm::BindResourceView() {
    if (m_resourceView == nullptr) {
        return;
    }
    m_resourceEdit->SetParentWidget(m_window.get());
    BindResourceCommands(*m_commands, *m_resourceView, [this] { return m_kernel->IsOpen(); });
    ResourceGridView* view = m_window->ResourceGrid();
    if (view == nullptr) {
        return;
    }
    // Filled before the connection below, so a layoutModified raised by this first fill marks
    // nothing as changed.
    m_resourceView->RefreshList();
    connect(view, &ResourceGridView::layoutModified, this, [this] {
        if (m_kernel->IsOpen()) {
            m_columnLayouts->MarkChanged();
        }
    });
    // The column layouts follow the level shown.
    connect(m_window->Grid(), &QTabWidget::currentChanged, this, [this, view] {
        // Going from the tasks to the resources tab fails this test, matches the second one and
        // selects layout view 1; going back selects 0 with the task grid's view model. On a tab
        // that is neither, no call is made and the last layout view stays selected.
        if (m_window->IsTaskListShown()) {
            if (m_window->TaskGrid() != nullptr) {
                SetLayoutView(&m_taskGrid->ViewModel(), 0);
            }
        } else if (m_window->Grid()->currentWidget() == view) {
            SetLayoutView(view, 1);
        }
    });
}

} // namespace listora
