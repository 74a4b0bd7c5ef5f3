#pragma once

#include <functional>

class QDockWidget;

namespace listora {

class AssignmentListView;
class CommandSet;
class TaskGridView;
class TTMAssignmentListController;
class TTMTaskViewController;

// Fills the "Resource Assignment Bar" panel with the assignment list and its menu, gives the list's
// commands (New, Edit and Delete Resource, Send To Do List, Put To Do List To FTP) their handlers, and
// joins the list to the task grid: it follows the grid's focused task and level, takes the grid's rows
// dropped on it, and the grid takes its resources dropped on a task. The list listens to the grid's focus
// from its creation on. Commands are available while a
// database is open and the list allows them.
AssignmentListView* BindAssignmentPanel(CommandSet& commands, TTMAssignmentListController& list, QDockWidget& panel,
                                        TTMTaskViewController* grid, TaskGridView* gridView,
                                        std::function<bool()> databaseOpen);

// The panel and the grid's view are going: the list keeps only the grid's controller.
void UnbindAssignmentPanel(TTMAssignmentListController& list, TTMTaskViewController* grid);

} // namespace listora
