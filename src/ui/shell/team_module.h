#pragma once

#include <QObject>

#include <memory>

namespace listora {

class CoreModule;
class TaskModule;
class TFrmMain;
class ToDoListTransferCommands;
class ToDoListTransfers;
class TTMAssignmentListController;
class TTMResourceEditController;
class TTMResourceViewController;

// Team and transfers (the team edition only): the resources view and the resource editor, the "Resource
// Assignment Bar" list, and sending and publishing to-do lists (mail, FTP). Binds the resource commands and
// the list's commands; the list follows the task grid's focused task.
class TeamModule final : public QObject {
    Q_OBJECT

public:
    TeamModule(CoreModule& core, TaskModule& tasks);
    ~TeamModule() override;

    ToDoListTransfers& ToDoLists() const;
    TTMResourceEditController& ResourceEditor() const { return *m_resourceEdit; }
    TTMResourceViewController& ResourceView() const { return *m_resourceView; }
    TTMAssignmentListController& AssignmentList() const { return *m_assignmentList; }

    void AttachWindow(TFrmMain& window);
    // The panel and the grid's view are going: the list keeps only the grid's controller.
    void DetachWindow();

private:
    void BindResourceView(TFrmMain& window);
    void BindAssignmentList(TFrmMain& window);

    CoreModule& m_core;
    TaskModule& m_tasks;
    std::unique_ptr<ToDoListTransferCommands> m_toDoLists;
    std::unique_ptr<TTMAssignmentListController> m_assignmentList;
    std::unique_ptr<TTMResourceEditController> m_resourceEdit;
    std::unique_ptr<TTMResourceViewController> m_resourceView;
};

} // namespace listora
