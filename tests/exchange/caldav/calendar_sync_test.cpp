/*
 * Runs the calendar synchronisation against a live Radicale server and compares the tasks in the
 * local kernel with the objects on the server. A test makes a calendar, adds tasks, synchronises,
 * then edits one side or both (`RunPeer` plays the second client) and synchronises again. The
 * fixture's `Sync` reads and writes the state file at `statePath`, so successive calls continue
 * from one another, and several tests alter that file in between. A final run that reports
 * "nothing changed" shows that both sides and the saved state agree.
 */
#include "radicale_fixture.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/status_sink.h"
#include "exchange/caldav/sync_merge.h"
#include "exchange/icalendar/calendar_object.h"
#include "exchange/transfer_error.h"
#include "support/test_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace listora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Times are counted in days, so an hour is a twenty-fourth.
constexpr double kOneHour = 1.0 / 24.0;

// Stops the server when a status text starts with the given one.
class StopServerAt final : public StatusSink {
public:
    // The text is matched as a prefix, so "Sending 12 of" hits whatever total follows it. The
    // server stops inside the status call, while the synchronisation is still running.
    StopServerAt(RadicaleServer& server, std::string text) : m_server(server), m_text(std::move(text)) {}
    void Status(const std::string& text) override {
        if (text.starts_with(m_text)) {
            m_server.Stop();
        }
    }

private:
    // Not owned: the server has to outlive the sink, and the test starts it again afterwards.
    RadicaleServer& m_server;
    std::string m_text;
};

// Each behaviour once with sync-collection and once with the PROPFIND listing of ETags.
class TwoWaySync : public CalendarSyncTest, public ::testing::WithParamInterface<bool> {
protected:
    // With the parameter false the options stay as the fixture makes them; with true the listing
    // of ETags is forced.
    SyncOptions Listing() const {
        SyncOptions options = Options();
        options.forceETagListing = GetParam();
        return options;
    }
    std::string SyncBoth() { return Sync(Listing()); }
};

// The second function turns the parameter into the readable end of the test's name: false becomes
// SyncCollection, true ETagListing.
INSTANTIATE_TEST_SUITE_P(Listing, TwoWaySync, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "ETagListing" : "SyncCollection"; });

// Both name lists come back sorted, so the order of creation and the order of the server's listing
// do not matter.
TEST_P(TwoWaySync, FirstSyncUploadsEveryTaskAndASecondFindsNothingToDo) {
    MakeCalendar();
    AddTask("Write the report");
    AddTask("Call Anna");
    AddTask("Buy milk");
    EXPECT_THAT(SyncBoth(), HasSubstr("3 sent"));
    EXPECT_EQ(ServerNames(), TaskNames());
    EXPECT_THAT(SyncBoth(), HasSubstr("nothing changed"));
    EXPECT_EQ(ServerNames(), (std::vector<std::string>{"Buy milk", "Call Anna", "Write the report"}));
}

// The uids are taken before the first synchronisation because the peer addresses the objects by
// uid. The peer makes three edits but the result says "2 received": the change and the addition
// count, the deletion does not.
TEST_P(TwoWaySync, ChangesAddsAndDeletionsOfAnotherClientComeBack) {
    MakeCalendar();
    const std::string changed = TaskUid(*AddTask("Write the report"));
    AddTask("Call Anna");
    const std::string deleted = TaskUid(*AddTask("Buy milk"));
    SyncBoth();

    RunPeer(calendarUrl, {"change", changed, "Write the whole report"});
    RunPeer(calendarUrl, {"add", "peer-task-1", "Water the plants"});
    RunPeer(calendarUrl, {"delete", deleted});
    EXPECT_THAT(SyncBoth(), HasSubstr("2 received"));
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Water the plants", "Write the whole report"));
    EXPECT_THAT(SyncBoth(), HasSubstr("nothing changed"));
}

// Covers the three kinds of local edit in a single run. The priority is changed along with the
// name, so the object differs in more than its summary.
TEST_P(TwoWaySync, LocalChangesAddsAndDeletionsGoUp) {
    MakeCalendar();
    ITMTask* changed = AddTask("Write the report");
    AddTask("Call Anna");
    ITMTask* deleted = AddTask("Buy milk");
    SyncBoth();

    // Moves the time on, so that the edits happen an hour after the first synchronisation.
    clock.Advance(kOneHour);
    changed->SetName("Write the whole report");
    changed->SetPriority(tpHigh);
    AddTask("Water the plants");
    ITMTaskManager& tasks = *kernel.GetTaskManager();
    // `DeleteTask` takes a position, not an id, hence the lookup. The assertion stops the test if
    // nothing was deleted, since the later counts would then mean nothing.
    ASSERT_TRUE(tasks.DeleteTask(tasks.IndexOfId(deleted->GetId()), false));
    EXPECT_THAT(SyncBoth(), HasSubstr("1 deleted on the server"));
    EXPECT_THAT(ServerNames(), ElementsAre("Call Anna", "Water the plants", "Write the whole report"));
    EXPECT_THAT(SyncBoth(), HasSubstr("nothing changed"));
}

// An edit outweighs a deletion: the task deleted here returns with the name the peer gave it, and
// the object stays on the server.
TEST_P(TwoWaySync, DeletedOnOneSideAndChangedOnTheOtherComesBack) {
    MakeCalendar();
    const std::string uid = TaskUid(*AddTask("Write the report"));
    SyncBoth();
    ITMTaskManager& tasks = *kernel.GetTaskManager();
    // Position 0 is the sole task of this test. Its uid was read earlier, while the task still
    // existed.
    ASSERT_TRUE(tasks.DeleteTask(0, false));
    RunPeer(calendarUrl, {"change", uid, "Write the whole report"});
    SyncBoth();
    EXPECT_THAT(TaskNames(), ElementsAre("Write the whole report"));
    EXPECT_THAT(ServerNames(), ElementsAre("Write the whole report"));
}

// The calendar must accept events as well as tasks, so this test does not use the plain
// `MakeCalendar`. The event is mentioned by the first run, makes no local task, and is still on
// the server at the end.
TEST_P(TwoWaySync, AnotherClientsEventsAreLeftAlone) {
    MakeCalendarOfEventsAndTasks();
    AddTask("Write the report");
    RunPeer(calendarUrl, {"add-event", "peer-event-1", "Dentist"});
    EXPECT_THAT(SyncBoth(), HasSubstr("1 objects without a readable task left alone"));
    EXPECT_THAT(TaskNames(), ElementsAre("Write the report"));
    EXPECT_THAT(SyncBoth(), HasSubstr("nothing changed."));
    EXPECT_THAT(Lines(RunPeer(calendarUrl, {"events"})), ElementsAre("peer-event-1"));
    EXPECT_THAT(ServerNames(), ElementsAre("Write the report"));
}

// Judges a run by the requests it sent, not just by its result text. An upload that changes
// nothing would leave the names on both sides equal and show up in the log alone.
class ChangeMarkSync : public CalendarSyncTest {
protected:
    // A synchronisation with its HTTP log; the writes it sent ("PUT /alice/tasks/….ics HTTP/1.1").
    std::vector<std::string> Writes(std::string& result) {
        // The log of the previous run is removed first, so that requests already counted cannot be
        // counted again.
        const std::string logPath = folder.File("http.log");
        std::filesystem::remove(logPath);
        SyncOptions options = Options();
        options.http.logPath = logPath;
        result = Sync(options);
        std::vector<std::string> writes;
        std::ifstream log(logPath);
        for (std::string line; std::getline(log, line);) {
            // Lines with "> " are requests. Cutting two characters turns "> PUT /alice/…" into
            // "PUT /alice/…".
            if (line.starts_with("> PUT ") || line.starts_with("> DELETE ")) {
                writes.push_back(line.substr(2));
            }
        }
        return writes;
    }
};

// The mark decides whether a task is made into its object at all, and the fingerprint whether that
// object differs. Spoiling the fingerprints while keeping the marks separates the two: a run
// without writes proves that the marks alone held the tasks back.
TEST_F(ChangeMarkSync, ATaskWhoseMarkStaysIsNeitherMadeAgainNorSentAndOneWhoseMarkMovedIs) {
    MakeCalendar();
    ITMTask* task = AddTask("Write the report");
    AddTask("Call Anna");
    Sync();
    // A fingerprint no object has: a task made into its object again would now differ and go up.
    SyncState state = SyncState::Load(statePath);
    for (auto& [href, object] : state.objects) {
        // Without a mark the test could not tell the two checks apart, so an empty one ends it
        // here.
        ASSERT_NE(object.mark, "") << href;
        object.fingerprint = "0000000000000000";
    }
    state.Save(statePath);
    std::string result;
    EXPECT_THAT(Writes(result), ElementsAre());
    EXPECT_THAT(result, HasSubstr("nothing changed"));

    // Renamed without a new DateModified, as the grid's in-place editor leaves it.
    task->SetName("Write the whole report");
    // The rename moves the mark of one task, so exactly one PUT is expected, for that task's uid.
    // The run after it sends nothing, which shows that the new mark was saved.
    const std::vector<std::string> writes = Writes(result);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_THAT(writes.front(), HasSubstr("PUT /alice/tasks/" + TaskUid(*task) + ".ics"));
    EXPECT_THAT(result, HasSubstr("1 sent"));
    EXPECT_THAT(ServerNames(), ElementsAre("Call Anna", "Write the whole report"));
    EXPECT_THAT(Writes(result), ElementsAre());
}

// With no mark to rely on, the first run has to find out in another way that the objects are
// unchanged. It must send nothing and store the marks for later runs.
TEST_F(ChangeMarkSync, AStateFileWithoutMarksIsReadAndSendsNothingTwice) {
    MakeCalendar();
    ITMTask* task = AddTask("Write the report");
    AddTask("Call Anna");
    Sync();
    // The file as the earlier version wrote it: version 1, object lines without the mark.
    std::ifstream in(statePath);
    std::string old;
    for (std::string line; std::getline(in, line);) {
        if (line == "listora-sync 2") {
            line = "listora-sync 1";
        } else if (line.starts_with("object\t")) {
            // The mark is the last field, so cutting from the last tab leaves an object line of
            // the older format.
            line.erase(line.rfind('\t'));
        }
        old += line + "\n";
    }
    in.close();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // `Load` reads it on the next line.
    std::ofstream(statePath, std::ios::trunc) << old;
    // Confirms that the rewritten file is accepted and gives an empty mark; otherwise the rest
    // would test the current format again.
    ASSERT_EQ(SyncState::Load(statePath).objects.begin()->second.mark, "");

    std::string result;
    EXPECT_THAT(Writes(result), ElementsAre());
    EXPECT_THAT(result, HasSubstr("nothing changed"));
    for (const auto& [href, object] : SyncState::Load(statePath).objects) {
        EXPECT_NE(object.mark, "") << href << ": the mark is known from now on";
    }
    clock.Advance(kOneHour);
    task->SetPriority(tpHigh);
    EXPECT_EQ(Writes(result).size(), 1u);
    EXPECT_THAT(result, HasSubstr("1 sent"));
}

// The token is replaced by one the server did not issue. The run has to fall back on comparing the
// whole calendar, and still count just the one object the peer changed: "Call Anna" is neither
// received nor sent again.
TEST_F(CalendarSyncTest, ASyncTokenTheServerForgotStartsOverWithoutLosingAnything) {
    MakeCalendar();
    const std::string uid = TaskUid(*AddTask("Write the report"));
    AddTask("Call Anna");
    Sync();
    SyncState state = SyncState::Load(statePath);
    ASSERT_FALSE(state.token.empty());
    state.token = "http://radicale.org/ns/sync/0000000000000000000000000000000000000000000000000000000000000000";
    state.Save(statePath);
    RunPeer(calendarUrl, {"change", uid, "Write the whole report"});
    EXPECT_THAT(Sync(), HasSubstr("1 received, 0 sent"));
    EXPECT_THAT(TaskNames(), ElementsAre("Call Anna", "Write the whole report"));
    // `state` still holds the forged token, so a difference means that the file now has a new one.
    EXPECT_NE(SyncState::Load(statePath).token, state.token);
    EXPECT_THAT(Sync(), HasSubstr("nothing changed"));
}

// One outcome of a conflict. The winner keeps its plain name, and the loser lives on under its
// name with " (conflict)" added.
struct ConflictCase {
    const char* name;
    // The local edit this long after the server's (negative: before it).
    double localLater;
    const char* winner;
    const char* copy;
};

class ConflictSync : public CalendarSyncTest, public ::testing::WithParamInterface<ConflictCase> {};

INSTANTIATE_TEST_SUITE_P(
    Sides, ConflictSync,
    ::testing::Values(ConflictCase{"ServerLater", -kOneHour, "Server's name", "Local name (conflict)"},
                      ConflictCase{"LocalLater", kOneHour, "Local name", "Server's name (conflict)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Both sides change the same task between two synchronisations.
TEST_P(ConflictSync, TheLaterEditWinsAndTheOtherSurvivesAsACopy) {
    MakeCalendar();
    ITMTask* task = AddTask("Write the report");
    const std::string uid = TaskUid(*task);
    Sync();

    // The server's edit lies two hours ahead so that the local one, an hour before or after it, is
    // still later than the first synchronisation: one or three hours after it.
    const double serverEdit = clock.Now() + 2 * kOneHour;
    clock.Set(serverEdit + GetParam().localLater);
    task->SetName("Local name");
    // Set outright, so that the local time of change is exactly the one the case asks for.
    task->SetDateModified(clock.Now());
    RunPeer(calendarUrl, {"change", uid, "Server's name", ToIcalUtcText(serverEdit)});

    EXPECT_THAT(Sync(), HasSubstr("1 conflict kept as copies"));
    const std::vector<std::string> both{GetParam().copy, GetParam().winner};
    std::vector<std::string> expected = both;
    // The lists to compare are sorted, but copy before winner is in order just for ServerLater;
    // for LocalLater "Local name" must move ahead of "Server's name (conflict)".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TaskNames(), expected);
    EXPECT_EQ(ServerNames(), expected);
    // The winner keeps the task's identity on both sides.
    EXPECT_EQ(FindTaskByUid(kernel, uid)->GetName(), GetParam().winner);
    EXPECT_THAT(Sync(), HasSubstr("nothing changed"));
}

// Calls `Fetch`, `Apply` and `Push` by hand instead of through `Sync`, because the peer has to act
// between `Apply` and `Push`.
TEST_F(CalendarSyncTest, AnUploadThatMeetsAServerChangeIsFetchedAndMergedAgain) {
    MakeCalendar();
    ITMTask* task = AddTask("Write the report");
    const std::string uid = TaskUid(*task);
    Sync();

    clock.Advance(kOneHour);
    task->SetName("Local name");
    SyncState state = SyncState::Load(statePath);
    CalendarSync sync(Options(), state, nullptr);
    sync.Fetch();
    sync.Apply(kernel);
    // Between the plan and the upload another client changes the task: the upload must not overwrite it.
    RunPeer(calendarUrl, {"change", uid, "Server's name", ToIcalUtcText(clock.Now() + kOneHour)});
    // The object is no longer the one fetched, so this upload must leave it alone and ask for
    // another round.
    sync.Push();
    ASSERT_TRUE(sync.NeedsAnotherRound());
    EXPECT_THAT(ServerNames(), ElementsAre("Server's name"));
    sync.Fetch();
    sync.Apply(kernel);
    sync.Push();
    EXPECT_FALSE(sync.NeedsAnotherRound());
    // The peer's edit is dated an hour after the clock, so it wins and the local name becomes the
    // copy.
    EXPECT_THAT(TaskNames(), ElementsAre("Local name (conflict)", "Server's name"));
    EXPECT_THAT(ServerNames(), ElementsAre("Local name (conflict)", "Server's name"));
}

// The first synchronisation meets an empty calendar, so the thirty tasks and the peer's one are
// all new to the second.
TEST_F(CalendarSyncTest, AServerThatStopsInTheMiddleLosesNothingAndTheNextSyncCompletes) {
    MakeCalendar();
    Sync();
    for (int i = 0; i < 30; ++i) {
        AddTask("Task " + std::to_string(100 + i));
    }
    RunPeer(calendarUrl, {"add", "peer-task-1", "Water the plants"});
    StopServerAt stopper(server, "CalDAV: Sending 12 of");
    // The fixture's `Sync` saves the state even when it throws, so the next run knows what the
    // broken one had done.
    EXPECT_THROW(Sync(Options(), &stopper), TransferError);
    ASSERT_FALSE(server.Running());
    // 30 local tasks and the peer's one: it had arrived before the sending broke off.
    EXPECT_EQ(TaskNames().size(), 31u);

    server.Start();
    Sync();
    // Still 31: tasks uploaded before the stop do not come back as duplicates.
    EXPECT_EQ(TaskNames().size(), 31u);
    EXPECT_EQ(ServerNames(), TaskNames());
    EXPECT_THAT(Sync(), HasSubstr("nothing changed"));
}

TEST_F(CalendarSyncTest, AWrongPasswordIsToldAndChangesNothing) {
    MakeCalendar();
    AddTask("Write the report");
    SyncOptions options = Options();
    options.http.password = "wrong";
    // A fresh state passed directly, not through `Sync`, so that it can be compared with an
    // untouched one below.
    SyncState state;
    try {
        SynchronizeCalendar(kernel, options, state, nullptr);
        FAIL() << "a wrong password synchronised";
    } catch (const TransferError& error) {
        EXPECT_THAT(error.what(), HasSubstr("401"));
    }
    EXPECT_EQ(state, SyncState{});
    EXPECT_TRUE(ServerTasks().empty());
    EXPECT_THAT(TaskNames(), ElementsAre("Write the report"));
}

// The address given is the server's, not a calendar's. The name "My Work" becomes the path
// "mywork", in lower case and without the space.
TEST_F(CalendarSyncTest, TheServersAddressFindsTheTaskCalendarOrMakesOne) {
    AddTask("Write the report");
    SyncOptions options = Options();
    options.url = server.Url();
    options.calendarName = "My Work";
    EXPECT_THAT(Sync(options), HasSubstr(server.CalendarUrl("mywork")));
    // `MakeCalendar` was not called, so the address must be set by hand before `ServerNames` can
    // list the calendar.
    calendarUrl = server.CalendarUrl("mywork");
    EXPECT_THAT(ServerNames(), ElementsAre("Write the report"));
    // Found again the next time rather than made anew.
    AddTask("Call Anna");
    EXPECT_THAT(Sync(options), HasSubstr(server.CalendarUrl("mywork")));
    EXPECT_THAT(ServerNames(), ElementsAre("Call Anna", "Write the report"));
}

// Neither side has seen the other's hundred, so they add up to 200. Both lists sort as text, with
// "Local 10" before "Local 2", and can be compared directly.
TEST_F(CalendarSyncTest, AHundredTasksEachWaySync) {
    MakeCalendar();
    for (int i = 0; i < 100; ++i) {
        AddTask("Local " + std::to_string(i));
    }
    RunPeer(calendarUrl, {"add-many", "peer", "100"});
    EXPECT_THAT(Sync(), HasSubstr("100 received, 100 sent"));
    EXPECT_EQ(TaskNames().size(), 200u);
    EXPECT_EQ(ServerNames(), TaskNames());
    EXPECT_THAT(Sync(), HasSubstr("nothing changed"));
}

} // namespace
} // namespace listora::test
