/*
 * Drives the commands that open, create, save and auto-save database files, on real files in
 * temporary folders. The session's doubles supply the dialog and password answers, record prompts
 * and events, and count waited and background saves. Tests queue answers, call a command, and
 * compare the kernel, the settings, the file locks and the bytes on disk. Two rules run through
 * them: the current database is saved before it is left, and a switch that fails leaves that
 * database open with its unsaved changes.
 */
#include "database_file_session.h"

#include "kernel/database_format.h"
#include "storage/database_file.h"
#include "support/database_writer.h"
#include "support/temp_dir.h"
#include "ui/control/database_file_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

// Starts each test with the file current open. On disk it holds the category "Current", while the
// kernel also has "Unsaved". Finding "Unsaved" in the file therefore proves that a save took
// place, and its absence that none did.
class DatabaseFileCommandsTest : public ::testing::Test, public OrganizerWithDatabase {};

TEST_F(DatabaseFileCommandsTest, OpeningAnotherFileSavesTheCurrentOneFirst) {
    const std::string other = home.File("other.tqdb");
    // Written for the session's own kind, because a file of another kind is refused, as the team
    // edition case further down shows.
    WriteDatabase(other, "Other", akOrganizer);
    session.fileDialogs.AnswerNext(other);

    session.commands.OpenDatabase();

    ASSERT_EQ(session.fileDialogs.requests.size(), 1u);
    EXPECT_EQ(session.fileDialogs.requests[0].title, QStringLiteral("Open database"));
    EXPECT_EQ(session.fileDialogs.requests[0].filter, QStringLiteral("Planora Database(*.tqdb)|*.tqdb"));
    EXPECT_EQ(session.fileDialogs.requests[0].defaultSuffix, QStringLiteral("*.tqdb"));
    EXPECT_EQ(session.events, Texts{"leaving " + current});
    // The unsaved category has reached the old file, so the save came before the switch.
    EXPECT_EQ(CategoriesInFile(current), (Texts{"Current", "Unsaved"}));
    // The lock moves with the database: the old file is released and the new one is held.
    EXPECT_FALSE(IsDatabaseFileLocked(current));
    EXPECT_EQ(session.kernel.GetFilePath(), other);
    EXPECT_TRUE(IsDatabaseFileLocked(other));
    EXPECT_EQ(TopCategories(session.kernel), Texts{"Other"});
    EXPECT_EQ(session.settings.LastOpened(), other);
    // The newest file comes first, and the one just left follows it.
    EXPECT_EQ(session.settings.FileHistory(), (Texts{other, current}));
    // The space after the closing bracket is part of the expected caption.
    EXPECT_EQ(session.commands.WindowCaption("Planora"), "Planora [" + other + "] ");
    // How often the caption is announced is left open; it must happen at least once.
    EXPECT_GT(session.captionChanges, 0);
    EXPECT_TRUE(session.prompter.Texts().empty());
}

TEST_F(DatabaseFileCommandsTest, OpeningTheCurrentFileSavesAndReloadsIt) {
    session.commands.OpenDatabaseFile(current);

    // The save has to be finished before the same file is read again, otherwise the reload would
    // lose "Unsaved". That is why it counts as a waited save.
    EXPECT_EQ(session.saving.waitedSaves, 1);
    EXPECT_EQ(CategoriesInFile(current), (Texts{"Current", "Unsaved"}));
    ExpectCurrentStillOpen();
    EXPECT_TRUE(session.prompter.Texts().empty());
}

TEST_F(DatabaseFileCommandsTest, OpeningAMissingFileChangesNothing) {
    session.commands.OpenDatabaseFile(home.File("missing.tqdb"));

    EXPECT_EQ(session.prompter.Texts(), Texts{std::string(kInvalidFileNameMessage) + "\r" + home.File("missing.tqdb") +
                                              ": No such file or directory"});
    // The missing file is noticed before the current database is saved, and trying to open it must
    // not create it.
    EXPECT_EQ(session.saving.waitedSaves, 0);
    EXPECT_FALSE(fs::exists(home.File("missing.tqdb")));
    ExpectCurrentStillOpen();
}

// A file that cannot be opened, read or unlocked: the user is told once, and the previous database is
// current again with everything it held.
TEST_F(DatabaseFileCommandsTest, AFileThatCannotBeLoadedBringsThePreviousBack) {
    // Both members are functions of the path, since each case gets its own file name inside the
    // loop. make prepares the bad file, and messages gives the exact prompts expected for it.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::function<Texts(const std::string& path)> messages;
    };
    // Keeps the file of the "held by another program" case open, and so locked, while the command
    // tries to open it.
    std::unique_ptr<FileStream> holder;
    // The damaged bytes are passed with their length of 6 because they contain nulls; without it
    // the string would end after its first byte. The read error then names offset 6, the end of
    // the file.
    const Case cases[] = {
        {"damaged", [](const std::string& path) { WriteBytes(path, std::string("\x15\0\0\0\x01\x07", 6)); },
         [](const std::string& path) {
             return Texts{std::string(kReadErrorMessage) + "\r" + path +
                          ": the file is damaged (Data ends early at offset 6 inside a field of 4 bytes)"};
         }},
        {"written by the team edition", [](const std::string& path) { WriteDatabase(path, "Team", akTeam); },
         [](const std::string&) {
             // Two prompts in this order: the foreign kind first, then the general read error
             // without a reason attached.
             return Texts{kForeignKindMessage, kReadErrorMessage};
         }},
        {"held by another program",
         [&holder](const std::string& path) {
             WriteDatabase(path, "Held", akOrganizer);
             // The free function that opens a file, not the command of the same name that is under
             // test.
             holder = OpenDatabaseFile(path);
         },
         [](const std::string& path) {
             return Texts{std::string(kReadErrorMessage) + "\rThe database \"" + path +
                          "\" is in use by another program."};
         }},
        {"password not given", [](const std::string& path) { WriteDatabase(path, "Secret", akOrganizer, "pass"); },
         [](const std::string&) { return Texts{}; }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.File("bad" + std::to_string(index++) + ".tqdb");
        c.make(path);
        // Taken before the command runs, so that the comparison afterwards shows a failed open did
        // not alter the file.
        const std::string bytes = TempDir::ReadFile(path);
        // A new prompter for each case, so that prompts of earlier cases do not count. The
        // password case depends on this, as it expects no prompt at all.
        session.prompter = ScriptedPrompter();

        session.commands.OpenDatabaseFile(path);

        EXPECT_EQ(session.prompter.Texts(), c.messages(path));
        ExpectCurrentStillOpen();
        EXPECT_EQ(TempDir::ReadFile(path), bytes);
        // Releases the lock taken by make, if there was one, before the next case starts.
        holder.reset();
    }
}

TEST_F(DatabaseFileCommandsTest, ADatabaseThatCannotBeSavedIsNotLeft) {
    const std::string other = home.File("other.tqdb");
    WriteDatabase(other, "Other", akOrganizer);
    const std::string fresh = home.File("fresh.tqdb");
    // Makes the saves fail, so both ways of leaving the database, opening another and creating a
    // new one, have to stop there.
    session.saving.failSaves = true;

    session.commands.OpenDatabaseFile(other);
    session.databaseDialogs.AnswerNewPath(fresh);
    session.commands.NewDatabase();

    const std::string failure = std::string(kLeaveSaveErrorMessage) + "\r" + current + ": No space left on device";
    // One prompt from each command, with the same text.
    EXPECT_EQ(session.prompter.Texts(), (Texts{failure, failure}));
    ExpectCurrentStillOpen();
    EXPECT_EQ(CategoriesInFile(current), Texts{"Current"});
    // The other file was not left locked, and the new file was not created before the failed save.
    EXPECT_FALSE(IsDatabaseFileLocked(other));
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(DatabaseFileCommandsTest, NewDatabaseIsCreatedEmptyAfterSavingTheCurrentOne) {
    const std::string fresh = home.File("fresh.tqdb");
    session.databaseDialogs.AnswerNewPath(fresh);

    session.commands.NewDatabase();

    // The dialog is offered a name without a suffix, in the folder of the test's files.
    EXPECT_EQ(session.databaseDialogs.proposedPaths, Texts{home.File("new_database")});
    EXPECT_EQ(CategoriesInFile(current), (Texts{"Current", "Unsaved"}));
    EXPECT_EQ(session.kernel.GetFilePath(), fresh);
    EXPECT_TRUE(IsDatabaseFileLocked(fresh));
    // "Empty" still means one top category, "My Tasks".
    EXPECT_EQ(TopCategories(session.kernel), Texts{"My Tasks"});
    EXPECT_EQ(session.settings.LastOpened(), fresh);
    EXPECT_EQ(session.settings.FileHistory(), (Texts{fresh, current}));
    EXPECT_TRUE(session.prompter.Texts().empty());
}

TEST_F(DatabaseFileCommandsTest, NewDatabaseInTheDocumentsFolderMakesTheFolderWhenItIsMissing) {
    const fs::path documents = home.Path() / "Documents";
    // Removes the folder if it exists and is empty. When it is already absent the call just
    // returns false, so the test starts without the folder either way.
    fs::remove(documents);
    const std::string fresh = (documents / "fresh.tqdb").string();
    session.databaseDialogs.AnswerNewPath(fresh);

    session.commands.NewDatabase();

    EXPECT_TRUE(session.prompter.Texts().empty());
    EXPECT_EQ(session.kernel.GetFilePath(), fresh);
    EXPECT_EQ(TopCategories(session.kernel), Texts{"My Tasks"});
}

TEST_F(DatabaseFileCommandsTest, NewDatabaseNeverReplacesAFile) {
    const std::string existing = home.File("existing.tqdb");
    WriteDatabase(existing, "Existing", akOrganizer);
    const std::string bytes = TempDir::ReadFile(existing);
    session.databaseDialogs.AnswerNewPath(existing);

    session.commands.NewDatabase();

    EXPECT_EQ(session.prompter.Texts(), Texts{std::string(kFileExistsMessage) + "\r" + existing + ": File exists"});
    EXPECT_EQ(TempDir::ReadFile(existing), bytes);
    // The existing file is refused before the current database is saved.
    EXPECT_EQ(session.saving.waitedSaves, 0);
    ExpectCurrentStillOpen();
}

TEST_F(DatabaseFileCommandsTest, SaveDatabaseStoresTheNoteAndSavesInTheBackground) {
    session.commands.SaveDatabase();

    // Only the note is applied. There is no "leaving" event, because the database stays open.
    EXPECT_EQ(session.events, Texts{"apply note"});
    EXPECT_EQ(session.saving.backgroundSaves, 1);
    // The file is read straight after the command, so this session's background save must have
    // written it by then.
    EXPECT_EQ(CategoriesInFile(current), (Texts{"Current", "Unsaved"}));
    ExpectCurrentStillOpen();
}

TEST_F(DatabaseFileCommandsTest, AProtectedDatabaseOpensWithItsPasswordOnly) {
    const std::string secret = home.File("secret.tqdb");
    WriteDatabase(secret, "Secret", akOrganizer, "pass");
    // The cancelled round has to come first: after the right password the protected file is the
    // current one, and ExpectCurrentStillOpen could no longer hold.
    for (const bool rightPassword : {false, true}) {
        SCOPED_TRACE(rightPassword ? "right password" : "cancelled");
        // Cleared in each round, so the count of 1 below belongs to this round alone.
        session.databaseDialogs.askedPasswords.clear();
        session.databaseDialogs.AnswerPassword(rightPassword);

        session.commands.OpenDatabaseFile(secret);

        EXPECT_EQ(session.databaseDialogs.askedPasswords.size(), 1u);
        EXPECT_TRUE(session.prompter.Texts().empty());
        // The round with the right password is checked after the loop.
        if (!rightPassword) {
            ExpectCurrentStillOpen();
        }
    }
    EXPECT_EQ(session.kernel.GetFilePath(), secret);
    EXPECT_EQ(TopCategories(session.kernel), Texts{"Secret"});
    EXPECT_EQ(session.settings.LastOpened(), secret);

    // Reopening it, or coming back to it after another file failed, asks no second time.
    session.databaseDialogs.askedPasswords.clear();
    session.commands.OpenDatabaseFile(secret);
    const std::string damaged = home.File("damaged.tqdb");
    WriteBytes(damaged, "damaged");
    // The damaged file fails to load, so the protected database has to be brought back, and that
    // must work without a new password question.
    session.commands.OpenDatabaseFile(damaged);
    EXPECT_TRUE(session.databaseDialogs.askedPasswords.empty());
    EXPECT_EQ(session.kernel.GetFilePath(), secret);
    EXPECT_EQ(TopCategories(session.kernel), Texts{"Secret"});
}

TEST_F(DatabaseFileCommandsTest, CommandsNeedANamedOpenDatabase) {
    EXPECT_TRUE(session.commands.IsAvailable());
    EXPECT_TRUE(session.commands.CanSave());
    session.settings.SetLastOpened("");
    EXPECT_FALSE(session.commands.CanSave());
    // Puts the name back before the file is closed. CanSave depends on both the last opened
    // setting and an open kernel, so the next refusal can only come from the closed file.
    session.settings.SetLastOpened(current);
    session.kernel.CloseFile();
    EXPECT_FALSE(session.commands.CanSave());
    EXPECT_EQ(session.commands.WindowCaption("Planora"), "Planora");
}

TEST(DatabaseFileListoraTest, TheFileCommandsDoNothing) {
    TempDir home;
    DatabaseFileSession session(akSingleUser, home.Path());
    ASSERT_TRUE(session.commands.OpenAtStartUp(""));
    ASSERT_TRUE(session.commands.LoadAtStartUp());
    const std::string other = home.File("other.tqdb");
    WriteDatabase(other, "Other");
    // These answers are queued although no command may ask for them. A command that did open a
    // dialog would get a usable path and show up in the recorded requests.
    session.fileDialogs.AnswerNext(other);
    session.databaseDialogs.AnswerNewPath(home.File("new.tqdb"));

    session.commands.NewDatabase();
    session.commands.OpenDatabase();
    session.commands.OpenDatabaseFile(other);
    session.commands.SaveDatabase();
    session.commands.SaveAs();
    session.commands.SaveCopyAs();

    EXPECT_FALSE(session.commands.IsAvailable());
    EXPECT_FALSE(session.commands.CanSave());
    EXPECT_TRUE(session.fileDialogs.requests.empty());
    EXPECT_TRUE(session.databaseDialogs.proposedPaths.empty());
    EXPECT_EQ(session.saving.waitedSaves + session.saving.backgroundSaves, 1); // the first start's empty database
    // The kernel still has the single-user data file open, whichever command was called.
    EXPECT_EQ(session.kernel.GetFilePath(), session.DataFile("tm_date.dat"));
}

// Each row gives the kind, whether a database is open, whether the main window is active, and
// whether a save is expected. A save needs both conditions, and the rows switch them off one at a
// time.
TEST(DatabaseFileAutoSaveTest, SavesAnOpenDatabaseOnlyWhileTheMainWindowIsActive) {
    struct Case {
        TApplicationKind kind;
        bool databaseOpen;
        bool mainWindowActive;
        bool saves;
    };
    const Case cases[] = {
        {akSingleUser, true, true, true},  {akSingleUser, true, false, false}, {akOrganizer, true, true, true},
        {akOrganizer, true, false, false}, {akOrganizer, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " open " << c.databaseOpen << " active "
                                        << c.mainWindowActive);
        TempDir home;
        DatabaseFileSession session(c.kind, home.Path());
        if (c.databaseOpen) {
            ASSERT_TRUE(session.commands.OpenAtStartUp(""));
        }
        // The single-user file is opened by the start itself at a fixed place. The organizer rows
        // that need a database create one with NewDatabase at this path.
        const std::string path =
            session.kind == akSingleUser ? session.DataFile("tm_date.dat") : home.File("Documents/new_database.tqdb");
        if (c.databaseOpen && c.kind == akOrganizer) {
            session.databaseDialogs.AnswerNewPath(path);
            session.commands.NewDatabase();
        }
        // Confirms the starting state, so that a row expecting no save fails here if its database
        // is not as intended.
        ASSERT_EQ(session.kernel.IsOpen(), c.databaseOpen);
        // Starting up may already have saved in the background, so just the difference is
        // compared.
        const int before = session.saving.backgroundSaves;

        session.commands.AutoSave(c.mainWindowActive);

        EXPECT_EQ(session.saving.backgroundSaves - before, c.saves ? 1 : 0);
        if (c.saves) {
            EXPECT_EQ(CategoriesInFile(path), Texts{"My Tasks"});
        }
    }
}

TEST(DatabaseFileRecentCaptionTest, LongPathsShowTheirLast46Characters) {
    struct Case {
        int length;
        bool whole;
    };
    // The limit lies between 45 and 46: a path is shown whole while it is shorter than 46
    // characters.
    const Case cases[] = {{1, true}, {45, true}, {46, false}, {47, false}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QString path = QStringLiteral("/");
        for (int i = 1; i < c.length; ++i) {
            // The letters change from one position to the next, so an ending cut one character off
            // would not compare equal.
            path += QChar(u'a' + i % 26);
        }
        const QString caption = DatabaseFileCommands::RecentFileCaption(path);
        if (c.whole) {
            EXPECT_EQ(caption, path);
        } else {
            EXPECT_EQ(caption, QStringLiteral("... ") + path.right(46));
            // The prefix "... " has 4 characters and the kept ending 46, which makes 50 for each
            // shortened path, whether it had 46 characters or 200.
            EXPECT_EQ(caption.size(), 50);
        }
    }
    const QString of46 = QStringLiteral("/home/someone/Documents/projects/planora.tqdb!");
    // Guards the literal: the check below means something only at exactly 46 characters. There the
    // ending is the whole path, yet it still gets the prefix.
    ASSERT_EQ(of46.size(), 46);
    EXPECT_EQ(DatabaseFileCommands::RecentFileCaption(of46), QStringLiteral("... ") + of46);
}

} // namespace
} // namespace listora::test
