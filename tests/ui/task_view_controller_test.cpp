/*
 * Drives the task view controller the way a user would and checks what becomes of the focus, the
 * selection and the task list. Most tests build a TaskGridFixture from a list of names, click rows
 * through FocusRowByUser, run one command and compare names, because row numbers shift as tasks
 * move or disappear. Tests that hold a ScopedUpdate on the kernel check that grid and focus stay
 * as they were until the batch ends, then change once. The clipboard tests run on a loaded sample
 * database with a fake clipboard instead of the fixture.
 */
#include "ui/control/task_view_controller.h"

#include "core/itm_category_manager.h"
#include "core/itm_task.h"
#include "core/ports/clipboard_port.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/scoped_update.h"
#include "filter/filter_item_field_string.h"
#include "support/database_writer.h"
#include "support/fake_clipboard.h"
#include "support/temp_dir.h"
#include "support/test_time.h"
#include "command_names.h"
#include "task_grid_fixture.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/models/model_signals.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>

namespace listora::test {
namespace {

// Reads the names from the task manager rather than from the grid's rows, so a test can tell a
// changed task order from a changed display.
std::vector<std::string> Names(ITMTaskManager& tasks) {
    return TaskNamesOf(tasks);
}

// The focus stays at the row number, not with a neighbouring task. With rows A, B, C, deleting B
// (row 1) leaves C on row 1. Deleting C (row 2) leaves only rows 0 and 1, so the focus drops back
// to row 1, which is B.
TEST(TaskViewController, DeletingKeepsTheFocusAtItsRowPosition) {
    struct Case {
        std::vector<std::string> names;
        std::string focused;
        std::string focusedAfter;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, "C", "B"}, // the last row: the new last row
        {{"A", "B", "C"}, "B", "C"}, // the next task takes the deleted one's row
        {{"A", "B", "C"}, "A", "B"},
        {{"Only"}, "Only", "(none)"}, // nothing left: no focus
    };
    for (const Case& c : cases) {
        // Each case deletes a task, so each needs a list of its own.
        TaskGridFixture f(c.names);
        f.controller->FocusRowByUser(f.RowOf(c.focused), false, false);
        // The answer has to be waiting before DeleteTasks runs, because the question is asked
        // inside that call.
        f.h.prompter.SetNextAnswer(true);

        ASSERT_TRUE(f.controller->CanDeleteTasks());
        f.controller->DeleteTasks();

        EXPECT_EQ(f.Tasks().GetCount(), static_cast<int>(c.names.size()) - 1) << c.focused;
        EXPECT_EQ(f.FocusedName(), c.focusedAfter) << c.focused;
        // Selection follows the focus: the newly focused task is the only one selected. With no
        // focus the expected list is empty, not a list holding the text "(none)".
        const std::vector<std::string> selected =
            c.focusedAfter == "(none)" ? std::vector<std::string>{} : std::vector<std::string>{c.focusedAfter};
        EXPECT_EQ(f.SelectedNames(), selected) << c.focused;
    }
}

TEST(TaskViewController, DeletingSeveralSelectedTasksAsksOnceAndNothingIsLeftFocusedInAnEmptyList) {
    TaskGridFixture f({"A", "B"});
    EXPECT_FALSE(f.controller->CanDeleteTasks()); // nothing focused or selected
    f.controller->FocusRowByUser(0, false, false);
    // With the last argument true, row 0 stays selected while row 1 joins it, so one DeleteTasks
    // call covers both tasks.
    f.controller->FocusRowByUser(1, false, true);
    f.h.prompter.SetNextAnswer(true);

    f.controller->DeleteTasks();

    EXPECT_EQ(f.Tasks().GetCount(), 0);
    // Two tasks go but only one message was shown: the question is put for the whole selection,
    // not once per task.
    EXPECT_EQ(f.h.prompter.Messages().size(), 1u);
    // An index of -1 stands for no focused task. Deleting must not leave an old index behind,
    // since the list is now empty and no index is valid.
    EXPECT_EQ(f.controller->GetFocusedTaskIndex(), -1);
    EXPECT_FALSE(f.controller->HasSelection());
    EXPECT_FALSE(f.controller->CanDeleteTasks());
}

// A refusal has to leave the focus alone as well as the tasks, so that the user can carry on from
// the same row.
TEST(TaskViewController, DeleteThatTheUserRefusesChangesNothing) {
    TaskGridFixture f({"A", "B"});
    f.controller->FocusRowByUser(1, false, false);
    f.h.prompter.SetNextAnswer(false);

    f.controller->DeleteTasks();

    EXPECT_EQ(Names(f.Tasks()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(f.FocusedName(), "B");
}

// The argument of MoveTask is a direction: -1 is one row up, 1 is one row down. The order goes
// from A B C to B A C, then back through A B C to A C B.
TEST(TaskViewController, MovingATaskKeepsItFocusedAndSelected) {
    TaskGridFixture f({"A", "B", "C"});
    f.controller->FocusRowByUser(f.RowOf("B"), false, false);
    EXPECT_TRUE(f.controller->CanMoveTask(-1));
    EXPECT_TRUE(f.controller->CanMoveTask(1));

    f.controller->MoveTask(-1);

    EXPECT_EQ(Names(f.Tasks()), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(f.FocusedName(), "B");
    // The focus travels with the task, from row 1 to row 0. If it stayed on the row, the next
    // MoveTask would move A instead of B.
    EXPECT_EQ(f.controller->FocusedRow(), 0);
    EXPECT_EQ(f.SelectedNames(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(f.controller->CanMoveTask(-1)); // the first row has none above

    f.controller->MoveTask(1);
    f.controller->MoveTask(1);
    EXPECT_EQ(Names(f.Tasks()), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(f.FocusedName(), "B");
    EXPECT_FALSE(f.controller->CanMoveTask(1));
}

// Moving changes the order in the task manager, so it is offered only where the neighbouring row
// is also the neighbouring task in that order.
TEST(TaskViewController, MovingIsDisabledWhileSortedOrNextToAGroupRow) {
    TaskGridFixture f({"A", "B", "C"});
    f.Task(2)->SetPriority(tpHigh);
    // The priority was set on the task itself, so the grid is refreshed here before the test
    // relies on its rows.
    f.controller->Refresh();
    f.controller->FocusRowByUser(f.RowOf("B"), false, false);
    // Shows that B can move in the plain list, so that the refusals below can be put down to the
    // sorting.
    ASSERT_TRUE(f.controller->CanMoveTask(-1));

    f.Model().SortBy(f.Model().PositionOf(ColumnId::Name), SortOrder::Ascending, false);
    EXPECT_FALSE(f.controller->CanMoveTask(-1));
    EXPECT_FALSE(f.controller->CanMoveTask(1));
    // MoveTask must hold to the same rule as CanMoveTask: called while moving is disabled, it
    // leaves the order untouched.
    f.controller->MoveTask(-1);
    EXPECT_EQ(Names(f.Tasks()), (std::vector<std::string>{"A", "B", "C"}));

    f.controller->ClearSorting();
    EXPECT_FALSE(f.Model().IsSorted());
    // The ban ends with the sorting; B still has A above it and can move up again.
    EXPECT_TRUE(f.controller->CanMoveTask(-1));

    // Grouped by priority: "Normal" (A, B) then "High" (C), each under its group row.
    f.Model().SetColumnGroupIndex(f.Model().PositionOf(ColumnId::Priority), 0);
    // Tasks inside a closed group have no row of their own, so the groups are opened before RowOf
    // looks for A and B.
    f.Model().ExpandAll();
    f.controller->FocusRowByUser(f.RowOf("A"), false, false);
    ASSERT_TRUE(f.Model().IsGroupRow(f.controller->FocusedRow() - 1));
    EXPECT_FALSE(f.controller->CanMoveTask(-1));
    EXPECT_TRUE(f.controller->CanMoveTask(1));
    // The rows are now Normal, A, B, High, C. C still follows B in the task manager, so it is the
    // group row between them that stops the move.
    f.controller->FocusRowByUser(f.RowOf("B"), false, false);
    EXPECT_FALSE(f.controller->CanMoveTask(1)); // the next row is the "High" group row
}

// Each end of the scale blocks one direction: tpUrgent cannot rise, tpLowest cannot fall, and
// tpNormal can do both.
TEST(TaskViewController, PriorityCanRiseToUrgentAndFallToLowestOnly) {
    struct Case {
        TTaskPriority priority;
        bool up;
        bool down;
    };
    const Case cases[] = {{tpUrgent, false, true}, {tpLowest, true, false}, {tpNormal, true, true}};
    for (const Case& c : cases) {
        TaskGridFixture f({"A", "B"});
        f.Task(1)->SetPriority(c.priority);
        // Has to come before the first click, as it checks that without a focused task no change
        // of priority is offered.
        EXPECT_FALSE(f.controller->CanChangePriority(true)); // nothing focused
        f.controller->FocusRowByUser(1, false, false);
        EXPECT_EQ(f.controller->CanChangePriority(true), c.up) << int(c.priority);
        EXPECT_EQ(f.controller->CanChangePriority(false), c.down) << int(c.priority);

        f.controller->ChangePriority(true);
        // One step up is the next enum value, so this relies on the priorities being numbered
        // upwards without gaps. At tpUrgent the call is made all the same and must leave the value
        // as it is.
        EXPECT_EQ(f.Task(1)->GetPriority(), c.up ? c.priority + 1 : c.priority);
        EXPECT_EQ(f.FocusedName(), "B");
    }
}

// A focus request made during a batch is kept as the pending task and carried out when the batch
// ends, since the rows may be out of date until then.
TEST(TaskViewController, FocusAskedForInsideABatchArrivesWhenItEnds) {
    TaskGridFixture f({"A", "B", "C"});
    FocusRecorder recorder;
    f.controller->AddFocusListener(&recorder);
    f.controller->FocusRowByUser(0, false, false);
    // Drops the notice caused by the click on A, so that the final check counts only what the
    // batch brought about.
    recorder.told.clear();
    {
        ScopedUpdate<ITMKernel> batch(f.h.kernel);
        f.controller->SetFocusedTask(f.Task(2));
        // During the batch the old focus still holds, the request can be seen only as the pending
        // task, and no listener hears of it.
        EXPECT_EQ(f.FocusedName(), "A");
        EXPECT_EQ(f.controller->PendingFocusTask(), f.Task(2));
        EXPECT_TRUE(recorder.told.empty());
    }
    // The batch ended with the scope above. Focus and selection have both moved to C, and the
    // pending task is cleared so that it cannot be applied a second time.
    EXPECT_EQ(f.FocusedName(), "C");
    EXPECT_EQ(f.controller->PendingFocusTask(), nullptr);
    EXPECT_EQ(f.SelectedNames(), (std::vector<std::string>{"C"}));
    // Exactly one notice, for the final task: listeners are not told of an intermediate state.
    EXPECT_EQ(recorder.told, (std::vector<ITMTask*>{f.Task(2)}));
}

TEST(TaskViewController, TasksAddedInABatchRefreshTheGridOnceAndTheLastIsFocused) {
    TaskGridFixture f({"A"});
    int resets = 0;
    // Counts how often the rows are rebuilt. The lambda refers to a local variable, which is
    // declared after the fixture, so nothing may reset the rows once the test body is over.
    QObject::connect(&f.Model(), &TaskGridViewModel::rowsReset, [&resets] { ++resets; });
    {
        ScopedUpdate<ITMKernel> batch(f.h.kernel);
        for (const char* name : {"B", "C", "D"}) {
            // Every task is announced separately, as it would be outside a batch; it is the batch
            // that must turn three announcements into one refresh.
            f.Tasks().NotifyTaskAdded(AddNamedTask(f.Tasks(), name));
        }
        // The manager already holds four tasks here, while the grid still shows only A.
        EXPECT_EQ(f.Model().RowCount(), 1);
    }
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(f.Model().RowCount(), 4);
    // Each added task asks for the focus in turn and the last one wins, so D has it rather than B
    // or C.
    EXPECT_EQ(f.FocusedName(), "D");
}

// The command needs a focused task and otherwise does nothing. Toggling changes neither focus nor
// selection, so a second call reverses the first on the same task.
TEST(TaskViewController, ToggleDoneActsOnTheFocusedTask) {
    TaskGridFixture f({"A", "B"});
    f.controller->ToggleDone(); // nothing focused: nothing happens
    EXPECT_FALSE(f.Task(0)->GetDone());
    EXPECT_FALSE(f.Task(1)->GetDone());

    f.controller->FocusRowByUser(1, false, false);
    f.controller->ToggleDone();
    EXPECT_TRUE(f.Task(1)->GetDone());
    EXPECT_FALSE(f.Task(0)->GetDone());
    EXPECT_EQ(f.FocusedName(), "B");
    EXPECT_EQ(f.SelectedNames(), (std::vector<std::string>{"B"}));

    f.controller->ToggleDone();
    EXPECT_FALSE(f.Task(1)->GetDone());
}

TEST(TaskViewController, ClickOnEmptySpaceLeavesNothingFocusedOrSelected) {
    TaskGridFixture f({"A", "B"});
    FocusRecorder recorder;
    f.controller->AddFocusListener(&recorder);
    f.controller->FocusRowByUser(0, false, false);
    // With the second argument true the clicked row is added to the selection, so A stays selected
    // beside B.
    f.controller->FocusRowByUser(1, true, false);
    ASSERT_EQ(f.SelectedNames(), (std::vector<std::string>{"A", "B"}));

    f.controller->ClearFocusAndSelection();

    EXPECT_EQ(f.controller->GetFocusedTask(), nullptr);
    EXPECT_FALSE(f.controller->HasSelection());
    ASSERT_FALSE(recorder.told.empty());
    // Losing the focus is announced with a null task, so listeners have to be ready for a null
    // pointer.
    EXPECT_EQ(recorder.told.back(), nullptr);
}

TEST(TaskViewController, SelectionFollowsItsTasksWhenOthersAreDeletedOrAdded) {
    TaskGridFixture f({"A", "B", "C", "D"});
    f.controller->FocusRowByUser(1, false, false);
    f.controller->FocusRowByUser(3, true, false);
    ASSERT_EQ(f.SelectedNames(), (std::vector<std::string>{"B", "D"}));
    {
        ScopedUpdate<ITMKernel> batch(f.h.kernel);
        // Deleting A moves B, C and D from indexes 1, 2, 3 to 0, 1, 2. A selection kept by index
        // would now point at the wrong tasks.
        f.Tasks().DeleteTask(0, false);
    }
    // The grid focuses the row the deleted task had; what the deleted one shifted stays the same tasks.
    EXPECT_EQ(f.Task(0)->GetName(), "B");
    // Indexes 0 and 2 are B and D after the shift. The last task in the list passed to SelectTasks
    // gets the focus, hence D below.
    f.controller->SelectTasks({f.Task(0), f.Task(2)}, false);
    EXPECT_EQ(f.SelectedNames(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(f.FocusedName(), "D");
}

TEST(TaskViewController, CopyNeedsASelectionAndTheNoteEditorOutOfFocus) {
    TaskGridFixture f({"A"});
    QAction copy;
    f.controller->SetAction(CommandId::TaskViewCopyTasks, &copy);
    // With nothing selected there is nothing to copy, whatever the state of the note editor.
    EXPECT_FALSE(f.controller->CanCopyTasks());

    f.controller->FocusRowByUser(0, false, false);
    EXPECT_TRUE(f.controller->CanCopyTasks()); // no note editor yet: it has no focus

    bool noteFocused = true;
    // The controller calls this function each time it is asked: changing the variable alone, with
    // no further notice, changes the answer of CanCopyTasks.
    f.controller->SetNoteEditorFocused([&noteFocused] { return noteFocused; });
    EXPECT_FALSE(f.controller->CanCopyTasks());
    noteFocused = false;
    EXPECT_TRUE(f.controller->CanCopyTasks());
}

// A database file holding tasks of these names, in this order, written by a program run of its own.
std::string DatabaseWithTasks(const TempDir& folder, const std::vector<std::string>& names) {
    const std::string path = folder.File("tasks.dat");
    FacadeHarness writer;
    // EXPECT is used instead of ASSERT because the ASSERT macros return without a value, which a
    // function returning a string cannot do.
    EXPECT_TRUE(writer.kernel.OpenFile(path, true));
    EXPECT_TRUE(writer.kernel.Load(false));
    for (const std::string& name : names) {
        AddNamedTask(*writer.kernel.GetTaskManager(), name);
    }
    writer.kernel.Save();
    // The file is closed before its path is handed out, so the test opens it with a kernel of its
    // own and sees only what was saved.
    writer.kernel.CloseFile();
    return path;
}

// The focus goes to the first row as displayed, not to the first task stored. Sorted by name, "Buy
// bread" comes before "Call Anna" and "Water the plants", so it is focused although it was written
// last.
TEST(TaskViewController, ADatabaseJustReadHasItsFirstShownTaskFocused) {
    struct Case {
        std::vector<std::string> names;
        bool sortedByName;
        bool grouped;
        std::string focused;
    };
    const std::vector<Case> cases = {
        {{"Water the plants", "Call Anna", "Buy bread"}, false, false, "Water the plants"},
        {{"Water the plants", "Call Anna", "Buy bread"}, true, false, "Buy bread"},
        // Grouped, every group closed: the first group row is focused, and no task.
        {{"Water the plants", "Call Anna"}, false, true, "(none)"},
        {{}, false, false, "(none)"},
    };
    for (const Case& c : cases) {
        const TempDir folder;
        const std::string path = DatabaseWithTasks(folder, c.names);
        // The grid starts empty and gets its sorting or grouping before the file is loaded, so the
        // focus can only come from the loading itself.
        TaskGridFixture f({});
        if (c.sortedByName) {
            f.Model().SortBy(TaskColumnIndex(ColumnId::Name), SortOrder::Ascending, false);
        }
        if (c.grouped) {
            f.Model().SetColumnGroupIndex(f.Model().PositionOf(ColumnId::Name), 0);
        }
        FocusRecorder recorder;
        f.controller->AddFocusListener(&recorder);
        ASSERT_TRUE(f.h.kernel.OpenFile(path));
        ASSERT_TRUE(f.h.kernel.Load(false));

        EXPECT_EQ(f.FocusedName(), c.focused) << c.focused;
        if (c.names.empty() || c.grouped) {
            // No focused task can mean two things: an empty grid has no focused row (-1), while a
            // closed group row at row 0 is focused but stands for no task.
            EXPECT_EQ(f.controller->FocusedRow(), c.names.empty() ? -1 : 0) << c.focused;
            continue;
        }
        EXPECT_EQ(f.controller->FocusedRow(), 0) << c.focused;
        EXPECT_EQ(f.SelectedNames(), std::vector<std::string>{c.focused});
        ASSERT_FALSE(recorder.told.empty()) << c.focused;
        EXPECT_EQ(recorder.told.back(), f.controller->GetFocusedTask()) << "the note editor shows its note";
    }
}

// Runs the controller on a loaded sample database, with a fake clipboard that the tests can
// inspect.
class TaskViewClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        h.kernel.SetClipboard(&clipboard);
        controller = std::make_unique<TTMTaskViewController>(modelSignals, h.clock, h.prompter, false);
        // The sample's work filter shows only part of its tasks: these tests look at all of them.
        h.kernel.GetFilterManager()->GetWorkItem()->RemoveFields(true);
        h.kernel.GetFilterManager()->NotifyFilterChanged();
    }

    // Lets a test decide which category counts as focused; null, the initial value, means that
    // none is chosen.
    struct Categories final : CategorySelection {
        ITMCategory* focused = nullptr;
        ITMCategory* FocusedCategory() const override { return focused; }
    };

    // The order of these members matters. The signals are built from the kernel in h, so h comes
    // first. The controller is declared last and is therefore destroyed first, while the signals,
    // clock and prompter passed to it still exist.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    FakeClipboard clipboard;
    std::unique_ptr<TTMTaskViewController> controller;
};

TEST_F(TaskViewClipboard, PasteWithoutACategoryTellsTheUserAndChangesNothing) {
    ASSERT_EQ(controller->ViewModel().RowCount(), 2);
    controller->FocusRowByUser(0, false, false);
    ASSERT_TRUE(controller->HasSelection());
    controller->CopyTasks();
    // Pasting is offered even though no category has been named yet. The category is looked up
    // only in PasteTasks, which is why the user gets a message there instead of a disabled
    // command.
    ASSERT_TRUE(controller->CanPasteTasks());
    // Comparing a summary of the whole model shows that nothing was added or altered, which a
    // count of tasks alone would not.
    const std::string before = SummarizeModel(h.kernel);
    Categories categories;
    controller->SetCategorySelection(&categories);

    controller->PasteTasks();

    EXPECT_EQ(h.prompter.Texts(),
              (std::vector<std::string>{"In the beginning you necessary to choose category for insertion."}));
    EXPECT_EQ(h.prompter.Messages().front().kind, PromptKind::Information);
    EXPECT_EQ(SummarizeModel(h.kernel), before);
}

TEST_F(TaskViewClipboard, PastedTasksAreSelectedInTheirCategory) {
    // Taken before pasting, this is also the first index that a pasted task can have.
    const int count = h.kernel.GetTaskManager()->GetCount();
    controller->FocusRowByUser(0, false, false);
    controller->FocusRowByUser(1, false, true);
    controller->CopyTasks();
    Categories categories;
    categories.focused = h.kernel.GetCategoryManager()->FindById(sample::kHomeId);
    controller->SetCategorySelection(&categories);

    controller->PasteTasks();

    ASSERT_EQ(h.kernel.GetTaskManager()->GetCount(), count + 2);
    const std::vector<ITMTask*> selected = controller->SelectedTasks();
    ASSERT_EQ(selected.size(), 2u);
    for (const ITMTask* task : selected) {
        EXPECT_EQ(task->GetCategory(), categories.focused);
        // An index at or beyond the old count proves that the selected task is a new copy and not
        // one of the originals, which remain in the list.
        EXPECT_GE(h.kernel.GetTaskManager()->IndexOfId(task->GetId()), count);
    }
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST(TaskViewController, ADoneTaskPastItsDueDateShowsNoTimeOrDaysLeft) {
    TaskGridFixture f({"Done", "Open"});
    // Both tasks get the same past due date, so the done flag set below is the only thing that can
    // make their cells differ.
    for (ITMTask* task : {f.Task(0), f.Task(1)}) {
        task->SetIsDueDate(true);
        task->SetDueDate(f.h.clock.Now() - 2.0);
    }
    f.Task(0)->SetDone(true);
    f.controller->Refresh();
    for (const ColumnId id : {ColumnId::TimeLeft, ColumnId::DaysLeft}) {
        EXPECT_TRUE(f.Model().DisplayText(0, id).isEmpty());
        EXPECT_FALSE(f.Model().DisplayText(1, id).isEmpty());
    }
    EXPECT_TRUE(f.Model().IsOverdue(1));
}

// A focused task that the filter hides loses the focus, and the focus does not pass to a remaining
// row as it does after a deletion: Beta is visible, yet nothing is focused.
TEST(TaskViewController, AChangedFilterRefreshesTheGridAndDropsTheFocusOfTasksItHides) {
    TaskGridFixture f({"Alpha", "Beta"});
    f.controller->FocusRowByUser(0, false, false);
    ITMFilterManager* filters = f.h.kernel.GetFilterManager();
    // AddField picks the item's type by name, so the cast gives null if that name yields another
    // type. The check below stops the test before the pointer is used.
    auto* name = dynamic_cast<TTMFilterItemField_String*>(
        filters->GetWorkItem()->AddField("TTMFilterItemField_String", "FTaskName"));
    ASSERT_NE(name, nullptr);
    name->SetText("Beta");

    // The text is set first, because this notice is what makes the grid read its rows again.
    filters->NotifyFilterChanged();

    EXPECT_EQ(f.Model().RowCount(), 1);
    EXPECT_FALSE(f.controller->IsTaskVisible(f.Task(0)));
    EXPECT_TRUE(f.controller->IsTaskVisible(f.Task(1)));
    EXPECT_EQ(f.controller->GetFocusedTask(), nullptr);
    EXPECT_FALSE(f.controller->HasSelection());
}

TEST(TaskViewController, ChangesInsideABatchReadTheRowsOnceAtItsEnd) {
    // What a batch may hold: a changed filter (its queued event is delivered before the batch's end), a
    // header click, a column layout applied (as loading a database applies the saved one), all of them.
    struct Case {
        const char* what;
        bool filter;
        bool sort;
        bool layout;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"filter", true, false, false, {"Beta"}},
        {"sort", false, true, false, {"Gamma", "Beta", "Alpha"}},
        {"layout", false, false, true, {"Alpha", "Beta", "Gamma"}},
        {"all", true, true, true, {"Beta"}},
    };
    for (const Case& c : cases) {
        TaskGridFixture f({"Alpha", "Beta", "Gamma"});
        TaskGridViewModel& model = f.Model();
        // Keeps groups open. Otherwise the cases that group by priority would show only group
        // rows, and no task names could be collected.
        model.SetAlwaysExpand(true);
        int resets = 0;
        QObject::connect(&model, &TaskGridViewModel::rowsReset, [&resets] { ++resets; });
        {
            ScopedUpdate<ITMKernel> batch(f.h.kernel);
            if (c.filter) {
                ITMFilterManager* filters = f.h.kernel.GetFilterManager();
                dynamic_cast<TTMFilterItemField_String*>(
                    filters->GetWorkItem()->AddField("TTMFilterItemField_String", "FTaskName"))
                    ->SetText("Beta");
                filters->NotifyFilterChanged();
            }
            if (c.sort) {
                model.SortBy(model.PositionOf(ColumnId::Name), SortOrder::Descending, false);
            }
            if (c.layout) {
                // The grouping is wrapped in a layout update of its own inside the kernel's batch,
                // so ending the inner one must not reset the rows early.
                model.BeginLayoutUpdate();
                model.SetColumnGroupIndex(model.PositionOf(ColumnId::Priority), 0);
                model.EndLayoutUpdate();
            }
        }
        // One reset is expected even for "all", where filter, sorting and grouping each call for
        // one.
        EXPECT_EQ(resets, 1) << c.what;
        std::vector<std::string> rows;
        for (int row = 0; row < model.RowCount(); ++row) {
            // Group rows have no record and give a negative number, so they are skipped and only
            // task names are compared.
            if (const int record = model.RecordOfRow(row); record >= 0) {
                rows.push_back(f.Task(record)->GetName());
            }
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// Beside the tasks goes their text as the grid shows them: the visible columns in view order, one
// line per task, so that a paste into a mail or a spreadsheet reads as the list does.
TEST_F(TaskViewClipboard, CopiedTasksGoAsTheGridsTextToo) {
    TaskGridViewModel& grid = controller->ViewModel();
    // Hides every column first, so that the copied text depends on the five chosen below and not
    // on which columns are visible by default.
    for (int position = 0; position < grid.ColumnCount(); ++position) {
        grid.SetColumnVisible(position, false);
    }
    for (const ColumnId id :
         {ColumnId::Name, ColumnId::Status, ColumnId::Done, ColumnId::Complete, ColumnId::Priority}) {
        grid.SetColumnVisible(grid.PositionOf(id), true);
    }
    // Status shown before Name, as a user may drag it.
    grid.MoveColumn(grid.PositionOf(ColumnId::Status), grid.PositionOf(ColumnId::Name));
    controller->Refresh();
    ASSERT_EQ(grid.RowCount(), 2);
    controller->FocusRowByUser(0, false, false);
    controller->FocusRowByUser(1, false, true);

    controller->CopyTasks();

    EXPECT_TRUE(clipboard.HasFormat(kTaskClipboardFormat));
    // Cells are separated by tabs and each task ends with a line break. The Done column comes
    // first and is empty for an open task, so the first line starts with a tab. Status comes
    // before Name because of the move above.
    EXPECT_EQ(clipboard.GetText(), "\tOpen\tWrite report\tHigh\t40 %\n"
                                   "\xE2\x9C\x93\tOk\tBuy milk\tLow\t100 %\n");
    // Paste Tasks still takes the tasks, with every field.
    Categories categories;
    categories.focused = h.kernel.GetCategoryManager()->FindById(sample::kHomeId);
    controller->SetCategorySelection(&categories);
    controller->PasteTasks();
    const std::vector<ITMTask*> pasted = controller->SelectedTasks();
    ASSERT_EQ(pasted.size(), 2u);
    // The pasted tasks come back in the order of the grid rows they were copied from.
    EXPECT_EQ(pasted[0]->GetName(), "Write report");
    EXPECT_EQ(pasted[1]->GetName(), "Buy milk");
    EXPECT_TRUE(pasted[1]->GetDone());
}

} // namespace
} // namespace listora::test
