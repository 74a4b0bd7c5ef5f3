/*
 * Runs whole database sessions in temporary folders and reads back the permission bits of the
 * folders and files they leave. A session is opened, loaded and saved in that order, and modes are
 * read only after SaveAndWait has returned. The tests cover a first start, files that already
 * exist with other modes, and Organizer databases that may be shared with a group. Some start a
 * second session on the same folder to see what it does with modes set in between.
 */
#include "database_file_session.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    // The mask drops the file type bits and keeps the permission and special bits. A path that
    // cannot be read gives 0, which matches none of the expected modes, so a missing file fails
    // the test.
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The modes files get do not depend on a generous umask.
class FileModesTest : public ::testing::Test {
protected:
    // With 022 a plainly created file would get 0644 and a folder 0755, so the tighter modes the
    // tests expect cannot come from the umask. It belongs to the whole process, so the destructor
    // puts the old one back for later tests.
    FileModesTest() : m_savedUmask(::umask(022)) {}
    ~FileModesTest() override { ::umask(m_savedUmask); }

    TempDir home;

private:
    mode_t m_savedUmask;
};

TEST_F(FileModesTest, ListorasFirstStartLeavesNothingForOtherUsers) {
    DatabaseFileSession session(akSingleUser, home.Path());
    ASSERT_TRUE(session.commands.OpenAtStartUp(""));
    ASSERT_TRUE(session.commands.LoadAtStartUp());
    session.saving.SaveAndWait();
    session.settings.SaveSettings();

    for (const fs::path& folder :
         {session.folders.DataFolder(), session.folders.DskFolder(), session.folders.StateFolder()}) {
        EXPECT_EQ(ModeOf(folder), 0700U) << folder;
    }
    EXPECT_EQ(ModeOf(session.DataFile("tm_date.dat")), 0600U);
    EXPECT_EQ(ModeOf(session.folders.SettingsFilePath()), 0600U);
}

TEST_F(FileModesTest, FilesAnOlderRunLeftReadableBecomePrivateAndAStricterModeStays) {
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0644, 0600}, {0666, 0600}, {0600, 0600}, {0400, 0400}};
    // Bits for group and others are taken away, but nothing is added: 0666 becomes 0600, while
    // 0400 stays 0400 although the owner may not write.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TempDir run;
        DatabaseFileSession first(akSingleUser, run.Path());
        ASSERT_TRUE(first.commands.OpenAtStartUp(""));
        ASSERT_TRUE(first.commands.LoadAtStartUp());
        first.settings.SaveSettings();
        // The first session lets go of the database before the modes are changed and the second
        // session opens it.
        first.kernel.CloseFile();
        for (const fs::path& folder : {first.folders.DataFolder(), first.folders.DskFolder()}) {
            // Opens the folders to others, so the 0700 expected below must be set again by the
            // second session and is not left from the first.
            fs::permissions(folder, fs::perms(0755));
        }
        fs::permissions(first.DataFile("tm_date.dat"), fs::perms(c.before));
        fs::permissions(first.folders.SettingsFilePath(), fs::perms(c.before));

        DatabaseFileSession next(akSingleUser, run.Path());
        ASSERT_TRUE(next.commands.OpenAtStartUp(""));
        ASSERT_TRUE(next.commands.LoadAtStartUp());
        next.saving.SaveAndWait();
        next.settings.SaveSettings();
        EXPECT_EQ(ModeOf(next.folders.DataFolder()), 0700U);
        EXPECT_EQ(ModeOf(next.folders.DskFolder()), 0700U);
        EXPECT_EQ(ModeOf(next.DataFile("tm_date.dat")), c.after);
        EXPECT_EQ(ModeOf(next.folders.SettingsFilePath()), c.after);
    }
}

TEST_F(FileModesTest, ANewOrganizerDatabaseIsPrivateAndAGroupSharedOneStaysShared) {
    DatabaseFileSession session(akOrganizer, home.Path());
    const std::string created = home.File("Documents/new.tqdb");
    // The answer has to be in place before OpenAtStartUp, which takes it as the path of the new
    // database.
    session.databaseDialogs.AnswerNewPath(created);
    ASSERT_TRUE(session.commands.OpenAtStartUp(""));
    ASSERT_TRUE(session.commands.LoadAtStartUp());
    EXPECT_EQ(ModeOf(created), 0600U);

    const std::string shared = home.File("team.tqdb");
    WriteDatabase(shared, "Shared", akOrganizer);
    fs::permissions(shared, fs::perms(0640));
    DatabaseFileSession other(akOrganizer, home.Path());
    other.settings.SetLastOpened(shared);
    ASSERT_TRUE(other.commands.OpenAtStartUp(""));
    ASSERT_TRUE(other.commands.LoadAtStartUp());
    // Gives the save something new to write, so the mode is checked on a database that was changed
    // and not merely opened.
    AddCategory(other.kernel, "Changed");
    other.saving.SaveAndWait();
    EXPECT_EQ(ModeOf(shared), 0640U);
}

TEST_F(FileModesTest, AProtectedOrganizerDatabaseIsNoLongerReadableByOthers) {
    const struct {
        const char* what;
        mode_t before;
        bool protect;
        // Protection removes only the bits for others: 0644 becomes 0640, and 0660 has none to
        // lose. Without protection even 0644 is left alone.
        mode_t after;
    } cases[] = {
        {"readable by all, protected", 0644, true, 0640},
        {"shared with a group, protected", 0660, true, 0660},
        {"readable by all, not protected", 0644, false, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir run;
        const std::string path = run.File("team.tqdb");
        WriteDatabase(path, "Shared", akOrganizer);
        fs::permissions(path, fs::perms(c.before));
        DatabaseFileSession session(akOrganizer, run.Path());
        session.settings.SetLastOpened(path);
        ASSERT_TRUE(session.commands.OpenAtStartUp(""));
        ASSERT_TRUE(session.commands.LoadAtStartUp());
        // Protection is switched on after loading, so the tighter mode has to come with the save
        // that follows.
        if (c.protect) {
            session.kernel.SetProtected(true);
            session.kernel.SetPassword("secret");
        }
        session.saving.SaveAndWait();
        EXPECT_EQ(ModeOf(path), c.after);
    }
}

} // namespace
} // namespace listora::test
