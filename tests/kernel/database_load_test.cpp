// Loading a database file: its bytes taken whole (mapped) and read at one instant.
#include "kernel/database_format.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_task.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "model/task_note.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

constexpr int kTaskCount = 40;

// Counts how often it is asked, and tells a time that moves on with each question.
class CountingClock final : public Clock {
public:
    DateTime Now() const override {
        ++calls;
        return 46200.0 + calls / 86400.0;
    }
    mutable int calls = 0;
};

// A database of tasks made over several days, each with a rule of its own, so that reading it makes
// rules (every rule made is dated now) as well as tasks; the note of each in two lines.
std::string WriteTasks(FacadeHarness& h) {
    EXPECT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
    for (int i = 0; i < kTaskCount; ++i) {
        h.clock.Set(46100.0 + i);
        ITMTask* task = h.kernel.Tasks().CreateTask();
        task->SetName("Task " + std::to_string(i));
        task->SetNote({"alpha " + std::to_string(i), "beta"});
        task->SetNoteRTF({"{\\rtf1 alpha " + std::to_string(i), "beta}"});
        task->GetRecurrenceRules()->FindByKind(rkWeekly)->SetOccurrenceCount(i + 1);
        task->SetDueDate(46300.0 + i);
        task->SetIsDueDate(true);
        task->SetDone(i % 3 == 0);
    }
    h.kernel.Save();
    h.kernel.CloseFile();
    return TempDir::ReadFile(h.DatabasePath());
}

TEST(DatabaseLoad, TheClockIsAskedOnceAndEveryTaskKeepsItsStoredDates) {
    FacadeHarness writer;
    const std::string bytes = WriteTasks(writer);

    CountingClock clock;
    ScriptedPrompter prompter;
    TTMFacade kernel(clock, prompter);
    ASSERT_TRUE(kernel.OpenFile(writer.DatabasePath()));
    clock.calls = 0;
    ASSERT_TRUE(kernel.Load(false));

    EXPECT_EQ(clock.calls, 1);
    ASSERT_EQ(kernel.Tasks().GetCount(), kTaskCount);
    for (int i = 0; i < kTaskCount; ++i) {
        const ITMTask* task = kernel.Tasks().GetTask(i);
        EXPECT_EQ(task->GetDateCreated(), 46100.0 + i) << i;
        EXPECT_EQ(task->GetDateModified(), 46100.0 + i) << i;
        EXPECT_EQ(task->GetDueDate(), 46300.0 + i) << i;
        EXPECT_EQ(task->GetRecurrenceRules()->FindByKind(rkWeekly)->GetOccurrenceCount(), i + 1) << i;
    }
    // After the load the model asks the clock again.
    const int before = clock.calls;
    kernel.Tasks().GetTask(0)->SetPriority(tpHigh);
    EXPECT_EQ(clock.calls, before + 1);
}

// The stream of an open database learns the file's size when it is opened; a file cut shorter after that
// (by a program that ignores the lock) is read as it now is, and refused like any file cut short.
TEST(DatabaseLoad, AFileCutShortAfterItWasOpenedIsRefused) {
    FacadeHarness h;
    const std::string bytes = WriteTasks(h);
    for (const std::size_t length : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        FacadeHarness cut;
        const std::string path = cut.Database(bytes);
        ASSERT_TRUE(cut.kernel.OpenFile(path));
        std::filesystem::resize_file(path, length);

        EXPECT_FALSE(cut.kernel.Load(false)) << length;
        EXPECT_TRUE(IsDamagedFileMessage(cut.prompter.Texts(), path)) << length;
        EXPECT_FALSE(cut.kernel.IsOpen()) << length;
        EXPECT_EQ(cut.kernel.Tasks().GetCount(), 0) << length;
    }
}

// Notes in a form this program does not write are read as they are stored and saved again unchanged, so
// that an unchanged database is written back byte for byte; they stay readable after the save has put a
// new file in the old one's place and after that file is gone.
TEST(DatabaseLoad, NotesAreSavedAsStoredAndOutliveTheFile) {
    FacadeHarness writer;
    std::string bytes = WriteTasks(writer);
    // "alpha 7\r\n" becomes "alpha 7\n\r" in both notes of the task: the same length, in another form.
    for (std::size_t at = bytes.find("alpha 7\r\n"); at != std::string::npos; at = bytes.find("alpha 7\r\n", at + 1)) {
        bytes[at + 7] = '\n';
        bytes[at + 8] = '\r';
    }
    FacadeHarness h;
    const std::string path = h.Database(bytes);
    ASSERT_TRUE(h.kernel.OpenFile(path));
    ASSERT_TRUE(h.kernel.Load(false));
    h.kernel.Save();
    EXPECT_EQ(TempDir::ReadFile(path), bytes);

    std::filesystem::remove(path);
    const auto* odd = static_cast<const TTMTask*>(h.kernel.Tasks().GetTask(7));
    EXPECT_EQ(odd->GetStoredNote(), "alpha 7\n\rbeta\r\n");
    EXPECT_EQ(odd->GetNoteText(), NoteText(NoteLines("alpha 7\n\rbeta\r\n")));
    EXPECT_EQ(odd->GetStoredNoteRTF(), "{\\rtf1 alpha 7\n\rbeta}\r\n");
    const ITMTask* plain = h.kernel.Tasks().GetTask(8);
    EXPECT_EQ(plain->GetNote(), (TextLines{"alpha 8", "beta"}));
    EXPECT_EQ(plain->GetNoteText(), "alpha 8\r\nbeta\r\n");
}

// The model keeps views of the notes it read, not the file: once the kernel lets the file go, another
// one can take it.
TEST(DatabaseLoad, ClosingTheFileLetsItGoWhileTheTasksStay) {
    FacadeHarness h;
    WriteTasks(h);
    ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath()));
    ASSERT_TRUE(h.kernel.Load(false));
    h.kernel.CloseFile();

    FacadeHarness other;
    EXPECT_TRUE(other.kernel.OpenFile(h.DatabasePath()));
    EXPECT_EQ(h.kernel.Tasks().GetTask(3)->GetNoteText(), "alpha 3\r\nbeta\r\n");
}

} // namespace
} // namespace listora::test
