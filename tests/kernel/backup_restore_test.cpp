/*
 * Checks that backup copies of a database are listed with their task counts and can be restored.
 * The fixture opens and loads a two-task sample file, and the backup set is built on the harness
 * clock, so the tests move time by hand between copies. The path returned by one restore can be
 * fed to the next, which takes the first one back.
 */
#include "kernel/backup_restore.h"

#include "core/itm_task.h"
#include "kernel/undo_history.h"
#include "model/task_manager.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before opening, so that the restore test can see the replaced database keep exactly
        // this mode.
        database = h.Database(WriteSampleDatabase(21));
        ::chmod(database.c_str(), 0600);
        ASSERT_TRUE(h.kernel.OpenFile(database));
        ASSERT_TRUE(h.kernel.Load(false));
    }

    // The new task stays unsaved until a test calls Save.
    void AddTask(const std::string& name) {
        h.kernel.BeginUpdate();
        ITMTask* task = h.kernel.Tasks().CreateTask();
        task->SetName(name);
        h.kernel.Tasks().NotifyTaskAdded(task);
        h.kernel.EndUpdate();
    }

    FacadeHarness h;
    fs::path database;
    DatabaseBackups backups{h.folder.Path() / "backups", h.clock};
};

TEST_F(BackupRestoreTest, ListsTheCopiesWithTheirTaskCounts) {
    backups.BeforeSave(database);
    AddTask("Third");
    h.kernel.Save();
    h.clock.Advance(1.0);
    backups.BeforeSave(database);
    // Named like a copy but holding no database: it must still be listed, last, with no count
    // instead of an error.
    h.folder.WriteFile("backups/tm_date/tm_date-2020-01-01.tqdb", "not a database");

    const std::vector<BackupListing> listed = ListBackups(backups, database);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].taskCount, 3);
    EXPECT_EQ(listed[1].taskCount, 2);
    EXPECT_EQ(listed[2].taskCount, std::nullopt) << "a copy that cannot be read";
}

TEST_F(BackupRestoreTest, RestoringKeepsThePresentStateAsACopyFirst) {
    backups.BeforeSave(database);
    const fs::path old = backups.List(database).front().file;
    h.clock.Advance(1.0 / 24);
    AddTask("Third");
    AddTask("Fourth");

    const fs::path before = RestoreBackup(h.kernel, backups, old);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 2);
    EXPECT_TRUE(h.kernel.IsOpen());
    EXPECT_FALSE(h.kernel.History().CanUndo()) << "another database: nothing to undo in it";
    // Two sample tasks plus the two unsaved ones make 4.
    EXPECT_EQ(CountDatabaseTasks(before), 4) << "the state before the restore, unsaved tasks included";
    EXPECT_EQ(CountDatabaseTasks(database), 2);
    struct stat info {};
    ASSERT_EQ(::stat(database.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // And back: the restore is taken back by restoring that copy.
    h.clock.Advance(1.0 / 24);
    RestoreBackup(h.kernel, backups, before);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 4);
}

TEST_F(BackupRestoreTest, ACopyThatCannotBeReadLeavesTheDatabase) {
    const std::string broken = h.folder.WriteFile("broken.tqdb", "not a database");
    // Left unsaved, so a count of 3 afterwards shows that the failed restore did not reload the
    // file.
    AddTask("Third");
    EXPECT_THROW(RestoreBackup(h.kernel, backups, broken), std::runtime_error);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 3);
    EXPECT_TRUE(backups.List(database).empty());
}

} // namespace
} // namespace listora::test
