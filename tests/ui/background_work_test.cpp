/*
 * Checks that RunWithProgress moves work off the calling thread, keeps that thread's event loop
 * turning meanwhile, and hands results and exceptions back to the caller. Timers on the test's own
 * thread act as witnesses: they can fire only while the event loop runs inside the call. Locals
 * captured by reference carry the observations out and are compared once the call has returned.
 */
#include "ui/platform/background_work.h"

#include "core/ports/status_sink.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

namespace listora::test {
namespace {

TEST(RunWithProgress, RunsTheWorkOnAnotherThreadBehindAModalDialogAndReturnsWhenItEnds) {
    QWidget window;
    // Atomic because the timer's thread sets it while the worker polls it; the other locals have
    // one writer each and are read after the call.
    std::atomic<bool> release{false};
    std::thread::id worker;
    bool dialogShown = false;
    // While the work waits, the dialog is up and the window's thread still turns its event loop.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        if (QApplication::activeModalWidget() != nullptr) {
            dialogShown = true;
            // This is what lets the worker finish. Were the work run on the calling thread, or no
            // modal dialog shown, the loop below would never end and the test would hang instead
            // of failing.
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
    EXPECT_THROW(
        RunWithProgress(nullptr, QStringLiteral("Exporting ..."), [] { throw std::runtime_error("disk full"); }),
        std::runtime_error);
}

// The preparation reads what the work may not: it runs on this thread, one step per turn of the event loop.
TEST(RunWithProgress, PreparesInStepsBetweenWhichTheWindowRunsAndAnAbandonedRunNeverWorks) {
    for (const Preparation last : {Preparation::Ready, Preparation::Abandoned}) {
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
        // An interval of 0 makes the timer fire whenever the event loop turns, so a higher count
        // at the next step proves a turn in between.
        ticker.start(0);
        std::vector<int> ticksAtStep;
        std::vector<std::thread::id> stepThreads;
        bool worked = false;
        ProgressOptions options;
        options.label = QStringLiteral("Sending ...");
        options.prepare = [&] {
            ticksAtStep.push_back(ticks);
            stepThreads.push_back(std::this_thread::get_id());
            // The step is recorded before the size is tested, so calls 1 to 3 see sizes 1 to 3 and
            // ask for more, and call 4 returns the outcome under test.
            return ticksAtStep.size() < 4 ? Preparation::More : last;
        };
        const bool ran = RunWithProgress(nullptr, options, [&worked](StatusSink&) { worked = true; });

        EXPECT_EQ(ran, last == Preparation::Ready);
        EXPECT_EQ(worked, last == Preparation::Ready);
        // Fatal on purpose: the loop below indexes both vectors, which grow together, one entry
        // per step.
        ASSERT_EQ(ticksAtStep.size(), 4u);
        for (std::size_t i = 1; i < ticksAtStep.size(); ++i) {
            EXPECT_GT(ticksAtStep[i], ticksAtStep[i - 1]) << "the event loop turned before step " << i;
            EXPECT_EQ(stepThreads[i], std::this_thread::get_id());
        }
    }
}

} // namespace
} // namespace listora::test
