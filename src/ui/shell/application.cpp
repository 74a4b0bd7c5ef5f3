#include "ui/shell/application.h"

#include "core/application_kind.h"
#include "ui/display_text.h"
#include "ui/platform/icons.h"
#include "ui/platform/termination_signals.h"
#include "ui/shell/command_module.h"
#include "ui/shell/program_folders.h"
#include "ui/shell/single_instance.h"
#include "ui/shell/startup_probe.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSessionManager>

#include <cstdio>

namespace listora {

int RunApplication(int argc, char** argv, int applicationKind) {
    QApplication application(argc, argv);
    const auto kind = static_cast<TApplicationKind>(applicationKind);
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
    const ProgramFolders folders = ProgramFolders::ForEdition(QFileInfo(executable).completeBaseName().toStdString(),
                                                              executable.toStdString());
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

    // Only the editions with several database files read the command line.
    const QStringList arguments = QApplication::arguments();
    const std::string commandLinePath =
        kind != akSingleUser && arguments.size() > 1 ? arguments.at(1).toStdString() : std::string();
    if (!module.Start(commandLinePath)) {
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
