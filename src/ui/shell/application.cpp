#include "ui/shell/application.h"

#include "core/application_kind.h"
#include "ui/platform/display_text.h"
#include "ui/platform/icons.h"
#include "ui/platform/termination_signals.h"
#include "ui/shell/command_line.h"
#include "ui/shell/command_module.h"
#include "ui/platform/program_folders.h"
#include "ui/shell/single_instance.h"
#include "ui/shell/startup_probe.h"
#include "ui/views/accessible_application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSessionManager>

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
    // Before the application exists: the accessibility bridge may ask for the program's object at once.
    InstallApplicationAccessibility();
    QApplication application(argc, argv);
    QApplication::setApplicationName(ToDisplayText(ProductNameOf(kind)));
    QApplication::setApplicationVersion(QStringLiteral(LISTORA_VERSION));
    QApplication::setWindowIcon(ApplicationIcon(applicationKind));
    // The window hides in the notification area; only closing it (or Exit) ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString executable = QApplication::applicationFilePath();
    SingleInstance instance(executable);
    if (!instance.TryBecomePrimary()) {
        if (instance.ActivationConfirmed()) {
            return 0;
        }
        std::fprintf(stderr, "%s\n", instance.Problem().toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QApplication::applicationName(), instance.Problem());
        return 1;
    }
    const ProgramFolders folders =
        ProgramFolders::ForEdition(QFileInfo(executable).completeBaseName().toStdString(), executable.toStdString());
    Tdm module(applicationKind, folders);
    QObject::connect(&instance, &SingleInstance::activationRequested, &module, &Tdm::Activate);
    QObject::connect(&module, &Tdm::quitRequested, &application, &QApplication::quit);
    // Logout, shutdown and kill end the program as closing its window does: everything is saved first.
    // Every event loop ends, a dialog of the start included (each later one returns at once), so that the
    // program ends whatever it is showing.
    TerminationSignals termination;
    bool terminated = false;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, [&terminated] {
        terminated = true;
        QCoreApplication::exit(0);
    });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &module,
                     [&module](QSessionManager&) { module.CommitData(); });

    // Only the editions with several database files take a file from the command line.
    if (!module.Start(request.databasePath)) {
        return terminated ? 0 : 1;
    }
    if (terminated) {
        module.Shutdown();
        return 0;
    }
    ReportStartUpWhenIdle();
    const int status = QApplication::exec();
    module.Shutdown();
    return status;
}

} // namespace listora
