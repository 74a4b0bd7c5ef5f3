/*
 * Runs the command line tool as a separate process and checks its exit code, its output and the
 * files it leaves. The constructor writes a database with two tasks and a password file; `Sync`
 * then builds a shell command around them and collects the result. The database, the password, the
 * captured output and the state folder live in one temporary folder, so the tests can see what a
 * run changed.
 */
#include "radicale_fixture.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

namespace listora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What one run of the tool left behind. The exit code stays -1 if the process did not end by a
// normal exit.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// listora-cli sync on a database of a Planora kind, with a state folder of the test's own.
class CliSyncTest : public ::testing::Test {
protected:
    CliSyncTest() {
        // Starts at the real time, since the tool is a process of its own and does not share this
        // clock.
        ManualClock clock{SystemClock().Now()};
        ScriptedPrompter prompter;
        TTMFacade kernel(clock, prompter, {}, akOrganizer);
        EXPECT_TRUE(kernel.OpenFile(database, true));
        for (const char* name : {"Write the report", "Call Anna"}) {
            ITMTask* task = kernel.Tasks().CreateTask();
            task->SetName(name);
        }
        // Saved and closed before the tool opens the same file.
        kernel.Save();
        kernel.CloseFile();
        // The line feed is deliberate: the successful runs show that it is not taken as part of
        // the password.
        folder.WriteFile("password", std::string(RadicaleServer::kPassword) + "\n");
        std::filesystem::permissions(folder.File("password"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    // `XDG_STATE_HOME` applies to this command alone and keeps the state out of the user's own
    // folder. Paths and addresses stand in single quotes, so they must not contain one. Input
    // comes from /dev/null, so a question from the tool meets the end of input instead of waiting.
    CliRun Sync(const std::string& url, const std::string& passwordFile) const {
        const std::string command = "XDG_STATE_HOME='" + folder.File("state") + "' '" + LISTORA_CLI_PATH + "' sync '" +
                                    database + "' --url '" + url + "' --user " + RadicaleServer::kUser +
                                    " --password-file '" + passwordFile + "' >'" + folder.File("out") + "' 2>'" +
                                    folder.File("err") + "' </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::ReadFile(folder.File("out")),
                TempDir::ReadFile(folder.File("err"))};
    }

    bool StateWritten() const { return std::filesystem::exists(folder.Path() / "state" / "planora" / "sync"); }

    // Declared first because the server and the database path are both initialised from it; it is
    // also destroyed last.
    TempDir folder;
    RadicaleServer server{folder};
    std::string database = folder.File("work.tqdb");
};

// The database is work.tqdb, so the calendar is called "work". The first run is given the server's
// address, the second the calendar's own.
TEST_F(CliSyncTest, TheServersAddressMakesACalendarNamedAfterTheDatabaseAndFillsIt) {
    const CliRun run = Sync(server.Url(), folder.File("password"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("In sync with " + server.CalendarUrl("work") + ": 0 received, 2 sent"));
    EXPECT_THAT(Lines(RunPeer(server.CalendarUrl("work"), {"list"})), testing::SizeIs(2));
    RunPeer(server.CalendarUrl("work"), {"add", "peer-task-1", "Water the plants"});

    const CliRun again = Sync(server.CalendarUrl("work"), folder.File("password"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("1 received"));
    // Saved in the database: a fresh kernel reads the task the other client made.
    ManualClock clock{SystemClock().Now()};
    ScriptedPrompter prompter;
    TTMFacade kernel(clock, prompter, {}, akOrganizer);
    ASSERT_TRUE(kernel.OpenFile(database));
    ASSERT_TRUE(kernel.Load(false));
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < kernel.Tasks().GetCount(); ++i) {
        names.push_back(kernel.Tasks().GetTask(i)->GetName());
    }
    // Sorted because the order of tasks in the database is not what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("Call Anna", "Water the plants", "Write the report"));
}

// Three ways to fail: the server refuses the login, answers with something that is not a
// multistatus, or is not there at all.
TEST_F(CliSyncTest, AWrongPasswordOrABrokenServerFailsClearlyAndChangesNothing) {
    folder.WriteFile("wrong", "not the password\n");
    std::filesystem::permissions(folder.File("wrong"), std::filesystem::perms::owner_read);
    PythonService broken("caldav/broken_dav.py", {});
    struct Case {
        std::string url;
        std::string passwordFile;
        const char* message;
    };
    // "onnect" matches the word with a capital or a small first letter.
    const Case cases[] = {
        {server.Url(), folder.File("wrong"), "401 Unauthorized"},
        {"http://127.0.0.1:" + std::to_string(broken.Port()) + "/alice/tasks/", folder.File("password"),
         "no valid WebDAV multistatus"},
        {"http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/", folder.File("password"), "onnect"},
    };
    // The whole file as bytes, so even a save without changes in content would be noticed if it
    // wrote different bytes.
    const std::string before = TempDir::ReadFile(database);
    // The cases share one database and one state folder, so both are checked after each run and a
    // trace is blamed on the case that left it.
    for (const Case& c : cases) {
        const CliRun run = Sync(c.url, c.passwordFile);
        EXPECT_EQ(run.exitCode, 1) << c.url;
        EXPECT_THAT(run.err, HasSubstr("the synchronisation with " + c.url + " failed: ")) << c.url;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.url;
        EXPECT_EQ(TempDir::ReadFile(database), before) << c.url;
        EXPECT_FALSE(StateWritten()) << c.url;
    }
}

// A missing address is a usage error with exit code 2, distinct from the 1 of a synchronisation
// that failed.
TEST_F(CliSyncTest, SyncNeedsAnAddress) {
    const std::string command = std::string("'") + LISTORA_CLI_PATH + "' sync '" + database + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
} // namespace listora::test
