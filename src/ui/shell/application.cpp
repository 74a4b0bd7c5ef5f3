#include "ui/shell/application.h"

#include "core/application_kind.h"
#include "ui/display_text.h"
#include "ui/platform/icons.h"
#include "ui/shell/command_line.h"
#include "ui/shell/command_module.h"
#include "ui/shell/program_folders.h"
#include "ui/shell/single_instance.h"
#include "ui/shell/startup_probe.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>
#include <vector>

namespace listora {

int RunApplication(int argc, char** argv, int applicationKind) {
    const auto kind = static_cast<TApplicationKind>(applicationKind);
    // Help, the version and a mistyped option are answered before any window: no display is needed.
    const CommandLineRequest request =
        ReadCommandLine(std::vector<std::string>(argv, argv + argc), kind, LISTORA_VERSION);
    if (!request.run) {
        std::fputs(request.output.c_str(), stdout);
        std::fputs(request.error.c_str(), stderr);
        return request.exitStatus;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(ToDisplayText(ProductNameOf(kind)));
    QApplication::setApplicationVersion(QStringLiteral(LISTORA_VERSION));
    QApplication::setWindowIcon(ApplicationIcon(applicationKind));
    // The window hides in the notification area; only closing it (or Exit) ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString executable = QApplication::applicationFilePath();
    SingleInstance instance(executable);
    if (!instance.TryBecomePrimary()) {
        return 0;
    }
    const ProgramFolders folders =
        ProgramFolders::ForEdition(QFileInfo(executable).completeBaseName().toStdString(), executable.toStdString());
    Tdm module(applicationKind, folders);
    QObject::connect(&instance, &SingleInstance::activationRequested, &module, &Tdm::Activate);
    QObject::connect(&module, &Tdm::quitRequested, &application, &QApplication::quit);

    // Only the editions with several database files take a file from the command line.
    if (!module.Start(request.databasePath)) {
        return 1;
    }
    ReportStartUpWhenIdle();
    const int status = QApplication::exec();
    module.Shutdown();
    return status;
}

} // namespace listora
