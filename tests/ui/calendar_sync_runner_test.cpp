/*
 * Runs the calendar synchronisation against a real local Radicale server, with a real database
 * file and settings, and watches it from outside. SyncNow starts a run that ends with the Finished
 * signal, so tests wait on a QSignalSpy, which keeps the event loop turning. SyncAtExit does the
 * same job before it returns. Outcomes are read in four places: the signal's arguments, the status
 * texts, the save counter, and the tasks on both sides, where RunPeer plays a second client of the
 * same calendar.
 */
#include "ui/control/calendar_sync_runner.h"

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/status_sink.h"
#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"
#include "kernel/facade.h"
#include "support/radicale_server.h"
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class RecordingStatus final : public StatusSink {
public:
    // Kept in order of arrival, so back() is the message left standing at the end of a run.
    std::vector<std::string> texts;
    void Status(const std::string& text) override { texts.push_back(text); }
};

// A Planora database with two tasks, the settings of a calendar on a Radicale server, and the runner.
class CalendarSyncRunnerTest : public ::testing::Test {
protected:
    CalendarSyncRunnerTest() {
        HttpClient http({RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}}, nullptr);
        CalDavClient client(http);
        calendarUrl = client.MakeCalendar(server.Url() + RadicaleServer::kUser + "/", "tasks", "Tasks");
        // EXPECT instead of ASSERT, since the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(kernel.OpenFile(folder.File("work.tqdb"), true));
        for (const char* name : {"Write the report", "Call Anna"}) {
            ITMTask* task = kernel.GetTaskManager()->CreateTask();
            task->SetName(name);
        }
        // The runner already exists when these are set, because members are built before the
        // constructor body. It therefore has to read the settings when a run starts, which also
        // lets single tests change them later.
        settings.SetCalDavUsing(true);
        settings.SetCalDavServer(calendarUrl);
        settings.SetCalDavUser(RadicaleServer::kUser);
        settings.SetCalDavPassword(RadicaleServer::kPassword);
        runner.SetStatusSink(&status);
    }

    std::vector<std::string> TaskNames() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < kernel.GetTaskManager()->GetCount(); ++i) {
            names.push_back(kernel.GetTaskManager()->GetTask(i)->GetName());
        }
        // Sorted so that the expectations don't depend on where a merge places new tasks;
        // ElementsAre compares position by position.
        std::sort(names.begin(), names.end());
        return names;
    }

    bool StateSaved() const {
        // Must name the same state directory as the one handed to the runner below, or the check
        // would look in the wrong place.
        return std::filesystem::exists(SyncStatePath(folder.Path() / "state", kernel.GetFilePath()));
    }

    // First member, so it is built before and destroyed after the server, database, settings and
    // state that keep their files in it.
    TempDir folder;
    RadicaleServer server{folder};
    std::string calendarUrl;
    // Starts at the present time, read once from the system clock.
    ManualClock clock{SystemClock().Now()};
    ScriptedPrompter prompter;
    TTMFacade kernel{clock, prompter, {}, akOrganizer};
    TTMApplicationPropManager settings{akOrganizer, folder.File("planora.dsk"), folder.File("data"),
                                       folder.File("secret.key")};
    int saves = 0;
    CalendarSyncRunner runner{{&kernel, &settings, [this] { return kernel.GetFilePath(); },
                               [this] {
                                   // Counts the save and then really performs it, so the tests see
                                   // how often the runner asked while the file on disk stays
                                   // current.
                                   ++saves;
                                   kernel.Save();
                               },
                               folder.Path() / "state"}};
    RecordingStatus status;
};

TEST_F(CalendarSyncRunnerTest, TheNetworkRunsOnTheWorkerAndTheDatabaseIsSavedBeforeTheState) {
    QSignalSpy finished(&runner, &CalendarSyncRunner::Finished);
    runner.SyncNow();
    // The window's thread goes on while the worker waits for the server.
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(saves, 0);
    ASSERT_TRUE(finished.wait(30000));
    // The signal carries success first and a text second; the text is printed if the run failed.
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
    EXPECT_THAT(finished.at(0).at(1).toString().toStdString(), HasSubstr("2 sent"));
    // One save covers the whole run, though two tasks were sent.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(StateSaved());
    EXPECT_THAT(status.texts, Contains(StartsWith("CalDAV: Sending 1 of 2")));
    EXPECT_THAT(status.texts.back(), StartsWith("CalDAV: In sync with " + calendarUrl));
    EXPECT_THAT(Lines(RunPeer(calendarUrl, {"list"})), testing::SizeIs(2));

    // At exit on this thread, without waiting for the timer.
    RunPeer(calendarUrl, {"add", "peer-task-1", "Water the plants"});
    // No wait follows, so the peer's task must be merged and the database saved by the time this
    // returns. The save count goes from 1 to 2.
    runner.SyncAtExit();
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Water the plants", "Write the report"));
    EXPECT_EQ(saves, 2);
}

TEST_F(CalendarSyncRunnerTest, TheMergeWaitsWhileAModalWindowIsOpen) {
    // Gives the run something to merge: a third task that is on the server but not yet in the
    // database.
    RunPeer(calendarUrl, {"add", "peer-task-1", "Water the plants"});
    QDialog editor;
    editor.setModal(true);
    // show() returns at once, unlike exec(), so the test can go on while the dialog stays open and
    // modal.
    editor.show();
    QSignalSpy finished(&runner, &CalendarSyncRunner::Finished);
    runner.SyncNow();
    // The wait turns the event loop for two seconds, so the run has the chance to finish and must
    // hold back because of the dialog. The unchanged names show that the merge itself is withheld,
    // not just the signal.
    EXPECT_FALSE(finished.wait(2000));
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Write the report"));
    editor.close();
    // Closing the dialog is enough: the held run completes without a second SyncNow.
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Water the plants", "Write the report"));
}

TEST_F(CalendarSyncRunnerTest, AFailureIsToldInTheStatusBarAndChangesNothing) {
    // Replaces the password set in the constructor, so the server refuses the run.
    settings.SetCalDavPassword("wrong");
    QSignalSpy finished(&runner, &CalendarSyncRunner::Finished);
    runner.SyncNow();
    ASSERT_TRUE(finished.wait(30000));
    // Finished is emitted for a failed run too, with false as its first argument; whoever waits
    // for it is not left hanging.
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_THAT(status.texts.back(), HasSubstr("401 Unauthorized"));
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Write the report"));
    // Neither side changes: the two local tasks remain, and none of them has reached the server.
    EXPECT_TRUE(Lines(RunPeer(calendarUrl, {"list"})).empty());
}

TEST_F(CalendarSyncRunnerTest, NothingHappensWhileSynchronisingIsSwitchedOff) {
    settings.SetCalDavUsing(false);
    QSignalSpy finished(&runner, &CalendarSyncRunner::Finished);
    // Each of the three entry points is called in turn, since each has to respect the switch.
    // Unlike in the first test, IsRunning is false right after SyncNow, so no run was started at
    // all.
    runner.Start();
    runner.SyncNow();
    EXPECT_FALSE(runner.IsRunning());
    runner.SyncAtExit();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(saves, 0);
    // A state file would claim a synchronisation that never took place.
    EXPECT_FALSE(StateSaved());
}

} // namespace
} // namespace listora::test
