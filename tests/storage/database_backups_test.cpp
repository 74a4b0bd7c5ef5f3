/*
 * Checks the dated copies kept of a database file, using a temporary folder and a clock set by
 * hand. BeforeSave makes at most one copy a day, while MakeCopy always makes one and adds the time
 * to its name. The copies are read back through List, newest first, and through the file system
 * for content and permissions. The tests also cover which copies are kept, what happens when no
 * copy can or need be made, and a second folder with its own limit.
 */
#include "storage/database_backups.h"

#include "core/clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

class DatabaseBackupsTest : public ::testing::Test {
protected:
    // The folder is declared before the database path, so it exists by the time this writes the
    // file into it.
    DatabaseBackupsTest() : database(fs::path(folder.WriteFile("work.tqdb", "the database"))) {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const DatabaseBackup& copy : backups.List(database)) {
            names.push_back(copy.file.filename().string());
        }
        return names;
    }

    TempDir folder;
    ManualClock clock{EncodeDate(2027, 1, 4) + EncodeTime(9, 30)};
    DatabaseBackups backups{folder.Path() / "data" / "planora" / "backups", clock};
    fs::path database;
};

TEST_F(DatabaseBackupsTest, TheFirstSaveOfEachDayKeepsTheFileAsItWas) {
    backups.BeforeSave(database);
    EXPECT_EQ(Names(), (std::vector<std::string>{"work-2027-01-04.tqdb"}));
    EXPECT_EQ(TempDir::ReadFile((backups.FolderFor(database) / "work-2027-01-04.tqdb").string()), "the database");

    // Stands for the first save of the day. The noon call must not copy this text under the same
    // date; it first appears in the next day's copy.
    folder.WriteFile("work.tqdb", "changed at noon");
    clock.Set(EncodeDate(2027, 1, 4) + EncodeTime(12, 0));
    backups.BeforeSave(database);
    EXPECT_EQ(Names(), (std::vector<std::string>{"work-2027-01-04.tqdb"})) << "one copy a day";

    clock.Set(EncodeDate(2027, 1, 5) + EncodeTime(8, 0));
    backups.BeforeSave(database);
    EXPECT_EQ(Names(), (std::vector<std::string>{"work-2027-01-05.tqdb", "work-2027-01-04.tqdb"}));
    EXPECT_EQ(TempDir::ReadFile((backups.FolderFor(database) / "work-2027-01-05.tqdb").string()), "changed at noon");

    // Before an import: a copy whatever the day has, told apart by its time.
    const fs::path extra = backups.MakeCopy(database);
    EXPECT_EQ(extra.filename(), "work-2027-01-05-080000.tqdb");
    EXPECT_EQ(Names(), (std::vector<std::string>{"work-2027-01-05-080000.tqdb", "work-2027-01-05.tqdb",
                                                 "work-2027-01-04.tqdb"}));
}

TEST_F(DatabaseBackupsTest, FourteenDaysAndEightWeeksAreKept) {
    // A save every day for 120 days.
    for (int day = 0; day < 120; ++day) {
        clock.Set(EncodeDate(2026, 9, 1) + day + EncodeTime(10, 0));
        backups.BeforeSave(database);
    }
    const std::vector<DatabaseBackup> copies = backups.List(database);
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(DatabaseBackups::kDailyCopies + DatabaseBackups::kWeeklyCopies));
    for (int i = 0; i < DatabaseBackups::kDailyCopies; ++i) {
        EXPECT_EQ(DatePart(copies[static_cast<std::size_t>(i)].made), clock.Today() - i);
    }
    // Starts one past the first weekly copy, because that one may share a week with the oldest
    // daily copy. The whole span lies within one year, so equal week numbers do mean the same
    // week.
    for (std::size_t i = DatabaseBackups::kDailyCopies + 1; i < copies.size(); ++i) {
        EXPECT_NE(IsoWeekNumber(copies[i].made), IsoWeekNumber(copies[i - 1].made)) << "one copy a week";
    }
}

TEST_F(DatabaseBackupsTest, ACopyIsAsPrivateAsTheDatabaseAndOtherFilesAreLeftAlone) {
    // Two different modes show that the copy follows the database's permissions and not one fixed
    // mode.
    for (const mode_t mode : {0600, 0640}) {
        SCOPED_TRACE(mode);
        ::chmod(database.c_str(), mode);
        const fs::path copy = backups.MakeCopy(database);
        struct stat info {};
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
        // An hour's step gives the second copy another name, 103000 after 093000. Both belong to
        // the same day, so RemoveUnkept keeps only the later one.
        clock.Advance(1.0 / 24);
    }
    folder.WriteFile("data/planora/backups/work/notes.txt", "mine");
    // Has the shape of a backup name, but month 13 and day 40 make no date, so it is neither
    // listed nor removed.
    folder.WriteFile("data/planora/backups/work/work-2027-13-40.tqdb", "not a date");
    backups.RemoveUnkept(database);
    EXPECT_TRUE(fs::exists(backups.FolderFor(database) / "notes.txt"));
    EXPECT_TRUE(fs::exists(backups.FolderFor(database) / "work-2027-13-40.tqdb"));
    EXPECT_EQ(Names(), std::vector<std::string>{"work-2027-01-04-103000.tqdb"}) << "the newest copy of the day";
}

TEST_F(DatabaseBackupsTest, ACopyThatCannotBeMadeSaysWhyAndLeavesTheDatabase) {
    // A file where the backups folder should be.
    fs::create_directories(folder.Path() / "data" / "planora");
    folder.WriteFile("data/planora/backups", "in the way");
    // The folder cannot be created over a file, and the error reaches the caller instead of being
    // swallowed.
    EXPECT_THROW(backups.BeforeSave(database), std::system_error);
    EXPECT_EQ(TempDir::ReadFile(database.string()), "the database");

    // Nothing to keep: no file, or an empty one.
    DatabaseBackups elsewhere(folder.Path() / "other", clock);
    elsewhere.BeforeSave(folder.Path() / "missing.tqdb");
    elsewhere.BeforeSave(folder.WriteFile("empty.tqdb", ""));
    // Neither call throws, and the backups folder is not even created when there is nothing to
    // copy.
    EXPECT_FALSE(fs::exists(folder.Path() / "other"));
}

TEST_F(DatabaseBackupsTest, AnExtraFolderKeepsItsOwnNumberOfTheNewestCopies) {
    const fs::path synced = folder.Path() / "synced";
    fs::create_directories(synced);
    ::chmod(synced.c_str(), 0755);
    ::chmod(database.c_str(), 0600);
    // Uses the same main folder as the fixture's backups and adds an extra one limited to two
    // copies. After saves on 4 to 7 January the main folder holds all four, the extra one only
    // those of the 7th and 6th.
    const DatabaseBackups both(folder.Path() / "data" / "planora" / "backups", clock, {synced, 2});
    for (int day = 0; day < 4; ++day) {
        clock.Set(EncodeDate(2027, 1, 4) + day + EncodeTime(9, 0));
        both.BeforeSave(database);
    }
    EXPECT_EQ(both.List(database).size(), 4u);
    const std::vector<DatabaseBackup> extra = both.ListExtra(database);
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_EQ(extra[0].file, synced / "work" / "work-2027-01-07.tqdb");
    EXPECT_EQ(extra[1].file.filename(), "work-2027-01-06.tqdb");
    struct stat info {};
    ASSERT_EQ(::stat(extra[0].file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a protected database's copy stays private there too";
    ASSERT_EQ(::stat(synced.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "the user's own folder is left as it is";
    // The fixture's object shares the main folder but was given no extra one, so the copies in
    // synced are not its own.
    EXPECT_TRUE(backups.ListExtra(database).empty()) << "no extra folder, no copies there";
}

} // namespace
} // namespace listora::test
