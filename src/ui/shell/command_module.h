#pragma once

#include "ui/platform/program_folders.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>

class TTMApplicationPropManager;
class TTMFacade;
class TTMReminderController;

namespace listora {

class ColumnLayoutTarget;
class CategorySelection;
class CommandSet;
class DatabaseFileCommands;
class DatabaseSaver;
class FindAndPasteCommands;
class GlobalHotKeys;
class GridOutputCommands;
class DataExchangeCommands;
class MessageBoxPrompter;
class QtClipboardPort;
class QtDatabaseDialogs;
class QtFileDialogs;
class QtSoundPlayer;
class ReminderMailSender;
class ReminderDispatcher;
class SystemClock;
class TFrmMain;
class TFrmReminder;
class TFrmTip;
class TTMAssignmentListController;
class TTMColumnLayoutController;
class TTMCategoryEditController;
class TTMCategoryTreeController;
class TaskGridQuery;
class ToDoListTransfers;
class ToDoListTransferCommands;
class TTMFilterCtrl;
class TTMResourceEditController;
class TTMResourceViewController;
class TTMTaskEditController;
class TTMTaskNoteController;
class TTMTaskViewController;

// The command module: owns the settings, the kernel, the commands and their handlers, the timers, the
// database file commands and the main window, starts the program in its fixed order and takes it down
// again in the reverse one.
class Tdm final : public QObject {
    Q_OBJECT

public:
    Tdm(int applicationKind, ProgramFolders folders, QObject* parent = nullptr);
    ~Tdm() override;

    // Opens the database, makes and shows the main window. False when the program must end (the reason
    // has been shown): the database cannot be opened, or its password was not given.
    bool Start(const std::string& commandLinePath);
    // Saves everything and lets go of the database; the main window is gone afterwards.
    void Shutdown();
    // Saves the note being edited, the database, the layout and the settings, as the desktop session asks
    // before it ends; the program goes on.
    void CommitData();

    TFrmMain* MainWindow() const { return m_window.get(); }
    CommandSet& Commands() const { return *m_commands; }
    TTMFacade& Kernel() const { return *m_kernel; }
    TTMApplicationPropManager& Settings() const { return *m_settings; }
    const ProgramFolders& Folders() const { return m_folders; }
    TTMReminderController& Reminders() const { return *m_reminders; }
    TFrmReminder& ReminderForm() const { return *m_reminderForm; }
    TTMColumnLayoutController& ColumnLayouts() const { return *m_columnLayouts; }
    // Binds the column layouts to the grid now shown (view number 0 the task grid, 1 the resource grid);
    // until a grid is bound their commands stay disabled. A grid being replaced is still alive here.
    void SetLayoutView(ColumnLayoutTarget* view, int viewNumber);
    // Find Task(s), the "Search result" panel and Paste New Task(s); the task grid, category tree and task
    // editor are handed to it when they exist.
    FindAndPasteCommands& FindAndPaste() const { return *m_findAndPaste; }
    // Print, Print Preview and the grid exports; the task grid gives them its snapshot provider.
    GridOutputCommands& GridOutput() const { return *m_gridOutput; }
    GridOutputCommands& CategoryOutput() const { return *m_categoryOutput; }
    TTMCategoryTreeController& CategoryTree() const { return *m_categoryTree; }
    // The category the category tree has focused: where new and pasted tasks go.
    CategorySelection& CategoryTreeSelection() const;
    // The task grid, once it exists: the tasks dropped on the category tree come from its view.
    void SetTaskGridQuery(TaskGridQuery* query, QWidget* taskView = nullptr);
    TTMFilterCtrl& FilterController() const { return *m_filterCtrl; }
    QtSoundPlayer& Sounds() const { return *m_sounds; }
    ReminderMailSender& ReminderMail() const { return *m_reminderMail; }
    // Send To Do List and Put To Do list to FTP for the resource lists; none outside the team edition.
    ToDoListTransfers* ToDoLists() const;
    // The task grid's controller (as TaskGridQuery for the panels around the grid).
    TTMTaskViewController& TaskGrid() const { return *m_taskGrid; }
    // Opens the task editor for the grid's New Task and Edit Task.
    TTMTaskEditController& TaskEditor() const { return *m_taskEdit; }
    // The note editor of the "Note" panel.
    TTMTaskNoteController& Notes() const { return *m_notes; }
    // The resource editor and the resources view (team edition only; none in the others).
    TTMResourceEditController* ResourceEditor() const { return m_resourceEdit.get(); }
    TTMResourceViewController* ResourceView() const { return m_resourceView.get(); }
    // The "Resource Assignment Bar" list; none outside the team edition.
    TTMAssignmentListController* AssignmentList() const { return m_assignmentList.get(); }

    void ShowStatusText(const QString& text);
    // Brings the window forward (a second start of the program asks for this).
    void Activate();

Q_SIGNALS:
    // The main window was closed: the program should end.
    void quitRequested();

private:
    void CreateMainWindow();
    void CreateCategoryControllers();
    void CreateTaskEditController();
    // The resource editor, then the resources view (defined in resource_wiring.cpp).
    void CreateResourceControllers();
    // Gives the resources view its commands, its grid and the column layouts (resource_wiring.cpp).
    void BindResourceView();
    // Fills the "Categories Bar" panel and gives the category commands to the tree's controller.
    void BindCategoryTree();
    // Hands the task grid to the panels and commands that work with it (defined in task_grid_wiring.cpp).
    void ConnectTaskGrid();
    // Fills the "Note" panel and hands the note editor to the grid, the reminders and the database commands.
    void BindNotes();
    // Fills the "Resource Assignment Bar" panel (team edition) and joins the list to the task grid's view.
    void BindAssignmentList();
    // The saver's backups as the options have them: the backups folder and the extra one.
    void ApplyBackupOptions();
    // The main window and the reminder dispatcher that reaches it go together.
    void ReleaseMainWindow();
    void ApplyGeneralOptions();
    void AutoSaveTick();
    void WriteEverything(bool reportFailure);
    void MinuteTick();
    void ShowTipOfTheDay();
    void RegisterHotKeys();
    QString Caption() const;

    int m_kind;
    ProgramFolders m_folders;
    std::unique_ptr<TTMApplicationPropManager> m_settings;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<QtClipboardPort> m_clipboard;
    std::unique_ptr<TTMFacade> m_kernel;
    std::unique_ptr<FindAndPasteCommands> m_findAndPaste;
    std::unique_ptr<TTMTaskViewController> m_taskGrid;
    std::unique_ptr<TTMTaskEditController> m_taskEdit;
    std::unique_ptr<TFrmReminder> m_reminderForm;
    std::unique_ptr<TTMReminderController> m_reminders;
    std::unique_ptr<QtSoundPlayer> m_sounds;
    std::unique_ptr<ReminderMailSender> m_reminderMail;
    std::unique_ptr<ToDoListTransferCommands> m_toDoLists;
    std::unique_ptr<DatabaseSaver> m_saver;
    std::unique_ptr<TTMColumnLayoutController> m_columnLayouts;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<QtDatabaseDialogs> m_databaseDialogs;
    std::unique_ptr<DatabaseFileCommands> m_databaseCommands;
    std::unique_ptr<GridOutputCommands> m_gridOutput;
    std::unique_ptr<GridOutputCommands> m_categoryOutput;
    std::unique_ptr<DataExchangeCommands> m_dataExchange;
    std::unique_ptr<CommandSet> m_commands;
    std::unique_ptr<TTMCategoryEditController> m_categoryEdit;
    std::unique_ptr<TTMCategoryTreeController> m_categoryTree;
    std::unique_ptr<TTMFilterCtrl> m_filterCtrl;
    std::unique_ptr<TTMTaskNoteController> m_notes;
    std::unique_ptr<TTMResourceEditController> m_resourceEdit;
    std::unique_ptr<TTMResourceViewController> m_resourceView;
    std::unique_ptr<TTMAssignmentListController> m_assignmentList;
    std::unique_ptr<TFrmMain> m_window;
    std::unique_ptr<ReminderDispatcher> m_reminderDispatcher;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    QPointer<TFrmTip> m_tip;
    QTimer m_minuteTimer;
    QTimer m_autoSaveTimer;
    bool m_shutDown = false;
};

} // namespace listora
