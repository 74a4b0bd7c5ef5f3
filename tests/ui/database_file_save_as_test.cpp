/*
 * Runs Save As and Save Copy As against an organizer that has a database open and one change in
 * memory, and checks the target file, the current file, the locks and the messages. Both commands
 * go through the same steps in each test, with a flag choosing between them. The file dialog's
 * answer has to be queued before the command runs, because an empty script counts as a cancel.
 */
#include "database_file_session.h"

#include "storage/database_file.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/control/database_file_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

// Inheriting the organizer makes home, session and current plain members of each test, built anew
// for every TEST_F.
class DatabaseFileSaveAsTest : public ::testing::Test, public OrganizerWithDatabase {};

TEST_F(DatabaseFileSaveAsTest, SaveAsOntoTheCurrentOrAHeldFileIsRefused) {
    const std::string held = home.File("held.tqdb");
    WriteDatabase(held, "Held", akOrganizer);
    const std::string heldBytes = TempDir::ReadFile(held);
    // Never read again, but it has to live to the end of the test: it holds the file open, and so
    // locked, while the commands run.
    const auto otherProgram = OpenDatabaseFile(held);
    const std::string currentBytes = TempDir::ReadFile(current);
    // The second target is the current file spelled with an extra "/./", so comparing the path
    // texts alone would not recognise it.
    for (const std::string& target : {current, home.Path().string() + "/./current.tqdb", held}) {
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(target + (copy ? " (copy)" : ""));
            // Starts each round with no recorded texts, so the check below sees this round's
            // message alone.
            session.prompter = ScriptedPrompter();
            session.fileDialogs.AnswerNext(target);

            copy ? session.commands.SaveCopyAs() : session.commands.SaveAs();

            EXPECT_EQ(session.prompter.Texts(), Texts{kDatabaseLockedMessage});
            ExpectCurrentStillOpen();
        }
    }
    // Zero after all six rounds (three targets, each saved and copied): the refusal comes before
    // any save is asked for.
    EXPECT_EQ(session.saving.waitedSaves, 0);
    EXPECT_EQ(TempDir::ReadFile(current), currentBytes);
    EXPECT_EQ(TempDir::ReadFile(held), heldBytes);
}

// Save As makes the new file the current database; Save Copy As only writes it.
TEST(DatabaseFileSaveAsTargetTest, SaveAsAndSaveCopyAsWriteTheWholeDatabase) {
    for (const bool copy : {false, true}) {
        for (const bool targetExists : {false, true}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "save as") + (targetExists ? " over a file" : ""));
            // Built inside the loop because Save As changes the current database, and the next
            // round needs the starting state again.
            OrganizerWithDatabase o;
            const std::string target = o.home.File("target.tqdb");
            if (targetExists) {
                WriteDatabase(target, "Old", akOrganizer);
            }
            o.session.fileDialogs.AnswerNext(target);

            copy ? o.session.commands.SaveCopyAs() : o.session.commands.SaveAs();

            ASSERT_EQ(o.session.fileDialogs.requests.size(), 1u);
            EXPECT_EQ(o.session.fileDialogs.requests[0].title, QStringLiteral("Creating a new database file"));
            EXPECT_EQ(o.session.fileDialogs.requests[0].filter, QStringLiteral("Planora Database(*.tqdb)|*.tqdb"));
            // The note being edited is applied before writing. Save As changes the current file,
            // yet no "leaving" event is expected.
            EXPECT_EQ(o.session.events, Texts{"apply note"});
            EXPECT_TRUE(o.session.prompter.Texts().empty());
            // "Unsaved" was only in memory, so finding it here shows that the kernel's state was
            // written and not the old file copied. "Old" must be gone.
            EXPECT_EQ(CategoriesInFile(target), (Texts{"Current", "Unsaved"}));
            if (copy) {
                o.ExpectCurrentStillOpen();
                EXPECT_FALSE(IsDatabaseFileLocked(target));
            } else {
                EXPECT_EQ(o.session.kernel.GetFilePath(), target);
                EXPECT_TRUE(IsDatabaseFileLocked(target));
                // The lock moves with the current database: the new file is held and the previous
                // one released.
                EXPECT_FALSE(IsDatabaseFileLocked(o.current));
                EXPECT_EQ(o.session.settings.LastOpened(), target);
                // The newest entry comes first.
                EXPECT_EQ(o.session.settings.FileHistory(), (Texts{target, o.current}));
                EXPECT_EQ(o.session.commands.WindowCaption("Planora"), "Planora [" + target + "] ");
                EXPECT_GT(o.session.captionChanges, 0);
                EXPECT_EQ(TopCategories(o.session.kernel), (Texts{"Current", "Unsaved"}));
                // The file left behind holds what it held.
                EXPECT_EQ(CategoriesInFile(o.current), Texts{"Current"});
            }
        }
    }
}

// The user is told which file could not be written and why; nothing else changes.
TEST_F(DatabaseFileSaveAsTest, SaveAsThatCannotWriteLeavesEverythingAsItWas) {
    const std::string existing = home.File("existing.tqdb");
    WriteDatabase(existing, "Existing", akOrganizer);
    const std::string existingBytes = TempDir::ReadFile(existing);
    const std::string fresh = home.File("fresh.tqdb");
    const std::string noFolder = home.File("no folder/x.tqdb");
    session.saving.failSaves = true;
    for (const bool copy : {false, true}) {
        for (const std::string& target : {existing, fresh, noFolder}) {
            SCOPED_TRACE(target + (copy ? " (copy)" : ""));
            session.fileDialogs.AnswerNext(target);
            session.prompter = ScriptedPrompter();

            copy ? session.commands.SaveCopyAs() : session.commands.SaveAs();

            // The saving double can only fail with "No space left on device", so the other reason
            // shows that a missing folder is noticed before saving is reached.
            const std::string reason = target == noFolder ? "No such file or directory" : "No space left on device";
            EXPECT_EQ(session.prompter.Texts(),
                      Texts{std::string(kCreateDatabaseErrorMessage) + "\r" + target + ": " + reason});
            ExpectCurrentStillOpen();
        }
    }
    EXPECT_EQ(TempDir::ReadFile(existing), existingBytes);
    // A failed save must not leave a new, partly written file behind either.
    EXPECT_FALSE(fs::exists(fresh));
}

} // namespace
} // namespace listora::test
