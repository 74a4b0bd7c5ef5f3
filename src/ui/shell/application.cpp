#include "ui/shell/application.h"

#include "app/application_prop_manager.h"
#include "core/application_kind.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/display_text.h"
#include "ui/main_window.h"
#include "ui/message_box_prompter.h"
#include "ui/shell/program_folders.h"

#include <QApplication>

namespace listora {

int RunApplication(int argc, char** argv, int applicationKind) {
    QApplication application(argc, argv);
    const auto kind = static_cast<TApplicationKind>(applicationKind);
    const QString productName = ToDisplayText(ProductNameOf(kind));
    QApplication::setApplicationName(productName);
    const ProgramFolders folders = ProgramFolders::ForEdition(
        QApplication::applicationFilePath().section(QLatin1Char('/'), -1).toStdString(),
        QApplication::applicationFilePath().toStdString());
    folders.CreateFolders();
    TTMApplicationPropManager settings(kind, folders.SettingsFilePath().string(), folders.DataFolder().string());
    settings.LoadSettings();
    MessageBoxPrompter prompter;
    SystemClock clock;
    TTMFacade kernel(clock, prompter, {}, kind);
    CommandSet commands(applicationKind);
    TFrmMain::Services services;
    services.commands = &commands;
    services.kernel = &kernel;
    services.settings = &settings;
    services.folders = &folders;
    services.productName = productName;
    TFrmMain window(services);
    window.RestoreLayout();
    commands.UpdateAll();
    window.show();
    return QApplication::exec();
}

} // namespace listora
