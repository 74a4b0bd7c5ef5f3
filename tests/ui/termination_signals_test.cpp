/*
 * Raises real SIGTERM, SIGINT and SIGHUP signals in the test process and checks that each arrives
 * as a Qt signal through the event loop. After the first one the default handlers are back, so a
 * repeated signal ends a program that hangs.
 */
#include "ui/platform/termination_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace listora::test {
namespace {

void (*HandlerOf(int signalNumber))(int) {
    struct sigaction current {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, EachSignalReachesTheEventLoopAndTheNextOneKeepsItsDefault) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        // One signal resets all three handlers, so each round needs a new instance.
        TerminationSignals caught;
        ASSERT_TRUE(caught.IsInstalled());
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
        std::vector<int> received;
        QObject::connect(&caught, &TerminationSignals::terminationRequested, &caught,
                         [&received](int number) { received.push_back(number); });

        ASSERT_EQ(::raise(signalNumber), 0);
        const QDeadlineTimer deadline(5000);
        // Delivery needs the event loop; the deadline keeps a lost signal from hanging the test.
        while (received.empty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        EXPECT_EQ(received, std::vector<int>{signalNumber});
        for (const int other : {SIGTERM, SIGINT, SIGHUP}) {
            EXPECT_EQ(HandlerOf(other), SIG_DFL) << "a second signal would not end a stuck program";
        }
    }
}

TEST(TerminationSignals, OnlyOneInstanceCatchesThem) {
    TerminationSignals first;
    TerminationSignals second;
    EXPECT_TRUE(first.IsInstalled());
    EXPECT_FALSE(second.IsInstalled());
}

} // namespace
} // namespace listora::test
