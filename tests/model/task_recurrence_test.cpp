#include "model/task_manager.h"

#include "core/diagnostics.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "model/task_test_support.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::Log;
using listora::test::TaskModel;

using listora::test::kMinute;

// A daily task from Friday 18 December 2026 10:00, recorded from then on.
class TaskRecurrenceTest : public ::testing::Test {
protected:
    TaskRecurrenceTest() {
        task = model.AddTask("Daily");
        rule = task->GetRecurrenceRules()->FindByKind(rkDaily);
        // No due date is set by hand. The tests expect the first one to equal this start, so it
        // comes from the rule.
        rule->SetStart(start);
        task->SetIsDueDate(true);
        task->SetRecurrenceKind(rkDaily);
        // Recording starts last so the setup leaves no events; some tests compare the log without
        // clearing it first.
        model.Record();
    }

    // Can be called repeatedly, because a split leaves the original not done again.
    void Complete() { task->SetDone(true); }
    const Log& log() const { return model.recorder.log; }
    ITMTask* Copy(int index) const { return model.tasks.GetTask(index); }

    // A failed ASSERT_NE leaves only this helper, not the calling test. Due dates are compared
    // within 1e-9 days, under a tenth of a millisecond.
    void ExpectCompletedCopy(const ITMTask* copy, DateTime due) const {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetName(), "Daily");
        EXPECT_EQ(copy->GetRecurrenceKind(), rkOnce);
        EXPECT_TRUE(copy->GetDone());
        EXPECT_EQ(copy->GetStatus(), tsOk);
        EXPECT_EQ(copy->GetComplete(), 100);
        EXPECT_FALSE(copy->GetIsReminder());
        EXPECT_EQ(copy->GetDateCompleted(), model.kernel.clock.Now());
        EXPECT_NEAR(copy->GetDueDate(), due, 1e-9);
    }

    TaskModel model;
    const DateTime start = EncodeDate(2026, 12, 18) + EncodeTime(10, 0);
    TTMTask* task = nullptr;
    ITMRecurrenceRule* rule = nullptr;
};

TEST_F(TaskRecurrenceTest, CompletingSplitsOffAFinishedCopyAndMovesOn) {
    // Status, progress and actual time get values other than the expected ones, so the reset after
    // the split is visible.
    task->SetStatus(tsOpen);
    task->SetComplete(60);
    task->SetActualTime(0.5);
    model.recorder.log.clear();

    Complete();
    // The copy is added and the original changed inside one Begin/End pair; the reminder check
    // follows it.
    EXPECT_EQ(log(), (Log{"Begin", "Added Daily 1", "Changed Daily 0", "End", "RemindersChecked"}));
    ASSERT_EQ(model.tasks.GetCount(), 2);
    ExpectCompletedCopy(Copy(1), start);
    EXPECT_NEAR(task->GetDueDate(), start + 1, 1e-9);
    EXPECT_EQ(task->GetRecurrenceKind(), rkDaily);
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(task->GetStatus(), tsCreated);
    EXPECT_EQ(task->GetComplete(), 0);
    EXPECT_EQ(task->GetActualTime(), 0.0);
}

TEST_F(TaskRecurrenceTest, CountedSeriesEndsWithTheTaskItself) {
    rule->SetRangeKind(reAfterCount);
    // The count includes the current occurrence: two completions take it from 3 to 1 and leave two
    // copies, and the third finishes the task itself.
    rule->SetOccurrenceCount(3);

    Complete();
    EXPECT_EQ(rule->GetOccurrenceCount(), 2);
    Complete();
    EXPECT_EQ(rule->GetOccurrenceCount(), 1);
    ASSERT_EQ(model.tasks.GetCount(), 3);
    ExpectCompletedCopy(Copy(1), start);
    ExpectCompletedCopy(Copy(2), start + 1);
    EXPECT_NEAR(task->GetDueDate(), start + 2, 1e-9);

    model.recorder.log.clear();
    Complete();
    EXPECT_EQ(log(), (Log{"Begin", "Changed Daily 0", "End", "RemindersChecked"}));
    EXPECT_EQ(model.tasks.GetCount(), 3) << "the last occurrence adds no copy";
    EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
    EXPECT_TRUE(task->GetDone());
    EXPECT_EQ(task->GetStatus(), tsOk);
    EXPECT_EQ(task->GetComplete(), 100);
    EXPECT_NEAR(task->GetDueDate(), start + 2, 1e-9);
}

TEST_F(TaskRecurrenceTest, DateLimitedSeriesEndsAtItsLastOccurrence) {
    rule->SetRangeKind(reOnDate);
    // The end is 20 December 13:59, so the 10:00 occurrence that day still belongs to the series,
    // while 21 December lies beyond it.
    rule->SetEndDate(start + 2 + EncodeTime(13, 59));

    Complete();
    Complete();
    EXPECT_EQ(model.tasks.GetCount(), 3);
    EXPECT_NEAR(task->GetDueDate(), start + 2, 1e-9);
    // Reaching the last occurrence does not end the recurrence; only completing it does.
    EXPECT_EQ(task->GetRecurrenceKind(), rkDaily);

    Complete();
    EXPECT_EQ(model.tasks.GetCount(), 3);
    EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
    EXPECT_TRUE(task->GetDone());
    EXPECT_NEAR(task->GetDueDate(), start + 2, 1e-9);
}

TEST_F(TaskRecurrenceTest, EndDateOnTheNextOccurrenceEndsTheSeriesNow) {
    rule->SetRangeKind(reOnDate);
    // The end is exclusive: an occurrence exactly at 19 December 10:00 no longer counts, so the
    // first completion is already the last and adds no copy.
    rule->SetEndDate(start + 1);
    Complete();
    EXPECT_EQ(model.tasks.GetCount(), 1);
    EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
    EXPECT_TRUE(task->GetDone());
    EXPECT_NEAR(task->GetDueDate(), start, 1e-9);
}

TEST_F(TaskRecurrenceTest, CompletionRearmsTheReminderForTheNextOccurrence) {
    task->SetIsReminder(true);
    task->SetReminderKind(rmBefore);
    task->SetRemindRelativeKind(ruHours);
    task->SetRemindRelativeValue(2);
    task->RecomputeReminder();
    EXPECT_NEAR(task->GetNextReminder(), start - 2.0 / 24.0, 1e-9);

    Complete();
    EXPECT_TRUE(task->GetIsReminder());
    // The test does not recompute the reminder here. Completing does it, moving the moment from 18
    // December 08:00 to 19 December 08:00.
    EXPECT_NEAR(task->GetNextReminder(), start + 1 - 2.0 / 24.0, 1e-9);
    EXPECT_NEAR(task->GetReminderDueRef(), start + 1, 1e-9);
}

TEST_F(TaskRecurrenceTest, CompletionInsideTheEditorHappensOnceWhenTheEditorIsDone) {
    // While the editing flag is set, marking the task done splits nothing off. Completing again
    // afterwards gives one copy and moves the due date by one day, not two.
    task->SetEditing(true);
    Complete();
    EXPECT_EQ(model.tasks.GetCount(), 1);
    task->SetEditing(false);
    Complete();
    EXPECT_EQ(model.tasks.GetCount(), 2);
    EXPECT_NEAR(task->GetDueDate(), start + 1, 1e-9);
}

TEST_F(TaskRecurrenceTest, StatusOkThroughTheManagerCompletesTheOccurrence) {
    model.tasks.SetTasksStatus(tsOk, {task->GetId()});
    // Here the split runs inside the Begin/End of the manager, so the reminder check comes before
    // End and a second change of the task is reported.
    EXPECT_EQ(log(), (Log{"Begin", "Added Daily 1", "Changed Daily 0", "RemindersChecked", "Changed Daily 0", "End"}));
    EXPECT_EQ(task->GetStatus(), tsCreated);
    EXPECT_EQ(task->GetComplete(), 0);
    EXPECT_FALSE(task->GetDone());
    ExpectCompletedCopy(Copy(1), start);
}

TEST_F(TaskRecurrenceTest, CopiesKeepTheAssignedResources) {
    ITMResource* ann = model.resources.CreateResource();
    model.assignments.Assign(task, ann);
    Complete();
    EXPECT_TRUE(model.assignments.IsAssigned(Copy(1), ann));
    EXPECT_TRUE(model.assignments.IsAssigned(task, ann));
}

TEST_F(TaskRecurrenceTest, OneOffTasksAreNotCompletedAsRecurrences) {
    TTMTask* once = model.AddTask("Once");
    // Adding a task is itself recorded, so the log is emptied before checking that both calls stay
    // silent.
    model.recorder.log.clear();
    model.tasks.CompleteRecurrence(once);
    model.tasks.CompleteRecurrence(nullptr);
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(once->GetDone());
}

TEST_F(TaskRecurrenceTest, TheSplitWritesTwoDiagnosticLines) {
    std::vector<std::pair<std::string, std::string>> lines;
    listora::SetDiagnosticSink([&](std::string_view category, std::string_view text) {
        lines.emplace_back(std::string(category), std::string(text));
    });
    // The one-off rule gets a date unlike the occurrence, so the two lines differ: 12/1 before the
    // split, 12/18 after it.
    task->GetRecurrenceRules()->FindByKind(rkOnce)->SetStart(EncodeDate(2026, 12, 1));
    Complete();
    // The sink captures the local vector by reference and must be removed before that vector goes
    // out of scope.
    listora::SetDiagnosticSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                         {"listora.recurrence", "Before: Stamp - 12/1/2026,Src - 12/18/2026"},
                         {"listora.recurrence", "After: Stamp - 12/18/2026,Src - 12/18/2026"}}));
}

TEST_F(TaskRecurrenceTest, CompletingAnOccurrenceStampsTheTaskAsModified) {
    // Nothing else about the task changes: a created task at 0 % with no actual time moves on.
    model.kernel.clock.Advance(2.0);
    const DateTime now = model.kernel.clock.Now();
    ASSERT_NE(task->GetDateModified(), now);
    Complete();
    ASSERT_EQ(model.tasks.GetCount(), 2);
    EXPECT_EQ(task->GetDateModified(), now);
    EXPECT_EQ(Copy(1)->GetDateModified(), now);
}

} // namespace
} // namespace listora::test
