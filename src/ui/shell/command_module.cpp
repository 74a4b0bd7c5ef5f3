#include "ui/shell/command_module.h"

#include "app/application_prop_manager.h"
#include "app/autostart.h"
#include "ui/actions/command_set.h"
#include "ui/control/database_file_commands.h"
#include "ui/control/database_saver.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/platform/look_and_feel.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/category_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/exchange_module.h"
#include "ui/shell/filter_find_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_module.h"
#include "ui/shell/note_module.h"
#include "ui/shell/reminder_module.h"
#include "ui/shell/task_module.h"
#include "ui/shell/team_module.h"

#include <QApplication>

#include <exception>

namespace listora {

Tdm::Tdm(int applicationKind, ProgramFolders folders, QObject* parent) : QObject(parent) {
    m_core = std::make_unique<CoreModule>(applicationKind, std::move(folders));
    TTMApplicationPropManager& settings = m_core->Settings();
    settings.SetOnGeneralChanged([this](TTMApplicationPropManager&) { ApplyGeneralOptions(); });
    settings.SetOnDatabaseFileChanged([this](TTMApplicationPropManager&) {
        if (m_window) {
            m_window->Window().UpdateCaption();
        }
    });
    settings.SetOnViewChanged([this](TTMApplicationPropManager&) {
        if (m_window) {
            m_window->Window().ApplyViewOptions();
        }
    });

    // Each module finds the ones it works with made before it.
    m_files = std::make_unique<DatabaseFileModule>(*m_core);
    m_tasks = std::make_unique<TaskModule>(*m_core, *m_files);
    m_reminders = std::make_unique<ReminderModule>(*m_core, *m_files, *m_tasks);
    m_filters = std::make_unique<FilterFindModule>(*m_core, *m_tasks);
    m_exchange = std::make_unique<ExchangeModule>(*m_core, *m_files);
    m_categories = std::make_unique<CategoryModule>(*m_core, *m_files, *m_tasks);
    m_notes = std::make_unique<NoteModule>(*m_core, *m_files, *m_tasks, *m_reminders);
    if (m_core->IsTeam()) {
        m_team = std::make_unique<TeamModule>(*m_core, *m_tasks);
    }
    m_files->Files().SetOnCaptionChanged([this] {
        if (m_window) {
            m_window->Window().UpdateCaption();
        }
    });
}

Tdm::~Tdm() {
    Shutdown();
    // The window and everything that listens to it first; the modules in the reverse order of their making,
    // the kernel last.
    ReleaseMainWindow();
    m_team.reset();
    m_notes.reset();
    m_categories.reset();
    m_exchange.reset();
    m_filters.reset();
    m_reminders.reset();
    m_tasks.reset();
    m_files.reset();
    m_core.reset();
}

bool Tdm::Start(const std::string& commandLinePath) {
    // Style, auto-save interval and log-on entry before any window, the new-database one included.
    ApplyGeneralOptions();
    DatabaseFileCommands& files = m_files->Files();
    if (!files.OpenAtStartUp(commandLinePath)) {
        return false;
    }
    CreateMainWindow();
    // Reading the database runs the password check; a rejected password ends the program unseen.
    if (!files.LoadAtStartUp()) {
        ReleaseMainWindow();
        return false;
    }
    TFrmMain& window = m_window->Window();
    window.UpdateCaption();
    window.RestoreLayout();
    m_core->Commands().UpdateAll();
    m_window->RegisterHotKeys();
    if (m_core->Settings().MinimizeOnStartUp()) {
        window.MinimizeToTray();
    } else {
        window.show();
    }
    return true;
}

void Tdm::CreateMainWindow() {
    m_window = std::make_unique<MainWindowModule>(*m_core, *m_files, *m_tasks, m_team.get());
    TFrmMain& window = m_window->Window();
    m_core->Prompter().SetParent(&window);
    connect(&window, &TFrmMain::closing, this, &Tdm::quitRequested);
    connect(&window, &TFrmMain::firstActivation, this, [this] {
        if (m_core->Settings().ShowTipsAtStartup()) {
            m_window->ShowTipOfTheDay();
        }
    });
    m_reminders->AttachWindow(window, m_core->Settings().MinimizeOnStartUp());
    m_files->AttachWindow(window);
    m_tasks->AttachWindow(window);
    m_exchange->AttachWindow(window, *m_tasks);
    m_categories->AttachWindow(window);
    m_filters->AttachWindow(window, *m_tasks, m_categories->Selection());
    m_notes->AttachWindow(window);
    if (m_team) {
        m_team->AttachWindow(window);
    }
}

void Tdm::ReleaseMainWindow() {
    if (m_window == nullptr) {
        return;
    }
    m_reminders->DetachWindow();
    m_tasks->DetachWindow();
    m_exchange->DetachWindow();
    m_categories->DetachWindow();
    m_notes->DetachWindow();
    if (m_team) {
        m_team->DetachWindow();
    }
    m_files->DetachWindow();
    m_window.reset();
}

TFrmMain* Tdm::MainWindow() const {
    return m_window ? &m_window->Window() : nullptr;
}

void Tdm::ApplyGeneralOptions() {
    TTMApplicationPropManager& settings = m_core->Settings();
    // Only while the user works in the main window: never under a dialog or an editor.
    m_files->SetAutoSave(settings.AutoSaveMin(), [this] {
        return m_window != nullptr && m_window->Window().isActiveWindow() &&
               QApplication::activeModalWidget() == nullptr;
    });
    ApplyLookAndFeel(settings.LookAndFeel(), settings.NativeStyle());
    ApplyAutoRun(settings.AutoRun(), settings.ProductName(), m_core->Folders().ExecutablePath().string());
    m_core->Commands().RequestUpdate();
}

void Tdm::Activate() {
    if (m_window) {
        m_window->Window().RestoreFromTray();
        m_reminders->BringToFront();
    }
}

void Tdm::Shutdown() {
    if (m_shutDown || m_window == nullptr) {
        return;
    }
    m_shutDown = true;
    m_reminders->Stop();
    m_files->StopAutoSave();
    WriteEverything(true);
    m_window->ReleaseHotKeys();
    m_window->Window().hide();
    m_reminders->Form().hide();
}

void Tdm::CommitData() {
    if (m_shutDown || m_window == nullptr) {
        return;
    }
    // The session may end the program without another word: no question, nothing waits for the user.
    WriteEverything(false);
}

void Tdm::WriteEverything(bool reportFailure) {
    m_window->Window().SaveLayout();
    // A note being edited is kept, as Save Database keeps it.
    m_notes->ApplyPendingNote();
    try {
        m_files->Saver().SaveAndWait();
    } catch (const std::exception& error) {
        // The old file is whole; the user learns that this run's changes could not be written.
        if (reportFailure) {
            m_core->Prompter().ShowError(error.what());
        }
    }
    try {
        m_core->Settings().SaveSettings();
    } catch (const std::exception&) {
        // Settings that cannot be written keep last run's values.
    }
}

} // namespace listora
