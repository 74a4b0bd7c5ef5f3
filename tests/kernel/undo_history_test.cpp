/*
 * Checks that the undo history takes back and repeats changes to the model exactly. The measure is
 * the whole database serialised by Bytes(): a test takes it before and after a change, then
 * compares it after Undo and Redo. Changes come from a table of commands shared by two tests and
 * from a table of single setters, and they run on the sample database that the fixture loads.
 * Other tests cover how steps are bounded by batches and named commands, the limit, when the
 * history is emptied, and how much a step stores. A step made outside a batch is closed when the
 * history is next asked, so the order of changes and queries matters.
 */
#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "exchange/csv_commands.h"
#include "filter/filter_manager.h"
#include "kernel/column_layouts.h"
#include "kernel/undo_history.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/fake_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// The sample database (categories, two tasks, a preset, a resource with an assignment, a layout) loaded, and
// the clock moved on, so that every stamp a change or its undoing makes differs from the stored dates.
class UndoHistoryTest : public ::testing::Test {
public:
    void SetUp() override {
        // A fatal assertion here stops SetUp, and GoogleTest then skips the test body, so no test
        // runs on a database that failed to open or load.
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        h.kernel.SetClipboard(&clipboard);
        h.clock.Advance(1.0);
    }

    // These helpers look the object up on each call. Tests close and reopen the database in a
    // loop, so a pointer kept from an earlier round would belong to a model that is gone.
    TTMTaskManager& Tasks() { return h.kernel.Tasks(); }
    ITMTask* Task(int index) { return Tasks().GetTask(index); }
    ITMCategory* Category(const char* id) { return h.kernel.GetCategoryManager()->FindById(id); }
    UndoHistory& History() { return h.kernel.History(); }
    // Serialises the whole database, so a field that undo forgets to restore shows up as a
    // difference as long as it is saved. State that is never written out is not covered by these
    // comparisons.
    std::string Bytes() { return h.kernel.SaveToMemory(); }

    FacadeHarness h;
    FakeClipboard clipboard;
};

// One row of the command table. The name labels failures and is also the key by which the test of
// task-only steps picks its rows, so renaming a row means changing that list too.
struct Command {
    const char* name;
    std::function<void(UndoHistoryTest&, TTMFacade&)> run;
    // What the command needs first; not part of its step.
    std::function<void(UndoHistoryTest&, TTMFacade&)> prepare = {};
};

void AddTask(TTMFacade& kernel, ITMCategory* category, const std::string& name) {
    // The batch joins creation, both setters and the notification into one step. Tests that count
    // steps rely on one call adding exactly one.
    kernel.BeginUpdate();
    ITMTask* task = kernel.Tasks().CreateTask();
    task->SetName(name);
    task->SetCategory(category);
    kernel.Tasks().NotifyTaskAdded(task);
    kernel.EndUpdate();
}

// Copies the ids out before the caller changes anything, so deleting or moving tasks while the
// list is worked through cannot shift it as it would a list of indexes.
std::vector<std::string> AllIds(TTMFacade& kernel) {
    std::vector<std::string> ids;
    for (int i = 0; i < kernel.Tasks().GetCount(); ++i) {
        ids.push_back(kernel.Tasks().GetTask(i)->GetId());
    }
    return ids;
}

// Each as the program's commands change the model: through the managers, in the batches they open (or in
// none, as a click on a Done box does).
const std::vector<Command>& Commands() {
    // Built once and returned by reference. The lookup by name compares iterators from separate
    // calls to Commands(), which is valid only because they refer to the same vector.
    static const std::vector<Command> commands = {
        {"create task", [](UndoHistoryTest& t, TTMFacade& k) { AddTask(k, t.Category(sample::kHomeId), "Call Bob"); }},
        {"edit task",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             ITMTask* task = t.Task(0);
             task->SetName("Write the report");
             task->SetPriority(tpUrgent);
             task->SetIsReminder(false);
             task->SetURL("https://example.org/report");
             // The result is dropped; the point is to make the call inside the step, so that
             // anything reading the rules does to the task must be undone as well.
             task->GetRecurrenceRules();
             k.Tasks().NotifyTaskChanged(task);
             k.EndUpdate();
         }},
        {"delete task", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().DeleteTask(0, false); }},
        {"delete tasks",
         [](UndoHistoryTest& t, TTMFacade& k) {
             // The answer is scripted before the deletion, which would otherwise have none
             // prepared for its question.
             t.h.prompter.SetNextAnswer(true);
             k.Tasks().DeleteTasks(AllIds(k));
         }},
        {"duplicate task", [](UndoHistoryTest& t, TTMFacade& k) { k.Tasks().DuplicateTask(t.Task(0)); }},
        {"move task", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().MoveTask(1, 0); }},
        {"raise priority",
         [](UndoHistoryTest& t, TTMFacade& k) {
             // No batch is opened here: the setter and the notification that follows must still
             // end up in a single step.
             t.Task(1)->IncPriority();
             k.Tasks().NotifyTaskChanged(t.Task(1));
         }},
        {"toggle done", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().ToggleDone(1); }},
        {"status of all", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsWaiting, AllIds(k)); }},
        // A change of status reaches what follows it: the dates opened and completed, the percentage, the
        // reminder a completed task lets go, a recurring task's next occurrence.
        {"done with a reminder", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsOk, AllIds(k)); },
         [](UndoHistoryTest& t, TTMFacade&) {
             // Covers both tasks of the sample. The reminder lies 1.0 ahead of the test clock, so
             // it is still to come when the command completes the tasks.
             for (int i = 0; i < 2; ++i) {
                 t.Task(i)->SetIsReminder(true);
                 t.Task(i)->SetReminderDate(t.h.clock.Now() + 1.0);
                 t.Task(i)->RecomputeReminder();
             }
         }},
        {"recurring task done", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsOk, AllIds(k)); },
         [](UndoHistoryTest& t, TTMFacade&) { t.Task(0)->SetRecurrenceKind(rkDaily); }},
        {"created tasks opened", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsOpen, AllIds(k)); },
         [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsCreated, AllIds(k)); }},
        {"done tasks reopened", [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsOpen, AllIds(k)); },
         [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().SetTasksStatus(tsCancelled, AllIds(k)); }},
        {"percentage", [](UndoHistoryTest& t, TTMFacade&) { t.Task(1)->SetComplete(40); }},
        {"status, then priority and name",
         [](UndoHistoryTest& t, TTMFacade& k) {
             // The status is set and the done mark then taken back within one batch, so the step
             // has to span the state before the first call and after the last, not the stages
             // between. The new name and priority keep the result different from the start.
             k.BeginUpdate();
             t.Task(1)->SetStatus(tsOk);
             t.Task(1)->SetPriority(tpLowest);
             t.Task(1)->SetName("Renamed");
             t.Task(1)->SetDone(false);
             k.EndUpdate();
         }},
        {"category of all",
         [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().MoveTasksToCategory(AllIds(k), sample::kHomeId); }},
        {"paste new",
         [](UndoHistoryTest&, TTMFacade& k) { k.Tasks().AddTasksFromText(sample::kWorkId, "one\r\ntwo"); }},
        {"paste",
         [](UndoHistoryTest& t, TTMFacade& k) {
             // Copying happens inside the command, not in its preparation, so the expected count
             // of one step also shows that filling the clipboard adds none.
             k.CopyTasksToClipboard({t.Task(0), t.Task(1)});
             std::vector<ITMTask*> pasted;
             k.PasteTasksFromClipboard(t.Category(sample::kHomeId), pasted);
         }},
        {"note",
         [](UndoHistoryTest& t, TTMFacade& k) {
             // The note setter is called on TTMTask, so the interface pointer is cast down first.
             // The cast is unchecked and depends on the manager's tasks being of that class.
             static_cast<TTMTask*>(t.Task(0))->SetNoteText("New note\r\n");
             k.Tasks().NotifyTaskChanged(t.Task(0));
         }},
        {"due date",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.Tasks().ShiftDueDates({t.Task(0), t.Task(1)}, 46200.0);
         }},
        {"complete recurrence", [](UndoHistoryTest& t, TTMFacade& k) { k.Tasks().CompleteRecurrence(t.Task(0)); },
         [](UndoHistoryTest& t, TTMFacade&) { t.Task(0)->SetRecurrenceKind(rkDaily); }},
        {"create category",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             ITMCategory* category = t.Category(sample::kWorkId)->AddChild();
             category->SetName("Meetings");
             k.GetCategoryManager()->NotifyCategoryAdded(category);
             k.EndUpdate();
         }},
        {"edit category",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             t.Category(sample::kHomeId)->SetName("House");
             t.Category(sample::kHomeId)->SetImageIndex(7);
             k.EndUpdate();
         }},
        {"delete category with its tasks",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             // Deletion goes through the parent by index; both are read from the category while it
             // still exists.
             t.Category(sample::kWorkId)->GetParent()->DeleteChild(t.Category(sample::kWorkId)->GetIndex());
             k.EndUpdate();
         }},
        {"move category",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             // This row needs Home to have a sibling above it in the sample. If it came first, the
             // move would change nothing and the test would stop at its check that the bytes
             // differ.
             t.Category(sample::kHomeId)->MoveUp();
             k.EndUpdate();
         }},
        {"indent category",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             t.Category(sample::kHomeId)->Indent();
             k.EndUpdate();
         }},
        {"outdent category",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             t.Category(sample::kCallsId)->Outdent();
             k.EndUpdate();
         }},
        {"sort categories",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             // The rename comes first to give the sort something to move: "Zed" belongs near the
             // end of an alphabetical order. Both changes share the batch, so one undo must
             // restore the name and the position.
             t.Category(sample::kWorkId)->SetName("Zed");
             t.Category(sample::kWorkId)->GetParent()->SortChildren();
             k.EndUpdate();
         }},
        {"drop category on another",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             k.GetCategoryManager()->MoveCategoriesTo({sample::kCallsId}, sample::kHomeId);
             k.EndUpdate();
         }},
        {"create resource",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             ITMResource* resource = k.GetResourceManager()->CreateResource();
             resource->SetName("Bob");
             resource->SetEMail("bob@example.org");
             k.GetResourceManager()->NotifyResourceAdded(resource);
             k.EndUpdate();
         }},
        {"edit resource",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             k.GetResourceManager()->GetResource(0)->SetPhone("555");
             k.EndUpdate();
         }},
        {"delete resource",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             // The sample's resource has an assignment, so undoing this must bring back more than
             // the resource record itself.
             k.GetResourceManager()->DeleteResource(0);
             k.EndUpdate();
         }},
        {"assign",
         [](UndoHistoryTest& t, TTMFacade& k) {
             k.BeginUpdate();
             k.GetAssignmentManager()->Assign(t.Task(1), k.GetResourceManager()->GetResource(0));
             k.EndUpdate();
         }},
        {"unassign",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             k.GetAssignmentManager()->DeleteAssignment(0);
             k.EndUpdate();
         }},
        {"save filter preset", [](UndoHistoryTest&, TTMFacade& k) { k.Filters().SaveAsPreset("Mine"); }},
        {"delete filter preset", [](UndoHistoryTest&, TTMFacade& k) { k.Filters().DeletePreset(0); }},
        {"save column layout",
         [](UndoHistoryTest&, TTMFacade& k) {
             k.BeginUpdate();
             k.ColumnLayouts().AddLayout("Wide");
             k.EndUpdate();
         }},
    };
    return commands;
}

TEST_F(UndoHistoryTest, EveryCommandIsUndoneAndRedoneWhole) {
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.name);
        // Each command starts from a newly written sample, because the previous round ends with
        // its step undone but still waiting to be redone, and a failed comparison may have left
        // the model altered.
        h.kernel.CloseFile();
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        if (command.prepare) {
            command.prepare(*this, h.kernel);
            // Drops the steps the preparation made; otherwise the count of one below would include
            // them and a second undo would run into the setup.
            History().Clear();
        }
        ASSERT_FALSE(History().CanUndo());
        const std::string before = Bytes();
        command.run(*this, h.kernel);
        const std::string after = Bytes();
        // A command that changed nothing would let the comparisons after undo and redo pass
        // without proving anything. Being fatal, this check ends the test, and later commands in
        // the table are not tried.
        ASSERT_NE(after, before);
        ASSERT_EQ(History().UndoCount(), 1u);

        // Time moves between the change and its undoing, so a date stamped anew by Undo would
        // differ from the stored one and break the byte comparison. The same is done before Redo.
        h.clock.Advance(0.5);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Bytes(), before);
        EXPECT_FALSE(History().CanUndo());
        h.clock.Advance(0.5);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Bytes(), after);
        EXPECT_FALSE(History().CanRedo());
        // Undoes a second time, since a redone step must go back on the undo side with everything
        // it needs to be reversed again.
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Bytes(), before);
    }
}

void AddTasks(TTMFacade& kernel, int count) {
    ITMCategory* category = kernel.GetCategoryManager()->FindById(sample::kHomeId);
    // A single batch surrounds the whole loop, unlike calling AddTask repeatedly, so thousands of
    // tasks arrive as one step. Callers clear the history afterwards to leave this setup out of
    // their counts.
    kernel.BeginUpdate();
    for (int i = 0; i < count; ++i) {
        ITMTask* task = kernel.Tasks().CreateTask();
        task->SetName("Task " + std::to_string(i));
        task->SetCategory(category);
        kernel.Tasks().NotifyTaskAdded(task);
    }
    kernel.EndUpdate();
}

TEST_F(UndoHistoryTest, ABulkChangeAndAnImportAreOneStepEach) {
    AddTasks(h.kernel, 5000);
    History().Clear();
    const std::string before = Bytes();
    Tasks().SetTasksStatus(tsCancelled, AllIds(h.kernel));
    EXPECT_EQ(History().UndoCount(), 1u);

    const std::string csv = h.folder.File("tasks.csv");
    ASSERT_TRUE(ExportCsvFile(h.kernel, csv, h.kernel.Context()));
    // Taken after the export and before the deletion. The second undo below must land exactly
    // here, which also holds the export to leaving no step of its own.
    const std::string exported = Bytes();
    h.prompter.SetNextAnswer(true);
    Tasks().DeleteTasks(AllIds(h.kernel));
    const std::string emptied = Bytes();
    // The sample's 2 tasks plus the 5000 added give 5002 rows.
    ASSERT_EQ(ImportCsvFileChecked(h.kernel, csv, h.kernel.Context()), 5002u);
    EXPECT_EQ(Tasks().GetCount(), 5002);
    // Three steps in all: the status change, the deletion and the import. The undos below walk
    // back through them newest first, checking the bytes saved at each stage.
    EXPECT_EQ(History().UndoCount(), 3u);

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), emptied);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), exported);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(UndoHistoryTest, ACommandIsOneStepOfItsNameHoweverManyBatchesItRuns) {
    History().BeginCommand("Delete Task(s)");
    // Index 0 is used twice because the remaining task moves up after the first deletion. That
    // empties the two-task sample, and the single undo below must return both.
    Tasks().DeleteTask(0, false);
    Tasks().DeleteTask(0, false);
    EXPECT_EQ(History().UndoCount(), 0u) << "the step closes with the command";
    History().EndCommand();
    EXPECT_EQ(History().UndoCount(), 1u);
    EXPECT_EQ(History().UndoName(), "Delete Task(s)");
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Tasks().GetCount(), 2);
    EXPECT_EQ(History().RedoName(), "Delete Task(s)");

    // A change outside any command or batch is a step of its own, closed before the history answers.
    Tasks().ToggleDone(0);
    EXPECT_EQ(History().UndoName(), UndoHistory::kUnnamedStep);
}

TEST_F(UndoHistoryTest, KeepsTheNewestStepsUpToItsLimit) {
    // With a limit of 3 and five additions, the steps for "Task 0" and "Task 1" fall off the old
    // end. Dropping a step does not reverse it: those tasks stay in the database.
    History().SetLimit(3);
    for (int i = 0; i < 5; ++i) {
        AddTask(h.kernel, Category(sample::kHomeId), "Task " + std::to_string(i));
    }
    EXPECT_EQ(History().UndoCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(History().Undo());
    }
    // Asking for a fourth undo reports false and changes nothing: 2 sample tasks plus 5 added less
    // 3 undone leaves 4.
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Tasks().GetCount(), 4) << "the two oldest steps are kept no more";
    EXPECT_EQ(UndoHistory::kDefaultLimit, 100u);
}

TEST_F(UndoHistoryTest, ANewChangeDropsWhatCouldBeRedone) {
    AddTask(h.kernel, Category(sample::kHomeId), "One");
    AddTask(h.kernel, Category(sample::kHomeId), "Two");
    ASSERT_TRUE(History().Undo());
    ASSERT_TRUE(History().CanRedo());
    AddTask(h.kernel, Category(sample::kHomeId), "Three");
    EXPECT_FALSE(History().CanRedo());
    EXPECT_FALSE(History().Redo());
    // "Two" was undone and then discarded by the new change, so the steps left are those of "One"
    // and "Three".
    EXPECT_EQ(History().UndoCount(), 2u);
}

TEST_F(UndoHistoryTest, LoadingOrAnotherDatabaseEmptiesTheHistory) {
    AddTask(h.kernel, Category(sample::kHomeId), "One");
    // Undoing "One" and then adding "Two" leaves an undoable step at the moment the file is
    // closed.
    ASSERT_TRUE(History().Undo());
    AddTask(h.kernel, Category(sample::kHomeId), "Two");
    ASSERT_TRUE(History().CanUndo());
    h.kernel.CloseFile();
    EXPECT_FALSE(History().CanUndo());

    ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath()));
    AddTask(h.kernel, Category(sample::kHomeId), "Three");
    // The undo leaves the step on the redo side, so the load that follows is tested for emptying
    // that side and not just the undo side.
    ASSERT_TRUE(History().Undo());
    ASSERT_TRUE(h.kernel.Load(false));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());
}

TEST_F(UndoHistoryTest, NothingIsUndoneWhileABatchIsOpen) {
    AddTask(h.kernel, Category(sample::kHomeId), "One");
    h.kernel.BeginUpdate();
    // Undo returns false while the batch is open and must keep the step, since the same call has
    // to succeed once the batch has ended.
    EXPECT_FALSE(History().Undo());
    h.kernel.EndUpdate();
    EXPECT_TRUE(History().Undo());
}

TEST_F(UndoHistoryTest, AStepHoldsWhatItChangedNotTheDatabase) {
    AddTasks(h.kernel, 2000);
    History().Clear();
    Task(0)->SetPriority(tpLow);
    Tasks().NotifyTaskChanged(Task(0));
    ASSERT_TRUE(History().CanUndo());
    // One task record and the bookkeeping: far below the two thousand tasks of the database.
    EXPECT_LT(History().Size(), 2048u);
    // Shows that the bound above means something: with a database of over 100000 bytes, 2048 is
    // about a fiftieth of it, so a step holding a full copy could not pass.
    EXPECT_GT(Bytes().size(), 100000u);
    ASSERT_TRUE(History().Undo());
    // The step is now waiting to be redone, and what it holds for that must stay as small.
    EXPECT_LT(History().Size(), 2048u);
}

// A step that changes tasks only takes no image of the categories or of the resources and assignments:
// closing it costs nothing there however many of them the database holds, nor does asking the history again.
TEST_F(UndoHistoryTest, AStepOfTasksOnlyTakesNoImageOfTheCategoriesOrTheTeam) {
    const std::vector<const char*> taskOnly = {"edit task",     "move task", "raise priority", "toggle done",
                                               "status of all", "note",      "due date"};
    for (const char* name : taskOnly) {
        SCOPED_TRACE(name);
        const auto command = std::find_if(Commands().begin(), Commands().end(),
                                          [name](const Command& c) { return std::string(c.name) == name; });
        // Catches a name in the list that no longer matches a row of the command table, before the
        // iterator is dereferenced.
        ASSERT_NE(command, Commands().end());
        History().Clear();
        // The counter is compared with its value just before the command, not with zero, because
        // the same history serves the whole loop.
        const std::size_t images = History().ImagesTaken();
        command->run(*this, h.kernel);
        // The question closes the step of commands that open no batch, so an image taken at
        // closing would be counted below. The two questions after it check that asking again takes
        // none either.
        ASSERT_EQ(History().UndoCount(), 1u);
        EXPECT_FALSE(History().CanRedo());
        EXPECT_EQ(History().UndoName(), UndoHistory::kUnnamedStep);
        EXPECT_EQ(History().ImagesTaken(), images);
        // Besides checking that Undo takes no image, this puts the database back, so the next
        // command in the list starts from the same tasks without a reload.
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(History().ImagesTaken(), images);
    }
}

// Every way the categories, the resources or the assignments are changed is still a step, each setter alone
// and outside any batch (the history then closes the step when next asked).
TEST_F(UndoHistoryTest, EachChangeOfTheCategoriesOrTheTeamAloneIsAStep) {
    using Change = std::function<void(UndoHistoryTest&, TTMFacade&)>;
    // The object is fetched when a change runs, not when the table is built, because the database
    // is reopened for each entry and the resource or assignment is then a new object.
    const auto resource = [](TTMFacade& k) { return k.GetResourceManager()->GetResource(0); };
    const auto assignment = [](TTMFacade& k) { return k.GetAssignmentManager()->GetAssignment(0); };
    // Entries may make more than one change: "assignment resource" creates a resource and then
    // sets it. Neither call asks the history anything in between, so both fall into one step and
    // the count of one below holds.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"resource name", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetName("Bob"); }},
        {"resource e-mail", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetEMail("bob@example.org"); }},
        {"resource address", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetAddress("Main Street 1"); }},
        {"resource phone", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetPhone("555"); }},
        {"resource job title", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetJobTitle("Writer"); }},
        {"resource to-do file", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetTodoFileName("bob.txt"); }},
        {"resource department", [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetDepartment("Support"); }},
        {"resource id",
         [&](UndoHistoryTest&, TTMFacade& k) { resource(k)->SetId("{12345678-1234-1234-1234-123456789012}"); }},
        {"new resource", [](UndoHistoryTest&, TTMFacade& k) { k.GetResourceManager()->CreateResource(); }},
        {"assignment name", [&](UndoHistoryTest&, TTMFacade& k) { assignment(k)->SetName("Lead"); }},
        {"assignment task",
         [&](UndoHistoryTest&, TTMFacade& k) { assignment(k)->SetTask(k.Tasks().FindById(sample::kMilkId)); }},
        {"assignment resource",
         [&](UndoHistoryTest&, TTMFacade& k) { assignment(k)->SetResource(k.GetResourceManager()->CreateResource()); }},
        {"assignment id",
         [&](UndoHistoryTest&, TTMFacade& k) { assignment(k)->SetId("{12345678-1234-1234-1234-123456789012}"); }},
        {"unassign", [](UndoHistoryTest&, TTMFacade& k) { k.GetAssignmentManager()->DeleteAssignment(0); }},
        {"category name", [](UndoHistoryTest& t, TTMFacade&) { t.Category(sample::kHomeId)->SetName("House"); }},
        {"category picture", [](UndoHistoryTest& t, TTMFacade&) { t.Category(sample::kHomeId)->SetImageIndex(7); }},
        {"new category", [](UndoHistoryTest& t, TTMFacade&) { t.Category(sample::kHomeId)->AddChild(); }},
        {"category moved", [](UndoHistoryTest& t, TTMFacade&) { t.Category(sample::kHomeId)->MoveUp(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        h.kernel.CloseFile();
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        const std::string before = Bytes();
        change(*this, h.kernel);
        const std::string after = Bytes();
        ASSERT_NE(after, before);
        // This is the first question put to the history since the change, and it closes the open
        // step.
        ASSERT_EQ(History().UndoCount(), 1u);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Bytes(), before);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Bytes(), after);
    }
}

// The assignments name their tasks by id: a step that gives an assigned task another id leaves them alone,
// and undoing a later step of the assignments puts them back on the task under its new id.
TEST_F(UndoHistoryTest, AnAssignedTaskThatTakesAnotherIdKeepsItsAssignmentsThroughUndo) {
    const std::string first = Bytes();
    h.kernel.BeginUpdate();
    // The first step alters a task's id only; the assignment to that task must follow it without
    // being recorded as a change of its own.
    Tasks().FindById(sample::kReportId)->SetId("{12345678-1234-1234-1234-123456789012}");
    h.kernel.EndUpdate();
    const std::string renamed = Bytes();
    ASSERT_NE(renamed, first);
    h.kernel.BeginUpdate();
    // The second step does touch the assignments. What it recorded as their earlier state must
    // name the task by its new id, or undoing it would look for an id that no task has any more.
    h.kernel.GetAssignmentManager()->Assign(Tasks().FindById(sample::kMilkId),
                                            h.kernel.GetResourceManager()->GetResource(0));
    h.kernel.EndUpdate();
    ASSERT_EQ(History().UndoCount(), 2u);
    // Undoes the new assignment alone. The bytes must match those taken after the renaming, not
    // the first ones, so the new id and the original assignment are both still in place.
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), renamed);
}

} // namespace
} // namespace listora::test
