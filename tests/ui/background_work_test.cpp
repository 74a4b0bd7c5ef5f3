#include "ui/platform/background_work.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace listora::test {
namespace {

TEST(RunWithProgress, RunsTheWorkOnAnotherThreadBehindAModalDialogAndReturnsWhenItEnds) {
    QWidget window;
    std::atomic<bool> release{false};
    std::thread::id worker;
    bool dialogShown = false;
    // While the work waits, the dialog is up and the window's thread still turns its event loop.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        if (QApplication::activeModalWidget() != nullptr) {
            dialogShown = true;
            release = true;
        }
    });
    probe.start(10);
    RunWithProgress(&window, QStringLiteral("Exporting to list.xlsx ..."), [&] {
        worker = std::this_thread::get_id();
        while (!release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog goes with the work";
}

TEST(RunWithProgress, AnExceptionOfTheWorkReachesTheCaller) {
    EXPECT_THROW(RunWithProgress(nullptr, QStringLiteral("Exporting ..."),
                                 [] { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
}

} // namespace
} // namespace listora::test
