/*
 * Checks how the state of a calendar synchronisation is kept in a text file: a line with the
 * version, then tab-separated lines for the collection, the token and the objects. What Save
 * writes, Load must give back equal. A missing file loads as an empty state, which stands for a
 * first synchronisation, while a damaged one throws, so that lost state is not mistaken for a
 * fresh start. The rest covers the name of the state file and the fingerprint of a calendar text.
 */
#include "exchange/caldav/sync_state.h"

#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace listora::test {
namespace {

using ::testing::HasSubstr;

TEST(SyncState, WhatIsSavedIsReadBackEvenWithTabsLineEndsAndPercentSigns) {
    TempDir folder;
    SyncState state;
    state.collection = "http://127.0.0.1:5232/alice/tasks/";
    // The token holds a ready-made %20 beside a raw tab and line end, so the percent sign must be
    // escaped too, or %20 would come back as a space.
    state.token = "http://radicale.org/ns/sync/abc%20\t\r\n";
    state.objects["/alice/tasks/a.ics"] = {"a", "\"e1\"", "0123456789abcdef", "46000.5-0123456789abcdef"};
    state.objects["/alice/tasks/b%20c.ics"] = {"b\tc\nd", "W/\"e2\"", "", "%\t"};
    state.objects["/alice/tasks/event.ics"] = {"", "\"e3\"", "", ""};
    // Nothing here makes the folder sync, so Save has to create it.
    const std::filesystem::path path = folder.Path() / "sync" / "tasks.sync";
    state.Save(path);
    EXPECT_EQ(SyncState::Load(path), state);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SyncState, AMissingFileIsAFirstSynchronisation) {
    TempDir folder;
    EXPECT_EQ(SyncState::Load(folder.Path() / "none.sync"), SyncState{});
}

TEST(SyncState, ADamagedFileIsAnErrorNotAnEmptyState) {
    // In turn: no version line, a wrong one, an object line short of fields, an escape cut after
    // one digit, a last line without its line end, and an unknown version.
    const char* const damaged[] = {
        "",
        "something else\n",
        "listora-sync 1\ncollection\thttp://x/\nobject\t/a.ics\ta\n",
        "listora-sync 1\ntoken\tabc%2\n",
        "listora-sync 1\ncollection\thttp://x/",
        "listora-sync 3\n",
        // An object line of the other version's length.
        "listora-sync 1\nobject\t/a.ics\ta\t\"e1\"\tf\tm\n",
        "listora-sync 2\nobject\t/a.ics\ta\t\"e1\"\tf\n",
    };
    TempDir folder;
    for (const char* text : damaged) {
        const std::string path = folder.WriteFile("damaged.sync", text);
        try {
            SyncState::Load(path);
            ADD_FAILURE() << "read: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(path)) << text;
        }
    }
}

TEST(SyncState, AFileOfTheEarlierVersionIsReadWithEveryChangeMarkUnknown) {
    TempDir folder;
    const std::string path = folder.WriteFile("old.sync", "listora-sync 1\ncollection\thttp://x/tasks/\ntoken\tt1\n"
                                                          "object\t/tasks/a.ics\ta\t\"e1\"\t0123456789abcdef\n"
                                                          "object\t/tasks/event.ics\t\t\"e2\"\t\n");
    // Object lines of version 1 stop after the third value, so the fourth loads as empty.
    SyncState expected;
    expected.collection = "http://x/tasks/";
    expected.token = "t1";
    expected.objects["/tasks/a.ics"] = {"a", "\"e1\"", "0123456789abcdef", ""};
    expected.objects["/tasks/event.ics"] = {"", "\"e2\"", "", ""};
    EXPECT_EQ(SyncState::Load(path), expected);
}

TEST(SyncState, EachDatabaseHasAFileOfItsOwn) {
    const std::filesystem::path folder = "/state/planora/sync";
    // Both databases are called tasks.tqdb, so what follows the dash has to depend on the folder.
    const std::filesystem::path a = SyncStatePath(folder, "/home/anna/work/tasks.tqdb");
    const std::filesystem::path b = SyncStatePath(folder, "/home/anna/home/tasks.tqdb");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), folder);
    EXPECT_TRUE(a.filename().string().starts_with("tasks.tqdb-"));
    // The path is normalised first: work/../work names the same file as work.
    EXPECT_EQ(a, SyncStatePath(folder, "/home/anna/work/../work/tasks.tqdb"));
}

TEST(SyncState, TheFingerprintLeavesOutOnlyTheMomentTheTextWasMade) {
    const std::string a = "BEGIN:VTODO\r\nDTSTAMP:20270105T010000Z\r\nSUMMARY:Milk\r\nEND:VTODO\r\n";
    const std::string b = "BEGIN:VTODO\r\nDTSTAMP:20270106T020000Z\r\nSUMMARY:Milk\r\nEND:VTODO\r\n";
    const std::string c = "BEGIN:VTODO\r\nDTSTAMP:20270105T010000Z\r\nSUMMARY:Milk!\r\nEND:VTODO\r\n";
    EXPECT_EQ(SyncFingerprint(a), SyncFingerprint(b));
    EXPECT_NE(SyncFingerprint(a), SyncFingerprint(c));
    EXPECT_EQ(SyncFingerprint(a).size(), 16u);
}

} // namespace
} // namespace listora::test
