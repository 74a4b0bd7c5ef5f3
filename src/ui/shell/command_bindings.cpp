/*
 * Gives named commands their handlers, one group after another: those still waiting for a view,
 * the view switches, the database files and the application's own commands, then the task grid's.
 * An execute handler does the work, and an update handler recomputes the action's state from the
 * live objects instead of storing it. The handlers bound here capture the objects behind the
 * context, or copies of its functions, and not the context itself. It may therefore be a
 * temporary, but the window, settings and file commands must outlive the handlers.
 */
#include "ui/shell/command_bindings.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/actions/command_table.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/control/database_file_commands.h"
#include "ui/platform/display_text.h"
#include "ui/shell/main_window.h"
#include "ui/platform/program_folders.h"
#include "ui/shell/task_grid_bindings.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include <array>
#include <string_view>

namespace listora {

namespace {

using Handler = ActionHooks::Handler;

void Enable(QAction* action, bool enabled) {
    action->setEnabled(enabled);
}

// Commands that act on views built later: present, captioned and disabled until their controller binds
// its own handlers to them.
constexpr std::array kAwaitingTheirView = {"ActionResetFilter"};

void BindAwaitingCommands(CommandSet& commands) {
    // The empty execute handler does nothing, and the update handler disables the action at each
    // update.
    for (const char* name : kAwaitingTheirView) {
        commands.Bind(name, {}, [](QAction* action) { Enable(action, false); });
    }
}

void BindViewSwitches(const CommandContext& c) {
    // Only application kind 2 has both views. There exactly one switch is enabled: with the task
    // list shown, the resource switch is on and the task switch off. For kinds 0 and 1 both stay
    // disabled.
    const bool team = c.commands.ApplicationKind() == 2;
    TFrmMain& window = c.window;
    c.commands.Bind(
        "ActionActivateResourceView", [&window](QAction*) { window.ShowResourceList(); },
        [&window, team](QAction* action) { Enable(action, team && window.IsTaskListShown()); });
    c.commands.Bind(
        "ActionActivateTaskView", [&window](QAction*) { window.ShowTaskList(); },
        [&window, team](QAction* action) { Enable(action, team && !window.IsTaskListShown()); });
}

void BindDatabaseCommands(const CommandContext& c) {
    // The lambdas below capture this reference by reference, which binds them to the
    // DatabaseFileCommands object itself, so they remain valid after this function returns.
    DatabaseFileCommands& files = c.databaseFiles;
    const auto available = [&files](QAction* action) { Enable(action, files.IsAvailable()); };
    // The three save commands share this rule, while New and Open need only IsAvailable.
    const auto canSave = [&files](QAction* action) { Enable(action, files.CanSave()); };
    c.commands.Bind(
        "ActionNewDatabase", [&files](QAction*) { files.NewDatabase(); }, available);
    c.commands.Bind(
        "ActionOpenDatabase", [&files](QAction*) { files.OpenDatabase(); }, available);
    c.commands.Bind(
        "ActionSaveDatabase", [&files](QAction*) { files.SaveDatabase(); }, canSave);
    c.commands.Bind(
        "ActionSaveAs", [&files](QAction*) { files.SaveAs(); }, canSave);
    c.commands.Bind(
        "ActionDatabaseSaveCopyAs", [&files](QAction*) { files.SaveCopyAs(); }, canSave);
}

void OpenUrl(const QUrl& url) {
    // The desktop decides how; a failure has nothing the user could do about it here.
    QDesktopServices::openUrl(url);
}

void BindApplicationCommands(const CommandContext& c) {
    TFrmMain& window = c.window;
    TTMApplicationPropManager& settings = c.settings;
    // These three have no update handler, so nothing here changes their enabled state. The
    // function is copied into the handler.
    c.commands.Bind("ActionOptions", [show = c.showOptions](QAction*) { show(); });
    c.commands.Bind("ActionShowTips", [show = c.showTips](QAction*) { show(); });
    c.commands.Bind("ActionAbout", [show = c.showAbout](QAction*) { show(); });
    // The guide's path is fixed at binding. fromLocalFile keeps characters such as "#" part of the
    // path, where a plain URL string would start a fragment at them.
    c.commands.Bind("ActionHelp", [guide = c.folders.UserGuidePath()](QAction*) {
        OpenUrl(QUrl::fromLocalFile(QString::fromStdString(guide.string())));
    });
    // The home page is read from the settings at each click, so a changed setting takes effect
    // without binding again.
    c.commands.Bind("ActionWebPage", [&settings, guide = c.folders.UserGuidePath()](QAction*) {
        OpenUrl(HomePageUrl(settings.HomePage(), guide));
    });
    c.commands.Bind(
        "ActionMinimizeToTray", [&window](QAction*) { window.MinimizeToTray(); },
        [&window, &settings](QAction* action) {
            // With the setting off the action is hidden and disabled. With it on but the window
            // already hidden, the action stays visible and is only disabled.
            action->setVisible(settings.MinimizeByEsc());
            Enable(action, settings.MinimizeByEsc() && window.isVisible());
        });
    // Closing the window, instead of quitting the application directly, lets the window's own
    // close handling run first.
    c.commands.Bind("ActionExit", [&window](QAction*) { window.close(); });
    // One pair of handlers serves all three styles: the action's data holds the number that is
    // written to the settings and compared with them. Data that is missing would read as 0.
    for (const char* name : {"ActionLookAndFeel_Flat", "ActionLookAndFeel_Standard", "ActionLookAndFeel_UltraFlat"}) {
        c.commands.Bind(
            name, [&settings](QAction* action) { settings.SetLookAndFeel(action->data().toInt()); },
            [&settings](QAction* action) { action->setChecked(settings.LookAndFeel() == action->data().toInt()); });
    }
}

} // namespace

void BindCommands(const CommandContext& context) {
    BindAwaitingCommands(context.commands);
    BindViewSwitches(context);
    BindDatabaseCommands(context);
    BindApplicationCommands(context);
    BindTaskGridCommands(context);
}

} // namespace listora
