/*
 * Runs the task manager on a model of four tasks and checks its results together with the exact
 * log of observer calls. A test acts on the manager, then compares the recorder's log, the task
 * names in order and the questions asked through the prompter. Deletion gets the most attention:
 * confirmation, nested calls from a prompter or a listener, batches, and assignments that must go
 * first. The fixture's task pointers belong to the manager, so a test must not use one after its
 * task was deleted.
 */
#include "model/task_manager.h"

#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "model/task_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::Log;
using listora::test::TaskModel;
using Names = std::vector<std::string>;

// Four tasks A to D, then every observer call recorded.
class TaskManagerTest : public ::testing::Test {
protected:
    // Recording starts after the four additions, so a test's log begins empty and can be compared
    // whole.
    TaskManagerTest() {
        for (const char* name : {"A", "B", "C", "D"}) {
            tasks.push_back(model.AddTask(name));
        }
        model.Record();
    }

    const Log& log() const { return model.recorder.log; }
    std::vector<std::string> Prompts() const { return model.kernel.prompter.Texts(); }
    // The number is the place in the fixture's vector, not the current position in the manager.
    // Once that task is deleted its pointer is stale, so tests take the id beforehand.
    std::string Id(int i) const { return tasks[static_cast<std::size_t>(i)]->GetId(); }

    TaskModel model;
    // Refers into model, which is therefore declared first.
    TTMTaskManager& manager = model.tasks;
    std::vector<TTMTask*> tasks;
};

TEST_F(TaskManagerTest, CreateTaskAppendsAndTellsNobody) {
    ITMTask* task = manager.CreateTask();
    EXPECT_EQ(manager.GetCount(), 5);
    EXPECT_EQ(manager.GetTask(4), task);
    EXPECT_EQ(task->GetManager(), &manager);
    EXPECT_TRUE(log().empty());

    task->SetName("E");
    // CreateTask is silent so that the caller can fill in the task first; the listeners then hear
    // of it under its final name, E at index 4.
    manager.NotifyTaskAdded(task);
    manager.NotifyTaskChanged(tasks[1]);
    EXPECT_EQ(log(), (Log{"Added E 4", "Changed B 1"}));
}

TEST_F(TaskManagerTest, LookupsByIdAreExact) {
    EXPECT_EQ(manager.FindById(Id(2)), tasks[2]);
    EXPECT_EQ(manager.IndexOfId(Id(2)), 2);
    // Ids are compared with case: the same id with its hex letters in lower case must not be
    // found. This needs an id with at least one letter from A to F.
    std::string lower = Id(2);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    }
    EXPECT_EQ(manager.FindById(lower), nullptr);
    EXPECT_EQ(manager.IndexOfId(lower), -1);
    EXPECT_EQ(manager.FindById(""), nullptr);
    EXPECT_EQ(manager.IndexOfId("{nonsense}"), -1);
    // With four tasks, 4 is the first index past the end; it gives null, as does -1.
    EXPECT_EQ(manager.GetTask(4), nullptr);
    EXPECT_EQ(manager.GetTask(-1), nullptr);
}

TEST_F(TaskManagerTest, ListenersAreCalledOnceEachInOrderUntilRemoved) {
    listora::test::TaskEventRecorder second;
    manager.AddTaskListener(&second);
    // The recorder is registered already, so adding it again must change nothing: the log below
    // has one "Changed A 0", not two.
    manager.AddTaskListener(&model.recorder);
    manager.NotifyTaskChanged(tasks[0]);
    manager.RemoveTaskListener(&model.recorder);
    manager.NotifyTaskChanged(tasks[3]);
    EXPECT_EQ(log(), Log{"Changed A 0"});
    EXPECT_EQ(second.log, (Log{"Changed A 0", "Changed D 3"}));
    // A listener that is a local of the test is taken off before it goes out of scope, or the
    // manager would keep a dangling pointer.
    manager.RemoveTaskListener(&second);
}

TEST_F(TaskManagerTest, DeleteTaskAtRemovesAssignmentsFirstThenTellsAroundTheRemoval) {
    ITMResource* ann = model.resources.CreateResource();
    model.assignments.Assign(tasks[1], ann);
    model.assignments.Assign(tasks[2], ann);
    struct AssignmentProbe final : listora::test::TaskEventRecorder {
        std::function<void()> onDeleting;
        // Runs the callback at the moment the listeners are told, while the task still exists, and
        // then logs as the base does.
        void TaskDeleting(ITMTask* task, std::int32_t index) override {
            onDeleting();
            TaskEventRecorder::TaskDeleting(task, index);
        }
    } probe;
    // Starts at -1, which no count can be, so a callback that never ran would show.
    int assignmentsWhenTold = -1;
    probe.onDeleting = [&] { assignmentsWhenTold = model.assignments.GetCount(); };
    manager.AddTaskListener(&probe);

    const std::string deletedId = Id(1);
    manager.DeleteTaskAt(1);
    // B and C had one assignment each; when Deleting arrives B's is gone already and C's is the
    // one left.
    EXPECT_EQ(assignmentsWhenTold, 1) << "the task's assignment is gone before anyone hears of the deletion";
    EXPECT_EQ(log(), (Log{"Deleting B 1", "Deleted 1"}));
    EXPECT_EQ(model.Names(), (Names{"A", "C", "D"}));
    EXPECT_EQ(manager.FindById(deletedId), nullptr);
    // D moved up from index 3 to 2, and the lookup by id has to follow.
    EXPECT_EQ(manager.IndexOfId(Id(3)), 2);

    // Three tasks are left, so 3 is just past the end. It and -1 are ignored without an event, and
    // the log stays at two entries.
    manager.DeleteTaskAt(3);
    manager.DeleteTaskAt(-1);
    EXPECT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(log().size(), 2u);
    manager.RemoveTaskListener(&probe);
}

TEST_F(TaskManagerTest, DeleteTaskWithoutConfirmationAsksNothing) {
    EXPECT_TRUE(manager.DeleteTask(0, false));
    EXPECT_EQ(log(), (Log{"Deleting A 0", "Deleted 0"}));
    EXPECT_TRUE(Prompts().empty());
    // A was deleted, so only indexes 0 to 2 remain and 3 is refused.
    EXPECT_FALSE(manager.DeleteTask(3, false));
    EXPECT_FALSE(manager.DeleteTask(-1, true));
    EXPECT_TRUE(Prompts().empty()) << "an index out of range is not asked about";
}

TEST_F(TaskManagerTest, DeleteTaskAsksWithTheTaskName) {
    tasks[2]->SetName("Buy 'milk'");
    // A No makes DeleteTask return false and leaves both the tasks and the log as they were.
    model.kernel.prompter.SetNextAnswer(false);
    EXPECT_FALSE(manager.DeleteTask(2, true));
    EXPECT_EQ(manager.GetCount(), 4);
    EXPECT_TRUE(log().empty());

    model.kernel.prompter.SetNextAnswer(true);
    EXPECT_TRUE(manager.DeleteTask(2, true));
    // The name goes into the question as it is, so its own quotes stay inside the added ones. The
    // text appears twice because the refused question counts too.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Are you sure you want to delete this task?\r'Buy 'milk''",
                                                   "Are you sure you want to delete this task?\r'Buy 'milk''"}));
    EXPECT_EQ(model.kernel.prompter.Messages()[0].kind, listora::PromptKind::Confirmation);
    EXPECT_EQ(log(), (Log{"Deleting Buy 'milk' 2", "Deleted 2"}));
    EXPECT_EQ(model.Names(), (Names{"A", "B", "D"}));
}

// Answers by running a callback first: stands for whatever else runs while a question is open.
class ReentrantPrompter final : public listora::Prompter {
public:
    std::function<void()> whileAsking;
    bool answer = true;
    // The callback runs before the answer is given, so its effects are in place when the manager
    // goes on. An empty callback is skipped, as calling it would throw.
    bool Prompt(listora::PromptKind, const std::string&) override {
        if (whileAsking) {
            whileAsking();
        }
        return answer;
    }
};

TEST_F(TaskManagerTest, ASecondDeletionWhileOneRunsDoesNothing) {
    ReentrantPrompter prompter;
    // Starts as true, so the false checked below can only come from the refused inner call.
    bool nested = true;
    prompter.whileAsking = [&] { nested = manager.DeleteTask(0, false); };
    model.kernel.context.prompter = &prompter;

    // While the question about B is open, the inner call tries to delete A without a question. It
    // is refused, the outer one goes on, and only B goes.
    EXPECT_TRUE(manager.DeleteTask(1, true));
    EXPECT_FALSE(nested);
    EXPECT_EQ(model.Names(), (Names{"A", "C", "D"}));

    // The guard is released afterwards, also after a No.
    prompter.answer = false;
    // The inner deletion is tried and refused here as well, and then the No ends the outer one. If
    // that path kept the guard, the plain deletion of A below would fail too.
    EXPECT_FALSE(manager.DeleteTask(0, true));
    prompter.whileAsking = nullptr;
    EXPECT_TRUE(manager.DeleteTask(0, false));
    EXPECT_EQ(model.Names(), (Names{"C", "D"}));
}

TEST_F(TaskManagerTest, DeletionFromAListenerDuringADeletionIsRefused) {
    struct Reentrant final : listora::test::TaskEventRecorder {
        TTMTaskManager* manager = nullptr;
        bool nested = true;
        // Tries to delete the first task from inside the notification. The guard must still be
        // held then, so this returns false and A survives.
        void TaskDeleting(ITMTask*, std::int32_t) override { nested = manager->DeleteTask(0, false); }
    } listener;
    listener.manager = &manager;
    manager.AddTaskListener(&listener);
    EXPECT_TRUE(manager.DeleteTask(2, false));
    EXPECT_FALSE(listener.nested);
    EXPECT_EQ(model.Names(), (Names{"A", "B", "D"}));
    manager.RemoveTaskListener(&listener);
}

TEST_F(TaskManagerTest, ATaskDeletedWhileTheQuestionIsOpenIsNotDeletedTwice) {
    ReentrantPrompter prompter;
    // DeleteTaskAt isn't held back by the guard, so it can remove B while the question about B is
    // open. The outer call must notice that its task is gone and return false.
    prompter.whileAsking = [&] { manager.DeleteTaskAt(1); };
    model.kernel.context.prompter = &prompter;
    EXPECT_FALSE(manager.DeleteTask(1, true));
    EXPECT_EQ(model.Names(), (Names{"A", "C", "D"})) << "C moved into the asked-about place and must stay";

    // Now A, C, D are left and the question is about C at index 1. The callback exchanges A and C,
    // and the Yes must still delete C, now at index 0, and not A.
    prompter.whileAsking = [&] { manager.MoveTask(0, 1); };
    EXPECT_TRUE(manager.DeleteTask(1, true));
    EXPECT_EQ(model.Names(), (Names{"A", "D"})) << "the task asked about is the one deleted, wherever it went";
}

TEST_F(TaskManagerTest, DeleteTasksAsksOnceAndDeletesInOneBatch) {
    model.kernel.prompter.SetNextAnswer(false);
    // One question covers the whole selection; after a No there is not even a Begin.
    manager.DeleteTasks({Id(0), Id(2)});
    EXPECT_EQ(manager.GetCount(), 4);
    EXPECT_TRUE(log().empty());

    const std::string gone = Id(1);
    manager.DeleteTaskAt(1);
    // Drops the events of the single deletion above, so the log compared below holds the batch
    // alone.
    model.recorder.log.clear();
    model.kernel.prompter.SetNextAnswer(true);
    // The middle id belongs to a task already deleted; it is passed over without an event or an
    // error.
    manager.DeleteTasks({Id(0), gone, Id(2)});
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Do you want to delete all selected tasks?",
                                                   "Do you want to delete all selected tasks?"}));
    // A and C both report index 0: the list was A, C, D, and with A gone C stands first when its
    // turn comes.
    EXPECT_EQ(log(), (Log{"Begin", "Deleting A 0", "Deleted 0", "Deleting C 0", "Deleted 0", "End"}));
    EXPECT_EQ(model.Names(), Names{"D"});
}

TEST_F(TaskManagerTest, DeleteTasksOfCategoryWalksBackwardsWithoutAsking) {
    ITMCategory* work = model.AddCategory("Work");
    ITMCategory* home = model.AddCategory("Home");
    tasks[0]->SetCategory(work);
    tasks[1]->SetCategory(home);
    tasks[2]->SetCategory(work);
    manager.DeleteTasksOfCategory(work->GetId());
    // Going from the end, each deletion leaves the lower indexes alone, so C is reported at 2 and
    // A at 0. A walk from the front would report C at 1.
    EXPECT_EQ(log(), (Log{"Begin", "Deleting C 2", "Deleted 2", "Deleting A 0", "Deleted 0", "End"}));
    EXPECT_EQ(model.Names(), (Names{"B", "D"}));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(TaskManagerTest, ClearTasksTellsOnlyTheEnd) {
    ITMResource* ann = model.resources.CreateResource();
    model.assignments.Assign(tasks[1], ann);
    manager.ClearTasks();
    // Listeners get one Cleared in a batch and no Deleting or Deleted for single tasks, so they
    // must drop what they hold about every task on it.
    EXPECT_EQ(log(), (Log{"Begin", "Cleared", "End"}));
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_EQ(model.assignments.GetCount(), 0) << "no assignment may point at a freed task";
}

TEST_F(TaskManagerTest, MoveTaskExchangesNeighboursEitherWay) {
    // For neighbours the order of the two indexes makes no difference to the result: (3, 2)
    // exchanges C and D, and (2, 3) exchanges them back. The event still reports the indexes as
    // given.
    EXPECT_TRUE(manager.MoveTask(3, 2));
    EXPECT_EQ(model.Names(), (Names{"A", "B", "D", "C"}));
    EXPECT_TRUE(manager.MoveTask(2, 3));
    EXPECT_EQ(model.Names(), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(log(), (Log{"Begin", "Moved 3 2", "End", "Begin", "Moved 2 3", "End"}));

    model.recorder.log.clear();
    // For indexes further apart this is no plain move from the first to the second: (0, 3) takes D
    // from 3 to 0, and A, B and C each shift down by one.
    EXPECT_TRUE(manager.MoveTask(0, 3));
    EXPECT_EQ(model.Names(), (Names{"D", "A", "B", "C"})) << "the task at the larger index goes to the smaller";
    EXPECT_EQ(manager.IndexOfId(Id(3)), 0);
    EXPECT_EQ(manager.IndexOf(tasks[2]), 3);
    // 4 equals the count and is out of range; a refused move sends no Begin or End either.
    EXPECT_FALSE(manager.MoveTask(0, 4));
    EXPECT_FALSE(manager.MoveTask(-1, 0));
    EXPECT_EQ(log(), (Log{"Begin", "Moved 0 3", "End"}));
}

TEST_F(TaskManagerTest, MoveTasksToCategorySkipsUnknownIds) {
    ITMCategory* work = model.AddCategory("Work");
    // The category is looked up before any task is touched, so an unknown one leaves the task
    // without a category and the log empty.
    manager.MoveTasksToCategory({Id(0)}, "{00000000-0000-0000-0000-000000000000}");
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(tasks[0]->GetCategory(), nullptr);

    // Tasks are changed in the order the ids are given, C before A; the unknown id between them is
    // skipped and doesn't end the batch.
    manager.MoveTasksToCategory({Id(2), "{nobody}", Id(0)}, work->GetId());
    EXPECT_EQ(log(), (Log{"Begin", "Changed C 2", "Changed A 0", "End"}));
    EXPECT_EQ(tasks[0]->GetCategory(), work);
    EXPECT_EQ(tasks[2]->GetCategory(), work);
    EXPECT_EQ(tasks[1]->GetCategory(), nullptr);
}

TEST_F(TaskManagerTest, SetTasksStatusChangesOnlyTasksWhoseStatusDiffers) {
    manager.SetTasksStatus(tsOk, {});
    EXPECT_TRUE(log().empty());
    // A has the status already, so the batch below reports B alone. Set on the task directly, it
    // leaves no event in the log.
    tasks[0]->SetStatus(tsOk);
    manager.SetTasksStatus(tsOk, {Id(0), Id(1), "{nobody}"});
    EXPECT_EQ(log(), (Log{"Begin", "Changed B 1", "End"}));
    // The finished status brings the done mark and 100 percent with it.
    EXPECT_TRUE(tasks[1]->GetDone());
    EXPECT_EQ(tasks[1]->GetComplete(), 100);
}

TEST_F(TaskManagerTest, ShiftDueDatesMovesOneOffTasksToTheDayKeepingTheirTime) {
    tasks[0]->SetDueDate(EncodeDate(2027, 5, 1) + EncodeTime(14, 30));
    // The daily rule gets its start before it becomes the active one, so the due date read below
    // follows from 1 May, 8:00.
    tasks[1]->GetRecurrenceRules()->FindByKind(rkDaily)->SetStart(EncodeDate(2027, 5, 1) + EncodeTime(8, 0));
    tasks[1]->SetRecurrenceKind(rkDaily);
    const DateTime recurringDue = tasks[1]->GetDueDate();

    manager.ShiftDueDates({}, EncodeDate(2027, 5, 5));
    EXPECT_TRUE(log().empty());
    // Only the day of the target counts: the 14:30 of task A is kept and the 3:00 passed in is
    // dropped, giving 5 May, 14:30. The recurring task is left out, as its due date comes from its
    // rule.
    manager.ShiftDueDates({tasks[0], tasks[1]}, EncodeDate(2027, 5, 5) + EncodeTime(3, 0));
    EXPECT_EQ(log(), (Log{"Begin", "Changed A 0", "End"}));
    EXPECT_TRUE(tasks[0]->GetIsDueDate());
    // Taking day and time apart and adding them again may round, so a small tolerance is allowed.
    EXPECT_NEAR(tasks[0]->GetDueDate(), EncodeDate(2027, 5, 5) + EncodeTime(14, 30), 1e-9);
    EXPECT_FALSE(tasks[1]->GetIsDueDate());
    EXPECT_EQ(tasks[1]->GetDueDate(), recurringDue);
}

TEST_F(TaskManagerTest, DuplicateTaskAppendsACopyStampedNowWithTheSameResources) {
    ITMResource* ann = model.resources.CreateResource();
    model.assignments.Assign(tasks[1], ann);
    tasks[1]->SetPriority(tpHigh);
    // Moves the clock on, so dates copied from the original would differ from the dates of the
    // copy.
    model.kernel.clock.Advance(2.0);
    const DateTime now = model.kernel.clock.Now();

    ITMTask* copy = manager.DuplicateTask(tasks[1]);
    // Added is reported with the name B, so the copy is filled in before the listeners hear of it.
    EXPECT_EQ(log(), (Log{"Begin", "Added B 4", "End"}));
    EXPECT_EQ(manager.GetTask(4), copy);
    EXPECT_EQ(copy->GetPriority(), tpHigh);
    for (DateTime date :
         {copy->GetDateCreated(), copy->GetDateModified(), copy->GetDateOpened(), copy->GetDateCompleted()}) {
        EXPECT_EQ(date, now);
    }
    EXPECT_TRUE(model.assignments.IsAssigned(copy, ann));
    EXPECT_EQ(manager.DuplicateTask(nullptr), nullptr);
}

TEST_F(TaskManagerTest, AddTasksFromTextMakesATaskOfEveryLineWithText) {
    ITMCategory* inbox = model.AddCategory("Inbox");
    // With an unknown category no task is made, though the text has two lines.
    manager.AddTasksFromText("{nobody}", "x\r\ny");
    EXPECT_EQ(manager.GetCount(), 4);

    // Four lines come in, and the empty one and the one of two blanks are dropped. The leading
    // blank of the last line is kept, hence the double blank in "Added  b 5".
    manager.AddTasksFromText(inbox->GetId(), "a\r\n\r\n  \r\n b");
    EXPECT_EQ(log(), (Log{"Begin", "Added a 4", "Added  b 5", "End"}));
    EXPECT_EQ(model.Names(), (Names{"A", "B", "C", "D", "a", " b"}));
    EXPECT_EQ(manager.GetTask(4)->GetCategory(), inbox);
    EXPECT_EQ(manager.GetTask(5)->GetCategory(), inbox);
}

TEST_F(TaskManagerTest, ToggleDoneFlipsAndTells) {
    manager.ToggleDone(2);
    EXPECT_TRUE(tasks[2]->GetDone());
    manager.ToggleDone(2);
    EXPECT_FALSE(tasks[2]->GetDone());
    // An index out of range does nothing; the log keeps the two entries of the real toggles.
    manager.ToggleDone(9);
    EXPECT_EQ(log(), (Log{"Changed C 2", "Changed C 2"}));
}

TEST_F(TaskManagerTest, RefreshAssignmentTextsRebuildsEveryTaskInOrder) {
    ITMResource* ann = model.resources.CreateResource();
    ann->SetName("Ann");
    ann->SetDepartment("Sales");
    ITMResource* bob = model.resources.CreateResource();
    bob->SetName("Bob");
    model.assignments.Assign(tasks[1], ann);
    model.assignments.Assign(tasks[1], bob);
    model.assignments.Assign(tasks[3], bob);

    std::vector<std::string> seen;
    // The callback runs once for each task in list order, also for A and C, which have no
    // resources.
    manager.RefreshAssignmentTexts([&](ITMTask* task) { seen.push_back(task->GetName()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(tasks[1]->GetAssignedResources(), "Ann, Bob");
    // Bob has no department set, so he adds neither text nor a separator.
    EXPECT_EQ(tasks[1]->GetAssignedDepartments(), "Sales");
    EXPECT_EQ(tasks[3]->GetAssignedResources(), "Bob");
    EXPECT_EQ(tasks[0]->GetAssignedResources(), "");
    // An empty callback is allowed; the texts are then rebuilt without telling anyone.
    manager.RefreshAssignmentTexts(nullptr);
}

} // namespace
} // namespace listora::test
