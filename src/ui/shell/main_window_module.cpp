/*
 * Creates the main window from the services of the other modules and connects the program-wide
 * commands and global hot keys to it. The constructor fills the services, makes the window and
 * then binds the commands, in that order, because the handlers hold references to the window. Many
 * bindings have two parts, one that runs the command and one that sets the action's state. The hot
 * keys are separate: they work only from RegisterHotKeys until ReleaseHotKeys or the end of the
 * module.
 */
#include "ui/shell/main_window_module.h"

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/database_file_commands.h"
#include "ui/control/database_saver.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/tip_dialog.h"
#include "ui/platform/display_text.h"
#include "ui/platform/global_hot_keys.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/task_module.h"
#include "ui/shell/team_module.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include <string>

namespace listora {

namespace {

// The ids run from 1 to 3; Register receives them and the activated signal brings them back to the
// switch in RegisterHotKeys.
enum HotKey { kHotKeyNewTask = 1, kHotKeyHide, kHotKeyRestore };

void OpenUrl(const QUrl& url) {
    // The desktop decides how; a failure has nothing the user could do about it here.
    QDesktopServices::openUrl(url);
}

} // namespace

// The references are kept by the module and by the lambdas given to the window, so core, files and
// tasks must outlive both. A null team leaves resourceView null.
MainWindowModule::MainWindowModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks, TeamModule* team)
    : m_core(core), m_files(files) {
    TFrmMain::Services services;
    services.commands = &core.Commands();
    services.kernel = &core.Kernel();
    services.modelSignals = &core.Signals();
    services.settings = &core.Settings();
    services.folders = &core.Folders();
    services.productName = ToDisplayText(core.Settings().ProductName());
    // Called for each caption update, so it reflects the file open at that time.
    services.caption = [&core, &files] {
        return ToDisplayText(files.Files().WindowCaption(core.Settings().ProductName()));
    };
    services.openRecentFile = [&files](const std::string& path) { files.Files().OpenDatabaseFile(path); };
    services.taskGrid = &tasks.Grid();
    services.resourceView = team != nullptr ? &team->ResourceView() : nullptr;
    services.clock = &core.Clock();
    m_window = std::make_unique<TFrmMain>(services);
    // Switching levels changes which of the two view commands is enabled, so each switch asks for
    // a refresh.
    connect(m_window.get(), &TFrmMain::taskListShownChanged, &core.Commands(), &CommandSet::RequestUpdate);
    BindCommands();
}

// The hot keys go first, because their handler uses the window.
MainWindowModule::~MainWindowModule() {
    m_hotKeys.reset();
    m_window.reset();
}

// window and settings are captured as references to objects that live on, while guide and team are
// locals of this method and are therefore copied into the handlers.
void MainWindowModule::BindCommands() {
    CommandSet& commands = m_core.Commands();
    TFrmMain& window = *m_window;
    TTMApplicationPropManager& settings = m_core.Settings();
    const std::filesystem::path guide = m_core.Folders().UserGuidePath();
    const bool team = m_core.IsTeam();
    // In the team edition exactly one of this command and the next is enabled: with the task list
    // shown it is this one, on the resource level the other. Outside the team edition both stay
    // disabled.
    commands.Bind(
        CommandId::ActivateResourceView, [&window](QAction*) { window.ShowResourceList(); },
        [&window, team](QAction* action) { action->setEnabled(team && window.IsTaskListShown()); });
    commands.Bind(
        CommandId::ActivateTaskView, [&window](QAction*) { window.ShowTaskList(); },
        [&window, team](QAction* action) { action->setEnabled(team && !window.IsTaskListShown()); });
    commands.Bind(CommandId::Options, [this](QAction*) { ShowOptions(); });
    commands.Bind(CommandId::ShowTips, [this](QAction*) { ShowTipOfTheDay(); });
    commands.Bind(CommandId::About, [this, guide](QAction*) {
        TFrmAbout about(m_core.Settings(), guide, m_window.get());
        about.exec();
    });
    commands.Bind(CommandId::Help,
                  [guide](QAction*) { OpenUrl(QUrl::fromLocalFile(QString::fromStdString(guide.string()))); });
    commands.Bind(CommandId::WebPage,
                  [&settings, guide](QAction*) { OpenUrl(HomePageUrl(settings.HomePage(), guide)); });
    // The command is offered only when the Esc option is on, and is disabled while the window is
    // hidden.
    commands.Bind(
        CommandId::MinimizeToTray, [&window](QAction*) { window.MinimizeToTray(); },
        [&window, &settings](QAction* action) {
            action->setVisible(settings.MinimizeByEsc());
            action->setEnabled(settings.MinimizeByEsc() && window.isVisible());
        });
    // Goes through close, so leaving by command takes the same path as closing the window and ends
    // in its closing signal.
    commands.Bind(CommandId::Exit, [&window](QAction*) { window.close(); });
    for (const CommandId id :
         {CommandId::LookAndFeelFlat, CommandId::LookAndFeelStandard, CommandId::LookAndFeelUltraFlat}) {
        // One pair of handlers serves all three commands: each action carries its look and feel
        // number in its data, which is stored on a click and compared for the check mark. With the
        // setting equal to one action's number, only actions with that number are checked.
        commands.Bind(
            id, [&settings](QAction* action) { settings.SetLookAndFeel(action->data().toInt()); },
            [&settings](QAction* action) { action->setChecked(settings.LookAndFeel() == action->data().toInt()); });
    }
}

void MainWindowModule::ShowOptions() {
    DatabaseSaver& saver = m_files.Saver();
    TFrmOptions options(
        m_core.Settings(), m_core.Kernel(), [&saver] { saver.SaveAndWait(); }, m_window.get());
    // Must be set before exec, which blocks until the dialog is closed.
    options.SetBeforePasswordChange([&saver] { saver.BackUpNow(); });
    options.exec();
    // Runs however the dialog was closed, since its result is not looked at.
    m_files.ApplyBackupOptions();
}

// m_tip becomes null by itself when the tip window is deleted, so the next call makes a new one;
// while it exists, the same window is shown again.
void MainWindowModule::ShowTipOfTheDay() {
    if (m_tip == nullptr) {
        // The window deletes itself when it closes.
        m_tip = new TFrmTip(m_core.Folders().TipsPath(), m_core.Settings(), m_window.get());
    }
    m_tip->Show();
}

void MainWindowModule::RegisterHotKeys() {
    // On a repeated call the assignment destroys the previous object and its connection before the
    // keys are registered again.
    m_hotKeys = std::make_unique<GlobalHotKeys>();
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier;
    m_hotKeys->Register(kHotKeyNewTask, Qt::Key_A, modifiers);
    m_hotKeys->Register(kHotKeyHide, Qt::Key_H, modifiers);
    m_hotKeys->Register(kHotKeyRestore, Qt::Key_S, modifiers);
    connect(m_hotKeys.get(), &GlobalHotKeys::activated, this, [this](int id) {
        switch (id) {
        case kHotKeyNewTask:
            m_window->NewTaskFromAnywhere();
            break;
        case kHotKeyHide:
            m_window->MinimizeToTray();
            break;
        case kHotKeyRestore:
            m_window->RestoreFromTray();
            break;
        default:
            break;
        }
    });
}

// Does nothing if no keys are registered; otherwise the connection to the handler ends with the
// object.
void MainWindowModule::ReleaseHotKeys() {
    m_hotKeys.reset();
}

} // namespace listora
