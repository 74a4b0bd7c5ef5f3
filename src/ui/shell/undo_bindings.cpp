/*
 * Ties the undo history and the backup restore to the actions of the command set. Each Bind gives
 * a command a handler that does the work and a second callable that refreshes its action from the
 * state of the kernel. The other commands of the table keep their handlers but are run inside a
 * wrapper, which opens a history step before the command and closes it afterwards. The lambdas
 * hold references to the kernel, its history, the window, the saver and the prompter, so these
 * must live as long as the actions can fire.
 */
#include "ui/shell/undo_bindings.h"

#include "core/ports/prompter.h"
#include "kernel/backup_restore.h"
#include "kernel/facade.h"
#include "kernel/undo_history.h"
#include "ui/actions/action_hooks.h"
#include "ui/actions/command_id.h"
#include "ui/actions/command_set.h"
#include "ui/actions/command_table.h"
#include "ui/dialogs/restore_backup_dialog.h"
#include "ui/control/database_saver.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>

#include <exception>
#include <string>
#include <string_view>

namespace listora {

namespace {

// The name of the step a command makes: its caption without the mnemonic mark and the dots of a dialog.
std::string StepName(const CommandEntry& entry) {
    // "&Delete Task(s)..." becomes "Delete Task(s)": marks go wherever they stand, dots only from
    // the end.
    std::string name;
    for (const char* c = entry.caption; *c != '\0'; ++c) {
        if (*c != '&') {
            name += *c;
        }
    }
    while (name.ends_with('.')) {
        name.pop_back();
    }
    return name;
}

// "&Undo" with the step "Delete Task(s)" gives "&Undo Delete Task(s)"; an empty step gives the
// verb alone. StepName has taken the marks out of the step, so the verb's mnemonic is the only
// one.
QString Caption(const char* verb, const std::string& step) {
    return step.empty() ? QString::fromUtf8(verb)
                        : QString::fromUtf8(verb) + QLatin1Char(' ') + QString::fromStdString(step);
}

void BindHistoryCommands(CommandSet& commands, TTMFacade& kernel) {
    UndoHistory& history = kernel.History();
    commands.Bind(
        CommandId::Undo, [&history](QAction*) { history.Undo(); },
        [&kernel, &history](QAction* action) {
            // The name is asked for only when there is a step to undo; otherwise the caption falls
            // back to the bare verb.
            const bool can = kernel.IsOpen() && history.CanUndo();
            action->setEnabled(can);
            action->setText(Caption("&Undo", can ? history.UndoName() : std::string()));
        });
    commands.Bind(
        CommandId::Redo, [&history](QAction*) { history.Redo(); },
        [&kernel, &history](QAction* action) {
            const bool can = kernel.IsOpen() && history.CanRedo();
            action->setEnabled(can);
            action->setText(Caption("&Redo", can ? history.RedoName() : std::string()));
        });
    if (QAction* redo = commands.Action(CommandId::Redo)) {
        // This replaces the action's whole shortcut list; the first key is the primary one, which
        // menus show.
        redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    }
    // Every other command is one step however many batches it runs, named by its caption.
    for (const CommandEntry& entry : CommandTable()) {
        // Undo and Redo move through the history, so they must not open a step of their own.
        if (entry.id == CommandId::Undo || entry.id == CommandId::Redo || entry.id == CommandId::RestoreBackup) {
            continue;
        }
        if (QAction* action = commands.Action(entry.id)) {
            // The name is computed here and kept by value, so a caption changed later on the
            // action does not change the step's name.
            ActionHooks::Of(action).SetAround(
                [&history, step = StepName(entry)](QAction*, const std::function<void()>& run) {
                    history.BeginCommand(step);
                    // The destructor closes the step even when the command throws. It is set up
                    // after BeginCommand, so a step that failed to open is not closed.
                    struct End {
                        UndoHistory& history;
                        ~End() { history.EndCommand(); }
                    } end{history};
                    run();
                });
        }
    }
}

void BindRestore(CommandSet& commands, TTMFacade& kernel, QMainWindow& window, DatabaseSaver& saver,
                 Prompter& prompter) {
    commands.Bind(
        CommandId::RestoreBackup,
        [&kernel, &window, &saver, &prompter](QAction*) {
            // The shared pointer keeps this set of backups alive while the dialog is open, and the
            // list and the restore use the same one.
            const std::shared_ptr<const DatabaseBackups> backups = saver.CurrentBackups();
            if (backups == nullptr || kernel.GetFilePath().empty()) {
                return;
            }
            const std::optional<std::filesystem::path> chosen =
                AskBackupToRestore(ListBackups(*backups, kernel.GetFilePath()), &window);
            if (!chosen) {
                return;
            }
            // Both calls share one try: when the save throws, the restore is not reached and the
            // user sees the error.
            try {
                // Nothing else may write the file meanwhile: the saves under way end first.
                saver.SaveAndWait();
                RestoreBackup(kernel, *backups, *chosen);
            } catch (const std::exception& error) {
                prompter.ShowError(error.what());
            }
        },
        [&kernel, &saver](QAction* action) {
            action->setEnabled(kernel.IsOpen() && !kernel.GetFilePath().empty() && saver.CurrentBackups() != nullptr);
        });
}

} // namespace

void BindUndoCommands(CommandSet& commands, TTMFacade& kernel, QMainWindow& window, DatabaseSaver& saver,
                      Prompter& prompter) {
    BindHistoryCommands(commands, kernel);
    BindRestore(commands, kernel, window, saver, prompter);
}

} // namespace listora
