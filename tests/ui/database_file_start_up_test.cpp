/*
 * Starts the program over a temporary home and checks which database it ends up with, what it
 * tells the user and what it leaves on disk. Start-up has two steps that must run in this order:
 * OpenAtStartUp settles on a file and opens it, then LoadAtStartUp brings its contents into the
 * kernel. A single-user session works with tm_date.dat in its data folder, while an organizer
 * session picks among several sources and may ask the user. Dialog answers are therefore queued
 * before the first step. The category names differ from file to file, so the loaded names tell
 * which file was read.
 */
#include "database_file_session.h"

#include "kernel/database_format.h"
#include "storage/database_file.h"
#include "support/database_writer.h"
#include "support/temp_dir.h"
#include "ui/control/database_file_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

// What a later run finds in the settings file.
std::string SavedLastOpened(const DatabaseFileSession& session) {
    // A second manager reads the same settings file from disk, so the result shows what was really
    // saved and not just what the session holds in memory.
    TTMApplicationPropManager reread(session.kind, session.settings.SettingsFilePath(),
                                     session.folders.DataFolder().string(),
                                     (session.folders.DskFolder() / "key").string());
    reread.LoadSettings();
    return reread.LastOpened();
}

// The first session creates the database and the second one, over the same home, has to find it
// again.
TEST(DatabaseFileStartUpTest, ListoraFirstStartWritesMyTasksAndOpensIt) {
    TempDir home;
    std::string database;
    {
        // The block ends this session, and with it its hold on the file, before the next session
        // opens the same path. The path is copied to the outer variable because the session is
        // gone by then.
        DatabaseFileSession session(akSingleUser, home.Path());
        const std::string path = session.DataFile("tm_date.dat");
        database = path;
        ASSERT_FALSE(fs::exists(path));

        EXPECT_TRUE(session.commands.OpenAtStartUp(""));
        EXPECT_TRUE(session.kernel.IsOpen());
        EXPECT_EQ(session.kernel.GetFilePath(), path);
        EXPECT_TRUE(IsDatabaseFileLocked(path));
        // Checked before LoadAtStartUp: the new database is already written to disk by the opening
        // step.
        EXPECT_GT(fs::file_size(path), 0u);
        EXPECT_EQ(session.settings.LastOpened(), path);
        // The settings file is also up to date before loading.
        EXPECT_EQ(SavedLastOpened(session), path);
        EXPECT_TRUE(session.commands.LoadAtStartUp());
        EXPECT_EQ(TopCategories(session.kernel), Texts{"My Tasks"});
        EXPECT_TRUE(session.prompter.Texts().empty());
    }
    // What was written is a whole database on disk, not only the kernel's memory.
    DatabaseFileSession next(akSingleUser, home.Path());
    ASSERT_TRUE(next.commands.OpenAtStartUp(""));
    ASSERT_TRUE(next.commands.LoadAtStartUp());
    EXPECT_EQ(next.kernel.GetFilePath(), database);
    EXPECT_EQ(TopCategories(next.kernel), Texts{"My Tasks"});
}

// The file on the command line exists, so it is passed over because of the program's kind and not
// because it is missing.
TEST(DatabaseFileStartUpTest, ListoraIgnoresTheCommandLine) {
    TempDir home;
    DatabaseFileSession session(akSingleUser, home.Path());
    WriteDatabase(session.DataFile("tm_date.dat"), "Home");
    const std::string other = home.File("other.tqdb");
    WriteDatabase(other, "Other");

    ASSERT_TRUE(session.commands.OpenAtStartUp(other));
    ASSERT_TRUE(session.commands.LoadAtStartUp());
    EXPECT_EQ(session.kernel.GetFilePath(), session.DataFile("tm_date.dat"));
    EXPECT_EQ(session.settings.LastOpened(), session.DataFile("tm_date.dat"));
    EXPECT_EQ(TopCategories(session.kernel), Texts{"Home"});
    // The database file commands are not available in this kind of program, and the caption shows
    // no path.
    EXPECT_FALSE(session.commands.IsAvailable());
    EXPECT_EQ(session.commands.WindowCaption("Listora"), "Listora");
}

// Start-up has to give up here instead of making a new database over the one in use.
TEST(DatabaseFileStartUpTest, ListoraEndsWhenAnotherProgramHoldsItsDatabase) {
    TempDir home;
    DatabaseFileSession session(akSingleUser, home.Path());
    const std::string path = session.DataFile("tm_date.dat");
    WriteDatabase(path, "Home");
    const std::string before = TempDir::ReadFile(path);
    // Keeps the file open, and so locked, until the test ends; the bytes are read before that.
    const auto other = OpenDatabaseFile(path);

    EXPECT_FALSE(session.commands.OpenAtStartUp(""));
    EXPECT_FALSE(session.kernel.IsOpen());
    // The text is a fixed heading, a carriage return and then the detail that names the file.
    EXPECT_EQ(session.prompter.Texts(),
              Texts{std::string(kReadErrorMessage) + "\rThe database \"" + path + "\" is in use by another program."});
    EXPECT_EQ(session.saving.waitedSaves, 0);
    EXPECT_EQ(TempDir::ReadFile(path), before);
}

// Neither a database that cannot be made nor one that cannot be opened leaves a program without one.
TEST(DatabaseFileStartUpTest, ListoraEndsWhenItsDatabaseCannotBeCreatedOrOpened) {
    {
        SCOPED_TRACE("a file where the data folder should be");
        TempDir home;
        DatabaseFileSession session(akSingleUser, home.Path());
        // The session's constructor has already made this folder, so it has to go before a file
        // can take its name.
        fs::remove_all(session.folders.DataFolder());
        WriteBytes(session.folders.DataFolder().string(), "not a folder");

        EXPECT_FALSE(session.commands.OpenAtStartUp(""));
        EXPECT_FALSE(session.kernel.IsOpen());
        ASSERT_EQ(session.prompter.Texts().size(), 1u);
        // The message names the data folder itself, since that is what could not be made, and not
        // the database inside it.
        EXPECT_EQ(session.prompter.Texts()[0], std::string(kCreateDatabaseErrorMessage) + "\r" +
                                                   session.folders.DataFolder().string() + ": Not a directory");
        EXPECT_EQ(TempDir::ReadFile(session.folders.DataFolder().string()), "not a folder");
    }
    {
        SCOPED_TRACE("a folder where the database should be");
        TempDir home;
        DatabaseFileSession session(akSingleUser, home.Path());
        // Something already exists at the database's path, so this case fails as a read error,
        // while the case above fails as a creation error.
        fs::create_directories(session.DataFile("tm_date.dat"));

        EXPECT_FALSE(session.commands.OpenAtStartUp(""));
        EXPECT_FALSE(session.kernel.IsOpen());
        EXPECT_EQ(session.prompter.Texts(),
                  Texts{std::string(kReadErrorMessage) + "\r" + session.DataFile("tm_date.dat") + ": Is a directory"});
    }
}

// The organizer chooses, in this order: the command-line file, the last opened file, a copy of an old
// single-user database, a new database the user names.
TEST(DatabaseFileStartUpTest, PlanoraChoosesItsDatabase) {
    // Names the source that should win; the expected path and category are derived from it further
    // down.
    enum class Expect { CommandLine, LastOpened, Migrated, Created };
    struct Case {
        const char* name;
        bool commandLineExists;
        bool lastOpened;
        bool oldDatabase;
        Expect expect;
    };
    // Going down the rows, the source that won before is taken away. In the second row given.tqdb
    // is still passed but does not exist, so last.tqdb opens; in the third only tm_date.dat is
    // left, and its copy opens.
    const Case cases[] = {
        {"command line first", true, true, true, Expect::CommandLine},
        {"missing command-line file", false, true, true, Expect::LastOpened},
        {"old database copied", false, false, true, Expect::Migrated},
        {"nothing: a new one", false, false, false, Expect::Created},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        DatabaseFileSession session(akOrganizer, home.Path());
        const std::string commandLine = home.File("given.tqdb");
        if (c.commandLineExists) {
            WriteDatabase(commandLine, "Given", akOrganizer);
        }
        const std::string last = home.File("last.tqdb");
        if (c.lastOpened) {
            WriteDatabase(last, "Last", akOrganizer);
            session.settings.SetLastOpened(last);
        }
        if (c.oldDatabase) {
            WriteDatabase(session.DataFile("tm_date.dat"), "Old");
        }
        const std::string created = (home.Path() / "Documents" / "mine.tqdb").string();
        // Queued in every row, though only the last one should use it. The count of proposed paths
        // below proves that the dialog stayed closed in the others.
        session.databaseDialogs.AnswerNewPath(created);

        ASSERT_TRUE(session.commands.OpenAtStartUp(commandLine));
        ASSERT_TRUE(session.commands.LoadAtStartUp());

        const std::string migrated = session.DataFile("oldversion.tqdb");
        struct Expected {
            std::string path;
            std::string category;
        };
        const Expected expected = c.expect == Expect::CommandLine  ? Expected{commandLine, "Given"}
                                  : c.expect == Expect::LastOpened ? Expected{last, "Last"}
                                  : c.expect == Expect::Migrated   ? Expected{migrated, "Old"}
                                                                   : Expected{created, "My Tasks"};
        EXPECT_EQ(session.kernel.GetFilePath(), expected.path);
        EXPECT_EQ(session.settings.LastOpened(), expected.path);
        EXPECT_EQ(TopCategories(session.kernel), Texts{expected.category});
        EXPECT_EQ(session.databaseDialogs.proposedPaths.size(), c.expect == Expect::Created ? 1u : 0u);
        // The copy is made only when it is needed: the first two rows also have an old database,
        // and no oldversion.tqdb may appear there.
        EXPECT_EQ(fs::exists(migrated), c.expect == Expect::Migrated);
        // Where start-up made a new file, its path must also have reached the settings on disk, so
        // that the next run can find it.
        if (c.expect == Expect::Migrated || c.expect == Expect::Created) {
            EXPECT_EQ(SavedLastOpened(session), expected.path);
        }
        if (c.expect == Expect::Migrated) {
            // The original stays as it was, for Listora.
            EXPECT_EQ(TempDir::ReadFile(migrated), TempDir::ReadFile(session.DataFile("tm_date.dat")));
        }
        EXPECT_EQ(session.commands.WindowCaption("Planora"), "Planora [" + expected.path + "] ");
        EXPECT_TRUE(session.prompter.Texts().empty());
    }
}

// Cancelling is not a failure: OpenAtStartUp still returns true and the program goes on with a
// closed kernel, no last opened file and saving disabled.
TEST(DatabaseFileStartUpTest, PlanoraRunsWithoutADatabaseWhenTheNewOneIsCancelled) {
    TempDir home;
    DatabaseFileSession session(akOrganizer, home.Path());
    session.databaseDialogs.CancelNewPath();

    EXPECT_TRUE(session.commands.OpenAtStartUp(""));
    EXPECT_EQ(session.databaseDialogs.proposedPaths, Texts{(home.Path() / "Documents" / "new_database").string()});
    EXPECT_FALSE(session.kernel.IsOpen());
    EXPECT_TRUE(session.settings.LastOpened().empty());
    EXPECT_FALSE(session.commands.CanSave());
    EXPECT_EQ(session.commands.WindowCaption("Planora"), "Planora");
    EXPECT_TRUE(session.prompter.Texts().empty());
}

// Three answers are queued: a path in a missing folder, a path already taken and a usable one. The
// first two must each bring a message and another question.
TEST(DatabaseFileStartUpTest, PlanoraAsksAgainUntilTheNewDatabaseIsCreated) {
    TempDir home;
    DatabaseFileSession session(akOrganizer, home.Path());
    const std::string noFolder = home.File("missing/first.tqdb");
    const std::string taken = home.File("taken.tqdb");
    WriteDatabase(taken, "Someone else's", akOrganizer);
    const std::string takenBytes = TempDir::ReadFile(taken);
    const std::string created = home.File("third.tqdb");
    session.databaseDialogs.AnswerNewPath(noFolder);
    session.databaseDialogs.AnswerNewPath(taken);
    session.databaseDialogs.AnswerNewPath(created);

    ASSERT_TRUE(session.commands.OpenAtStartUp(""));
    ASSERT_TRUE(session.commands.LoadAtStartUp());

    EXPECT_EQ(session.prompter.Texts(),
              (Texts{std::string(kCreateDatabaseErrorMessage) + "\r" + noFolder + ": No such file or directory",
                     std::string(kCreateDatabaseErrorMessage) + "\r" + taken + ": File exists"}));
    // The first proposal is the default name; after a failure the refused path is proposed again,
    // so the user can correct it. Three questions therefore show the default, noFolder and taken.
    EXPECT_EQ(session.databaseDialogs.proposedPaths,
              (Texts{(home.Path() / "Documents" / "new_database").string(), noFolder, taken}));
    // An existing file is never written over by a new database.
    EXPECT_EQ(TempDir::ReadFile(taken), takenBytes);
    EXPECT_EQ(session.kernel.GetFilePath(), created);
    EXPECT_EQ(session.settings.LastOpened(), created);
    // The refused paths must not enter the history.
    EXPECT_EQ(session.settings.FileHistory(), Texts{created});
    EXPECT_EQ(TopCategories(session.kernel), Texts{"My Tasks"});
}

// A home without ~/Documents: the documents folder is proposed all the same and made when the first
// database is created in it, but not when the user cancels.
TEST(DatabaseFileStartUpTest, PlanoraCreatesTheMissingDocumentsFolderForItsFirstDatabase) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "cancelled");
        TempDir home;
        DatabaseFileSession session(akOrganizer, home.Path());
        const fs::path documents = home.Path() / "Documents";
        // The session's constructor has just made this folder and it is still empty, which
        // fs::remove needs to delete a directory.
        fs::remove(documents);
        const std::string created = (documents / "work.tqdb").string();
        if (accepted) {
            session.databaseDialogs.AnswerNewPath(created);
        } else {
            session.databaseDialogs.CancelNewPath();
        }

        ASSERT_TRUE(session.commands.OpenAtStartUp(""));
        // Loading returns true in the cancelled round too, where no database is open.
        ASSERT_TRUE(session.commands.LoadAtStartUp());

        EXPECT_EQ(session.databaseDialogs.proposedPaths, Texts{(documents / "new_database").string()});
        EXPECT_TRUE(session.prompter.Texts().empty());
        // The folder appears exactly when a database was created in it; proposing a path there
        // does not make it.
        EXPECT_EQ(fs::is_directory(documents), accepted);
        EXPECT_EQ(session.kernel.IsOpen(), accepted);
        if (accepted) {
            EXPECT_EQ(session.kernel.GetFilePath(), created);
            EXPECT_EQ(SavedLastOpened(session), created);
            EXPECT_EQ(TopCategories(session.kernel), Texts{"My Tasks"});
        }
    }
}

// A documents folder that cannot be made is told with its reason, and the user may choose another place.
TEST(DatabaseFileStartUpTest, ADocumentsFolderThatCannotBeMadeIsToldAndAnotherPlaceIsTaken) {
    // A plain file takes the place of the documents folder, so creating a folder of that name has
    // to fail.
    TempDir home;
    DatabaseFileSession session(akOrganizer, home.Path());
    const fs::path documents = home.Path() / "Documents";
    fs::remove(documents);
    WriteBytes(documents.string(), "a file, not a folder");
    const std::string inDocuments = (documents / "work.tqdb").string();
    const std::string elsewhere = home.File("work.tqdb");
    session.databaseDialogs.AnswerNewPath(inDocuments);
    session.databaseDialogs.AnswerNewPath(elsewhere);

    ASSERT_TRUE(session.commands.OpenAtStartUp(""));
    ASSERT_TRUE(session.commands.LoadAtStartUp());

    // One message for the first answer and none for the second. It names the database the user
    // asked for, not the folder that stood in the way.
    EXPECT_EQ(session.prompter.Texts(),
              Texts{std::string(kCreateDatabaseErrorMessage) + "\r" + inDocuments + ": Not a directory"});
    EXPECT_EQ(session.databaseDialogs.proposedPaths, (Texts{(documents / "new_database").string(), inDocuments}));
    EXPECT_EQ(session.kernel.GetFilePath(), elsewhere);
    // The file in the way is neither removed nor changed.
    EXPECT_EQ(TempDir::ReadFile(documents.string()), "a file, not a folder");
}

// The session connects the kernel's password check to the commands, so the scripted dialog decides
// whether loading goes on.
TEST(DatabaseFileStartUpTest, ProtectedDatabaseLoadsOnlyWithItsPassword) {
    for (const bool rightPassword : {true, false}) {
        SCOPED_TRACE(rightPassword ? "right password" : "cancelled");
        TempDir home;
        DatabaseFileSession session(akSingleUser, home.Path());
        const std::string path = session.DataFile("tm_date.dat");
        SampleOptions options;
        options.isProtected = 1;
        options.password = "secret";
        WriteBytes(path, WriteSampleDatabase(21, options));
        const std::string before = TempDir::ReadFile(path);
        // The flag stands for the user's success or cancel; nobody types a password in this test.
        session.databaseDialogs.AnswerPassword(rightPassword);

        // Opening succeeds in both rounds. The user's answer shows only in the result of loading.
        ASSERT_TRUE(session.commands.OpenAtStartUp(""));
        EXPECT_EQ(session.commands.LoadAtStartUp(), rightPassword);

        // The dialog is handed the password stored in the file, and it is asked once, even when
        // the user cancels.
        EXPECT_EQ(session.databaseDialogs.askedPasswords, Texts{"secret"});
        // A refused password closes the database again, so the kernel ends with no file and no
        // categories.
        EXPECT_EQ(session.kernel.IsOpen(), rightPassword);
        EXPECT_EQ(TopCategories(session.kernel), rightPassword ? (Texts{"Work", "Home"}) : Texts{});
        EXPECT_TRUE(session.prompter.Texts().empty());
        if (!rightPassword) {
            // Giving up must leave the file unchanged and release its lock, so that it can be
            // opened again.
            EXPECT_EQ(TempDir::ReadFile(path), before);
            EXPECT_FALSE(IsDatabaseFileLocked(path));
        }
    }
}

} // namespace
} // namespace listora::test
