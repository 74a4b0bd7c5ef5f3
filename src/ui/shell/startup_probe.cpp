#include "ui/shell/startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <unistd.h>

namespace listora {

double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return -1;
    }
    // The command name may hold spaces: count the fields after its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    // Two characters on, past the parenthesis and the space, field 3 begins. The loop then reads
    // fields 3 to 21, which leaves field 22 for the next read.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // The start time is field 22 of the line; field 3 is the first after the name.
    for (int index = 3; index < 22 && fields >> field; ++index) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) {
        return -1;
    }
    timespec now{};
    // This clock also counts time spent suspended, as the start time does; CLOCK_MONOTONIC would
    // fall behind after a suspend.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // At 100 ticks per second, a start at tick 5000 is 50000 ms; with the clock at 50250 ms the
    // result is 250.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
}

namespace {

bool IsMainWindow(const QWidget* window) {
    return window != nullptr && window->objectName() == QStringLiteral("FrmMain");
}

void Report(const QByteArray& mode) {
    std::fprintf(stderr, "start-up: %.0f ms\n", MillisecondsSinceProcessStart());
    std::fflush(stderr);
    if (mode == "exit") {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (IsMainWindow(window)) {
                window->close();
            }
        }
    }
}

// Waits for the main window's first painting (the grid with it); the report follows once the event loop
// has nothing left to do.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QByteArray mode, QObject* parent) : QObject(parent), m_mode(std::move(mode)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            IsMainWindow(static_cast<QWidget*>(watched)->window())) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [mode = m_mode] { Report(mode); });
            deleteLater();
        }
        return false;
    }

private:
    QByteArray m_mode;
};

} // namespace

void ReportStartUpWhenIdle() {
    const QByteArray mode = qgetenv("LISTORA_REPORT_STARTUP");
    if (mode.isEmpty()) {
        return;
    }
    qApp->installEventFilter(new FirstPaintWatch(mode, qApp));
}

} // namespace listora
