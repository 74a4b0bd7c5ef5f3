/*
 * Ties saving, backups, file dialogs and file commands to the one kernel of the core. The
 * constructor makes the saver and the dialogs first, because the file commands are built on them,
 * and gives the kernel its password prompt. The timer runs only after SetAutoSave, and each tick
 * asks the stored callback for leave. AttachWindow then gives dialogs and saver their window and
 * binds the commands, and DetachWindow has to come before that window is destroyed.
 */
#include "ui/shell/database_file_module.h"

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "storage/database_backups.h"
#include "ui/actions/command_set.h"
#include "ui/control/database_file_commands.h"
#include "ui/control/database_saver.h"
#include "ui/dialogs/qt_database_dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/core_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/undo_bindings.h"

#include <QAction>

#include <algorithm>
#include <utility>

namespace listora {

namespace {
constexpr int kMsPerMinute = 60000;
} // namespace

DatabaseFileModule::DatabaseFileModule(CoreModule& core) : m_core(core) {
    TTMFacade& kernel = core.Kernel();
    m_saver = std::make_unique<DatabaseSaver>(kernel, core.Prompter(), nullptr);
    ApplyBackupOptions();
    m_fileDialogs = std::make_unique<QtFileDialogs>();
    m_databaseDialogs = std::make_unique<QtDatabaseDialogs>(core.Prompter());
    m_commands = std::make_unique<DatabaseFileCommands>(kernel, core.Settings(), core.Folders(), core.Prompter(),
                                                        *m_fileDialogs, *m_databaseDialogs, *m_saver);
    kernel.SetPasswordCheck(m_commands->PasswordPromptCallback());
    // The callback is looked up at each tick, so SetAutoSave can replace it at any time. An empty
    // one counts as no; calling it untested would throw std::bad_function_call.
    connect(&m_autoSaveTimer, &QTimer::timeout, this,
            [this] { m_commands->AutoSave(m_mayAutoSave && m_mayAutoSave()); });
}

DatabaseFileModule::~DatabaseFileModule() {
    m_autoSaveTimer.stop();
    // The file commands were built on the saver and go before it; the saver works on the kernel's
    // database, so the file is closed after both are gone.
    m_commands.reset();
    m_saver.reset();
    m_core.Kernel().CloseFile();
}

void DatabaseFileModule::SetAutoSave(int minutes, std::function<bool()> mayAutoSave) {
    m_mayAutoSave = std::move(mayAutoSave);
    // Zero or less becomes one minute: 0 gives 60000 ms, 10 gives 600000 ms. Starting a running
    // QTimer restarts it, so applying the general options again begins a full interval anew.
    m_autoSaveTimer.start(std::max(1, minutes) * kMsPerMinute);
}

void DatabaseFileModule::ApplyBackupOptions() {
    // Yesterday's database, and the days before, to go back to; and as many copies in the extra folder as
    // the options say.
    const TTMApplicationPropManager& settings = m_core.Settings();
    // The options are read at the moment of this call; after a change, call it again to give the
    // saver a new set of backups.
    m_saver->SetBackups(std::make_shared<DatabaseBackups>(
        DatabaseBackups::RootIn(m_core.Folders().DataFolder()), m_core.Clock(),
        ExtraBackupFolder{settings.BackupExtraFolder(), settings.BackupExtraCopies()}));
}

void DatabaseFileModule::AttachWindow(TFrmMain& window) {
    m_fileDialogs->SetParent(&window);
    m_databaseDialogs->SetParent(&window);
    m_saver->SetStatusSink(&window);
    BindCommands();
    BindUndoCommands(m_core.Commands(), m_core.Kernel(), window, *m_saver, m_core.Prompter());
}

void DatabaseFileModule::DetachWindow() {
    // Nothing may report to the window once it is gone.
    m_saver->SetStatusSink(nullptr);
}

void DatabaseFileModule::BindCommands() {
    CommandSet& commands = m_core.Commands();
    DatabaseFileCommands& files = *m_commands;
    // Run when the actions are refreshed, not when they are triggered: New and Open follow
    // IsAvailable, the three kinds of saving follow CanSave.
    const auto available = [&files](QAction* action) { action->setEnabled(files.IsAvailable()); };
    const auto canSave = [&files](QAction* action) { action->setEnabled(files.CanSave()); };
    commands.Bind(
        CommandId::NewDatabase, [&files](QAction*) { files.NewDatabase(); }, available);
    commands.Bind(
        CommandId::OpenDatabase, [&files](QAction*) { files.OpenDatabase(); }, available);
    commands.Bind(
        CommandId::SaveDatabase, [&files](QAction*) { files.SaveDatabase(); }, canSave);
    commands.Bind(
        CommandId::SaveAs, [&files](QAction*) { files.SaveAs(); }, canSave);
    commands.Bind(
        CommandId::DatabaseSaveCopyAs, [&files](QAction*) { files.SaveCopyAs(); }, canSave);
}

} // namespace listora
