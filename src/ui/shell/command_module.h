#pragma once

#include "ui/platform/program_folders.h"

#include <QObject>

#include <memory>
#include <string>

namespace listora {

class CategoryModule;
class CoreModule;
class DatabaseFileModule;
class ExchangeModule;
class FilterFindModule;
class MainWindowModule;
class NoteModule;
class ReminderModule;
class TaskModule;
class TeamModule;
class TFrmMain;

// The start-up module: creates the feature modules in their order, connects them, starts the program and
// takes it down again in the reverse order. Each feature module owns its controllers and binds its
// commands; this one only composes them.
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
    // Brings the window forward (a second start of the program asks for this).
    void Activate();

    // The main window once started (none before and after).
    TFrmMain* MainWindow() const;
    CoreModule& Core() const { return *m_core; }
    DatabaseFileModule& Files() const { return *m_files; }
    TaskModule& Tasks() const { return *m_tasks; }
    ReminderModule& Reminders() const { return *m_reminders; }
    FilterFindModule& Filters() const { return *m_filters; }
    ExchangeModule& Exchange() const { return *m_exchange; }
    CategoryModule& Categories() const { return *m_categories; }
    NoteModule& Notes() const { return *m_notes; }
    // None outside the team edition.
    TeamModule* Team() const { return m_team.get(); }

Q_SIGNALS:
    // The main window was closed: the program should end.
    void quitRequested();

private:
    void CreateMainWindow();
    void ReleaseMainWindow();
    void ApplyGeneralOptions();
    void WriteEverything(bool reportFailure);

    std::unique_ptr<CoreModule> m_core;
    std::unique_ptr<DatabaseFileModule> m_files;
    std::unique_ptr<TaskModule> m_tasks;
    std::unique_ptr<ReminderModule> m_reminders;
    std::unique_ptr<FilterFindModule> m_filters;
    std::unique_ptr<ExchangeModule> m_exchange;
    std::unique_ptr<CategoryModule> m_categories;
    std::unique_ptr<NoteModule> m_notes;
    std::unique_ptr<TeamModule> m_team;
    std::unique_ptr<MainWindowModule> m_window;
    bool m_shutDown = false;
};

} // namespace listora
