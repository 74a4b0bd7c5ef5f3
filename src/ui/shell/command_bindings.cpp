#include "ui/shell/command_bindings.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/actions/command_table.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/control/database_file_commands.h"
#include "ui/display_text.h"
#include "ui/main_window.h"
#include "ui/shell/program_folders.h"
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
constexpr std::array kAwaitingTheirView = {CommandId::ResetFilter};

void BindAwaitingCommands(CommandSet& commands) {
    for (const CommandId id : kAwaitingTheirView) {
        commands.Bind(id, {}, [](QAction* action) { Enable(action, false); });
    }
}

void BindViewSwitches(const CommandContext& c) {
    const bool team = c.commands.ApplicationKind() == 2;
    TFrmMain& window = c.window;
    c.commands.Bind(
        CommandId::ActivateResourceView, [&window](QAction*) { window.ShowResourceList(); },
        [&window, team](QAction* action) { Enable(action, team && window.IsTaskListShown()); });
    c.commands.Bind(
        CommandId::ActivateTaskView, [&window](QAction*) { window.ShowTaskList(); },
        [&window, team](QAction* action) { Enable(action, team && !window.IsTaskListShown()); });
}

void BindDatabaseCommands(const CommandContext& c) {
    DatabaseFileCommands& files = c.databaseFiles;
    const auto available = [&files](QAction* action) { Enable(action, files.IsAvailable()); };
    const auto canSave = [&files](QAction* action) { Enable(action, files.CanSave()); };
    c.commands.Bind(
        CommandId::NewDatabase, [&files](QAction*) { files.NewDatabase(); }, available);
    c.commands.Bind(
        CommandId::OpenDatabase, [&files](QAction*) { files.OpenDatabase(); }, available);
    c.commands.Bind(
        CommandId::SaveDatabase, [&files](QAction*) { files.SaveDatabase(); }, canSave);
    c.commands.Bind(
        CommandId::SaveAs, [&files](QAction*) { files.SaveAs(); }, canSave);
    c.commands.Bind(
        CommandId::DatabaseSaveCopyAs, [&files](QAction*) { files.SaveCopyAs(); }, canSave);
}

void OpenUrl(const QUrl& url) {
    // The desktop decides how; a failure has nothing the user could do about it here.
    QDesktopServices::openUrl(url);
}

void BindApplicationCommands(const CommandContext& c) {
    TFrmMain& window = c.window;
    TTMApplicationPropManager& settings = c.settings;
    c.commands.Bind(CommandId::Options, [show = c.showOptions](QAction*) { show(); });
    c.commands.Bind(CommandId::ShowTips, [show = c.showTips](QAction*) { show(); });
    c.commands.Bind(CommandId::About, [show = c.showAbout](QAction*) { show(); });
    c.commands.Bind(CommandId::Help, [guide = c.folders.UserGuidePath()](QAction*) {
        OpenUrl(QUrl::fromLocalFile(QString::fromStdString(guide.string())));
    });
    c.commands.Bind(CommandId::WebPage, [&settings, guide = c.folders.UserGuidePath()](QAction*) {
        OpenUrl(HomePageUrl(settings.HomePage(), guide));
    });
    c.commands.Bind(
        CommandId::MinimizeToTray, [&window](QAction*) { window.MinimizeToTray(); },
        [&window, &settings](QAction* action) {
            action->setVisible(settings.MinimizeByEsc());
            Enable(action, settings.MinimizeByEsc() && window.isVisible());
        });
    c.commands.Bind(CommandId::Exit, [&window](QAction*) { window.close(); });
    for (const CommandId id :
         {CommandId::LookAndFeelFlat, CommandId::LookAndFeelStandard, CommandId::LookAndFeelUltraFlat}) {
        c.commands.Bind(
            id, [&settings](QAction* action) { settings.SetLookAndFeel(action->data().toInt()); },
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
