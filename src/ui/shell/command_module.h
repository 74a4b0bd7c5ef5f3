#pragma once

#include "ui/shell/program_folders.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>

class TTMApplicationPropManager;
class TTMFacade;
class TTMReminderController;

namespace listora {

class CommandSet;
class DatabaseFileCommands;
class DatabaseSaver;
class GlobalHotKeys;
class MessageBoxPrompter;
class QtDatabaseDialogs;
class QtFileDialogs;
class ReminderDispatcher;
class SystemClipboard;
class SystemClock;
class TFrmMain;
class TFrmReminder;
class TFrmTip;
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

    TFrmMain* MainWindow() const { return m_window.get(); }
    CommandSet& Commands() const { return *m_commands; }
    TTMFacade& Kernel() const { return *m_kernel; }
    TTMApplicationPropManager& Settings() const { return *m_settings; }
    const ProgramFolders& Folders() const { return m_folders; }
    TTMReminderController& Reminders() const { return *m_reminders; }
    TFrmReminder& ReminderForm() const { return *m_reminderForm; }
    // The task grid's controller (as TaskGridQuery for the panels around the grid).
    TTMTaskViewController& TaskGrid() const { return *m_taskGrid; }

    void ShowStatusText(const QString& text);
    // Brings the window forward (a second start of the program asks for this).
    void Activate();

Q_SIGNALS:
    // The main window was closed: the program should end.
    void quitRequested();

private:
    void CreateMainWindow();
    // The main window and the reminder dispatcher that reaches it go together.
    void ReleaseMainWindow();
    void ApplyGeneralOptions();
    void AutoSaveTick();
    void MinuteTick();
    void ShowTipOfTheDay();
    void RegisterHotKeys();
    QString Caption() const;

    int m_kind;
    ProgramFolders m_folders;
    std::unique_ptr<TTMApplicationPropManager> m_settings;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<TTMFacade> m_kernel;
    std::unique_ptr<SystemClipboard> m_clipboard;
    std::unique_ptr<TTMTaskViewController> m_taskGrid;
    std::unique_ptr<TFrmReminder> m_reminderForm;
    std::unique_ptr<TTMReminderController> m_reminders;
    std::unique_ptr<DatabaseSaver> m_saver;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<QtDatabaseDialogs> m_databaseDialogs;
    std::unique_ptr<DatabaseFileCommands> m_databaseCommands;
    std::unique_ptr<CommandSet> m_commands;
    std::unique_ptr<TFrmMain> m_window;
    std::unique_ptr<ReminderDispatcher> m_reminderDispatcher;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    QPointer<TFrmTip> m_tip;
    QTimer m_minuteTimer;
    QTimer m_autoSaveTimer;
    bool m_shutDown = false;
};

} // namespace listora
