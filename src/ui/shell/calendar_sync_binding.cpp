/*
 * Creates one synchronisation controller and connects it to the window's signals, the database
 * saver, the status text and a command. Loading a database and closing the window reach it as
 * signals, and its Finished signal makes the commands update. The callbacks refer to the saver and
 * the window, so both must be there whenever a synchronisation may run.
 */
#include "ui/shell/calendar_sync_binding.h"

#include "ui/actions/command_set.h"
#include "ui/control/database_saver.h"
#include "ui/control/sync_controller.h"
#include "ui/platform/program_folders.h"
#include "ui/shell/main_window.h"

#include <QAction>

#include <chrono>

namespace listora {

namespace {

// Closing the window waits this long at most for the last synchronisation.
constexpr std::chrono::seconds kExitBudget{5};

} // namespace

void BindCalendarSync(CommandSet& commands, TTMFacade& kernel, const TTMApplicationPropManager& settings,
                      const ProgramFolders& folders, TFrmMain& window, DatabaseSaver& saver) {
    // The window deletes the controller as its child. The command handlers below hold the bare
    // pointer, so they may run only while the window exists.
    auto* sync = new SyncController(kernel, settings, folders.StateFolder() / "sync", &window);
    sync->setObjectName(QStringLiteral("CalendarSync"));
    sync->SetSaveDatabase([&saver] { saver.SaveAndWait(); });
    sync->SetStatusShower([&window](const QString& text) { window.ShowStatusText(text); });
    QObject::connect(&window, &TFrmMain::databaseLoaded, sync, &SyncController::DatabaseLoaded);
    // A child shares its parent's thread, so this call is direct: the window's closing signal
    // returns only after SyncAtExit has returned.
    QObject::connect(&window, &TFrmMain::closing, sync, [sync] { sync->SyncAtExit(kExitBudget); });
    QObject::connect(sync, &SyncController::Finished, &commands, &CommandSet::RequestUpdate);
    // The command is disabled during a run; the update requested by Finished enables it again.
    commands.Bind(
        CommandId::SynchronizeNow, [sync](QAction*) { sync->SyncNow(); },
        [sync](QAction* action) { action->setEnabled(sync->IsConfigured() && !sync->IsRunning()); });
}

} // namespace listora
