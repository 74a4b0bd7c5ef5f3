/*
 * Drives SyncController against a local CalDAV server, with a real kernel, database file and sync
 * state in a temporary folder. A test usually makes a calendar, puts tasks on the server through
 * RunPeer or into the kernel, starts a run and turns the event loop until IsRunning is false. It
 * then compares the kernel's tasks, the server's list, the save count, the status texts and the
 * state file. Runs in the background need that loop; SyncAtExit is checked as soon as it returns.
 */
#include "ui/control/sync_controller.h"

#include "app/application_prop_manager.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"
#include "exchange/caldav/sync_state.h"
#include "support/radicale_server.h"
#include "support/facade_harness.h"
#include "ui/widget_lookup.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Counts the kernel's update batches and the saves, in order.
class KernelTrail final : public ITMKernelListener {
public:
    // Recorded before the save and not after it, so one save makes one entry.
    void OnBeforeSave(Stream*) override { events.push_back("save"); }
    void OnAfterSave(Stream*) override {}
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override { events.push_back("begin"); }
    void OnEndUpdate() override { events.push_back("end"); }

    std::vector<std::string> events;
};

// Wires a controller to a kernel, settings and server of its own for each test. The settings are
// complete from the start except for the calendar, which MakeCalendar adds.
class SyncControllerTest : public ::testing::Test {
protected:
    SyncControllerTest() {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // doesn't allow.
        EXPECT_TRUE(harness.kernel.OpenFile(harness.DatabasePath(), true));
        settings.SetCalDavUsing(true);
        settings.SetCalDavServer(server.Url());
        settings.SetCalDavUser(RadicaleServer::kUser);
        settings.SetCalDavPassword(RadicaleServer::kPassword);
        // One minute is the interval, so a single MinuteTick is enough to make a run due.
        settings.SetCalDavSyncMin(1);
        // Counts the controller's requests to save, apart from the save events that the kernel
        // itself reports to trail.
        controller.SetSaveDatabase([this] {
            ++saves;
            harness.kernel.Save();
        });
        controller.SetStatusShower([this](const QString& text) { shown.push_back(text.toStdString()); });
        // Added after OpenFile, so trail starts empty and holds what the test itself causes.
        harness.kernel.AddListener(&trail);
    }
    // The trail is destroyed before harness, being declared after it, so the kernel has to forget
    // it while both still exist.
    ~SyncControllerTest() override { harness.kernel.RemoveListener(&trail); }

    // Creates the calendar with a client of its own and the right password, so a test can spoil
    // the controller's settings afterwards without affecting this step.
    std::string MakeCalendar() {
        HttpClient http({RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}}, nullptr);
        CalDavClient client(http);
        calendar = client.MakeCalendar(server.Url() + RadicaleServer::kUser + "/", "tasks", "Tasks");
        settings.SetCalDavCalendar(calendar);
        return calendar;
    }
    void AddLocalTasks() {
        for (const char* name : {"Write the report", "Call Anna"}) {
            harness.kernel.GetTaskManager()->CreateTask()->SetName(name);
        }
    }
    // Waits for the end of a run, not for its success: a failed run satisfies it too, and the
    // result has to be checked separately.
    bool WaitForTheEnd() {
        return WaitUntil([this] { return !controller.IsRunning(); });
    }
    // Sorted, so tests can compare names without depending on the order in which tasks arrived.
    std::vector<std::string> TaskNames() const {
        std::vector<std::string> names;
        const ITMTaskManager& tasks = *harness.kernel.GetTaskManager();
        for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
            names.push_back(tasks.GetTask(i)->GetName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // What the database file holds, read by a second kernel once the first has let go of it.
    int SavedTaskCount() {
        // Leaves the harness's kernel without its database, so tests call this after their checks
        // of TaskNames.
        harness.kernel.CloseFile();
        TTMFacade reread(harness.clock, harness.prompter);
        EXPECT_TRUE(reread.OpenFile(harness.DatabasePath(), false));
        EXPECT_TRUE(reread.Load(false));
        return reread.GetTaskManager()->GetCount();
    }
    std::filesystem::path StatePath() const {
        // The state's path is derived from the database's path, and the folder is the same one the
        // controller is given below.
        return SyncStatePath(harness.folder.Path() / "sync", harness.DatabasePath());
    }

    // The order of these members matters: the server needs the harness's folder, and the
    // controller needs the kernel and the settings, so each is declared after what it uses.
    FacadeHarness harness;
    RadicaleServer server{harness.folder};
    TTMApplicationPropManager settings{akOrganizer};
    SyncController controller{harness.kernel, settings, harness.folder.Path() / "sync"};
    KernelTrail trail;
    std::vector<std::string> shown;
    std::string calendar;
    int saves = 0;
};

TEST_F(SyncControllerTest, TasksOnTheServerArriveInOneUpdateAndAreSavedWithTheState) {
    MakeCalendar();
    RunPeer(calendar, {"add", "milk-1", "Buy milk"});
    RunPeer(calendar, {"add", "bread-1", "Buy bread"});
    // Made before the run starts, since a spy records the signals sent after its creation.
    QSignalSpy finished(&controller, &SyncController::Finished);

    ASSERT_TRUE(controller.SyncNow());
    // The window goes on meanwhile: the network is not waited for.
    EXPECT_TRUE(controller.IsRunning());
    ASSERT_TRUE(WaitForTheEnd());

    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Buy bread", "Buy milk"}));
    // Two tasks arrived, yet there is one begin and one end: they were merged in a single batch,
    // and the save came after the batch was closed.
    EXPECT_EQ(trail.events, (std::vector<std::string>{"begin", "end", "save"}));
    // The database on disk holds the task, and the state knows the object.
    EXPECT_EQ(SavedTaskCount(), 2);
    // One object for each of the two tasks, read back from the file rather than from the
    // controller.
    EXPECT_EQ(SyncState::Load(StatePath()).objects.size(), 2u);
    EXPECT_EQ(SyncState::Load(StatePath()).collection, calendar);
    // Progress and the result reach the status bar.
    ASSERT_FALSE(shown.empty());
    // The first text is shown at the start of the run and the last one at its end, where it must
    // equal LastResult.
    EXPECT_NE(shown.front().find("Synchronizing with"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(shown.back()), controller.LastResult());
    EXPECT_NE(shown.back().find("2 received"), std::string::npos) << shown.back();
}

TEST_F(SyncControllerTest, TheDatabasesTasksAreSentAndTheExitBringsWhatCameMeanwhile) {
    MakeCalendar();
    AddLocalTasks();
    QSignalSpy finished(&controller, &SyncController::Finished);
    ASSERT_TRUE(controller.SyncNow());
    // SyncNow has returned but the event loop has not turned yet, so nothing may have been saved
    // so far.
    EXPECT_EQ(saves, 0);
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_NE(finished.at(0).at(1).toString().toStdString().find("2 sent"), std::string::npos);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(std::filesystem::exists(StatePath()));
    // rfind with position 0 can match at the start alone, which makes it a test for a prefix. With
    // two local tasks, the first upload reads "Sending 1 of 2".
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& text) { return text.rfind("CalDAV: Sending 1 of 2", 0) == 0; }),
              shown.end());
    EXPECT_EQ(shown.back().rfind("CalDAV: In sync with " + calendar, 0), 0u) << shown.back();
    EXPECT_EQ(Lines(RunPeer(calendar, {"list"})).size(), 2u);

    RunPeer(calendar, {"add", "peer-task-1", "Water the plants"});
    // Blocks until the exit run is over, for ten seconds at the most, so the results are checked
    // next without WaitForTheEnd.
    controller.SyncAtExit(std::chrono::seconds(10));
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Call Anna", "Water the plants", "Write the report"}));
    // One save for the first run and one for the exit run that brought the peer's task.
    EXPECT_EQ(saves, 2);
}

TEST_F(SyncControllerTest, TheMergeWaitsWhileAModalWindowIsOpen) {
    MakeCalendar();
    AddLocalTasks();
    RunPeer(calendar, {"add", "peer-task-1", "Water the plants"});
    QDialog editor;
    editor.setModal(true);
    editor.show();
    QSignalSpy finished(&controller, &SyncController::Finished);
    ASSERT_TRUE(controller.SyncNow());
    // wait turns the event loop for two seconds and returns false when no signal came. The network
    // part can go on in that time, but the run must not finish while the dialog is open.
    EXPECT_FALSE(finished.wait(2000));
    EXPECT_TRUE(controller.IsRunning());
    // The peer's task is on the server already but must not show up in the kernel under the open
    // editor.
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Call Anna", "Write the report"}));
    editor.close();
    // Closing the dialog is enough to let the merge go on; no second SyncNow is made.
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Call Anna", "Water the plants", "Write the report"}));
}

TEST_F(SyncControllerTest, AFailureChangesNothingOnEitherSide) {
    MakeCalendar();
    AddLocalTasks();
    // Changed after MakeCalendar, so the calendar exists and the login is what fails.
    settings.SetCalDavPassword("wrong");
    ASSERT_TRUE(controller.SyncNow());
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_NE(shown.back().find("401 Unauthorized"), std::string::npos) << shown.back();
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Call Anna", "Write the report"}));
    // The local tasks must not have reached the server, and the checks around it show the same for
    // the kernel and the database.
    EXPECT_TRUE(Lines(RunPeer(calendar, {"list"})).empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(SyncControllerTest, NothingHappensWhileSynchronisingIsSwitchedOff) {
    MakeCalendar();
    settings.SetCalDavUsing(false);
    QSignalSpy finished(&controller, &SyncController::Finished);
    // Goes through the ways a run can start: loading a database, the user's request, the minute
    // tick and the exit.
    controller.DatabaseLoaded();
    EXPECT_FALSE(controller.SyncNow());
    controller.MinuteTick();
    EXPECT_FALSE(controller.IsRunning());
    controller.SyncAtExit(std::chrono::seconds(10));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(std::filesystem::exists(StatePath()));
}

TEST_F(SyncControllerTest, NoSecondSynchronisationStartsWhileOneRuns) {
    MakeCalendar();
    ASSERT_TRUE(controller.SyncNow());
    EXPECT_FALSE(controller.SyncNow());
    controller.DatabaseLoaded();
    controller.MinuteTick();
    // Made after the refused starts but before the event loop turns. A count of one at the end
    // shows that those starts were dropped and not queued for later.
    QSignalSpy finished(&controller, &SyncController::Finished);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(finished.count(), 1);
    // The refusal lasts as long as the run: once it has ended, a new one is accepted.
    EXPECT_TRUE(controller.SyncNow());
    ASSERT_TRUE(WaitForTheEnd());
}

TEST_F(SyncControllerTest, NothingRunsUntilSynchronizationIsConfigured) {
    for (const bool on : {false, true}) {
        settings.SetCalDavUsing(on);
        // Each round lacks one thing: first the switch is off with the server set, then the switch
        // is on with the server's address empty.
        settings.SetCalDavServer(on ? std::string() : server.Url());
        EXPECT_FALSE(controller.IsConfigured());
        EXPECT_FALSE(controller.SyncNow());
    }
    settings.SetCalDavServer(server.Url());
    // No calendar was made in this test, so a configured state doesn't depend on one.
    EXPECT_TRUE(controller.IsConfigured());
    // With switch and server still set, closing the database alone must end the configured state.
    harness.kernel.CloseFile();
    EXPECT_FALSE(controller.IsConfigured());
}

TEST_F(SyncControllerTest, AFailureIsReportedOnceAndRetriedQuietlyUntilItIsOver) {
    MakeCalendar();
    RunPeer(calendar, {"add", "milk-1", "Buy milk"});
    // Stopped after the peer's task was stored, so the task waits on the server until it is
    // started again.
    server.Stop();
    QSignalSpy failures(&controller, &SyncController::FailureReported);
    QSignalSpy finished(&controller, &SyncController::Finished);

    // Starts the run by itself, without a request from the user; failures of such runs are the
    // ones that are not repeated.
    controller.DatabaseLoaded();
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.at(0).at(0).toString().startsWith(QStringLiteral("CalDAV: Synchronization failed: ")));
    const std::vector<std::string> afterFailure = shown;

    // The interval (one minute here) retries; the same failure again says nothing more.
    for (int retry = 0; retry < 2; ++retry) {
        controller.MinuteTick();
        EXPECT_TRUE(controller.IsRunning());
        ASSERT_TRUE(WaitForTheEnd());
    }
    // The first run and two retries make three ends, while the failure was reported once.
    EXPECT_EQ(finished.count(), 3);
    EXPECT_EQ(failures.count(), 1);
    // Equal lists mean that the retries withheld their progress texts too, not just the error.
    EXPECT_EQ(shown, afterFailure);
    EXPECT_TRUE(TaskNames().empty());

    server.Start();
    // The settings are untouched since the failure, so an ordinary tick has to recover by itself.
    controller.MinuteTick();
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"Buy milk"});
    // Success ends the quiet: the result is shown again.
    EXPECT_NE(shown.back().find("1 received"), std::string::npos) << shown.back();
}

TEST_F(SyncControllerTest, AWrongPasswordIsReportedWithTheServersWords) {
    MakeCalendar();
    settings.SetCalDavPassword("wrong");
    QSignalSpy failures(&controller, &SyncController::FailureReported);
    ASSERT_TRUE(controller.SyncNow());
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_EQ(failures.count(), 1);
    // The HTTP status has to be part of the reported text, so the user can tell a wrong login from
    // a server out of reach.
    EXPECT_TRUE(failures.at(0).at(0).toString().contains(QStringLiteral("401"))) << shown.back();
    // Asked for by the user, the same failure is shown again.
    ASSERT_TRUE(controller.SyncNow());
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(failures.count(), 2);
}

TEST_F(SyncControllerTest, ADamagedStateFileIsReportedAndLeftAsItIs) {
    MakeCalendar();
    // An output stream doesn't create folders, so the state's folder has to exist before the file
    // is written.
    std::filesystem::create_directories(StatePath().parent_path());
    std::ofstream(StatePath()) << "not a sync state\n";
    QSignalSpy failures(&controller, &SyncController::FailureReported);
    // The state is found unreadable before a run begins, so SyncNow returns false and the report
    // is there at once, without waiting.
    EXPECT_FALSE(controller.SyncNow());
    EXPECT_FALSE(controller.IsRunning());
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.at(0).at(0).toString().startsWith(QStringLiteral("CalDAV: Synchronization failed: ")));
    // Compared whole, since a fresh state written over the file would lose what could still be
    // recovered from it.
    EXPECT_EQ(TempDir::ReadFile(StatePath().string()), "not a sync state\n");
    EXPECT_EQ(saves, 0);
}

TEST_F(SyncControllerTest, TheExitSynchronisationKeepsTheTaskInTheDatabaseAndTheState) {
    MakeCalendar();
    RunPeer(calendar, {"add", "milk-1", "Buy milk"});
    // Nothing turns the event loop after this call, so the merge, the save and the state have to
    // be finished when it returns.
    controller.SyncAtExit(std::chrono::seconds(10));
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(SavedTaskCount(), 1);
    EXPECT_EQ(SyncState::Load(StatePath()).objects.size(), 1u);
}

TEST_F(SyncControllerTest, AServerThatDoesNotAnswerHoldsTheExitOnlyForItsBudget) {
    // Takes connections and never answers.
    QTcpServer silent;
    // Listening without a port given picks a free one. The system completes connections to a
    // listening socket by itself, so the client connects and then waits for a reply.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    settings.SetCalDavServer("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/");
    const auto start = std::chrono::steady_clock::now();
    // The budget is 300 milliseconds; the limit of two seconds below leaves room for a slow
    // machine.
    controller.SyncAtExit(std::chrono::milliseconds(300));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Well below the client's own time limit for a request at exit.
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_FALSE(controller.IsRunning());
    // An exit run that was cut short must leave no state behind that claims a synchronisation took
    // place.
    EXPECT_FALSE(std::filesystem::exists(StatePath()));
}

} // namespace
} // namespace listora::test
