#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace listora::bench {

// The main function of a benchmark that needs a Qt application (Application: QCoreApplication for the
// models, QApplication for widgets, on the offscreen platform unless another is asked for). beforeExit runs
// while the application still exists, for what must be taken down with it.
template <typename Application> int RunWithQtApplication(int argc, char** argv, void (*beforeExit)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit != nullptr) {
        beforeExit();
    }
    return 0;
}

} // namespace listora::bench
