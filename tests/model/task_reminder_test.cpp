/*
 * These tests take a task's reminder through arming, firing, disarming and arming again. The
 * fixture's helpers fill in the reminder fields and end with RecomputeReminder, which turns them
 * into the single moment read back through GetNextReminder, where 0 means not armed. CheckReminder
 * tests one task against the moment passed to it, while the list's CheckReminders goes by the
 * kernel clock and reports to a listener. The clock is set by hand, so expected moments are plain
 * arithmetic on 09:30.
 */
#include "model/task.h"
#include "model/task_test_support.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::Log;
using listora::test::TaskModel;

using listora::test::kMinute;

class TaskReminderTest : public ::testing::Test {
protected:
    TaskReminderTest() {
        model.kernel.clock.Set(EncodeDate(2026, 12, 16) + EncodeTime(9, 30));
        task = model.AddTask("Call");
    }

    DateTime Now() const { return model.kernel.clock.Now(); }

    // A fixed-time reminder at the given moment.
    void RemindAt(TTMTask* t, DateTime moment) {
        t->SetIsReminder(true);
        t->SetReminderKind(rmAt);
        t->SetReminderDate(listora::DatePart(moment));
        t->SetReminderTime(listora::TimePart(moment));
        // Comes last because the armed moment is worked out from the fields set above.
        t->RecomputeReminder();
    }

    // A reminder the given minutes before the due date.
    void RemindBefore(TTMTask* t, DateTime due, int minutes) {
        t->SetIsDueDate(true);
        t->SetDueDate(due);
        t->SetIsReminder(true);
        t->SetReminderKind(rmBefore);
        t->SetRemindRelativeKind(ruMinutes);
        t->SetRemindRelativeValue(minutes);
        t->RecomputeReminder();
    }

    TaskModel model;
    TTMTask* task = nullptr;
};

TEST_F(TaskReminderTest, ReminderOffsetByUnit) {
    struct {
        TReminderUnit unit;
        DateTime offset;
    } const cases[] = {
        {ruMinutes, 3 * kMinute}, {ruHours, 3.0 / 24.0}, {ruDays, 3.0}, {ruWeeks, 21.0}, {TReminderUnit(4), 0.0}};
    // Offsets are in days, so a value of 3 gives 3/1440, 3/24 = 0.125, 3 and 3 * 7 = 21. A unit
    // outside the four named ones gives 0.
    task->SetRemindRelativeValue(3);
    for (const auto& c : cases) {
        task->SetRemindRelativeKind(c.unit);
        EXPECT_DOUBLE_EQ(task->GetReminderOffset(), c.offset) << int(c.unit);
    }
}

TEST_F(TaskReminderTest, FixedTimeReminderFiresOnceAndSwitchesOff) {
    const DateTime moment = EncodeDate(2026, 12, 16) + EncodeTime(11, 0);
    RemindAt(task, moment);
    EXPECT_EQ(task->GetNextReminder(), moment);
    EXPECT_EQ(task->GetReminderMoment(), moment);

    EXPECT_FALSE(task->CheckReminder(moment - kMinute));
    EXPECT_EQ(task->GetNextReminder(), moment);

    // The clock stands at 11:01 while the check is made for 11:00, which shows that the
    // modification stamp comes from the clock and not from the argument.
    model.kernel.clock.Set(moment + kMinute);
    EXPECT_TRUE(task->CheckReminder(moment));
    EXPECT_FALSE(task->GetIsReminder());
    EXPECT_EQ(task->GetNextReminder(), 0.0);
    EXPECT_EQ(task->GetReminderMoment(), 0.0);
    EXPECT_EQ(task->GetDateModified(), Now()) << "a reminder that fires changes the task";
    EXPECT_FALSE(task->CheckReminder(moment + 1));
}

TEST_F(TaskReminderTest, RelativeReminderOfOneOffTaskSwitchesOffWhenItFires) {
    const DateTime due = EncodeDate(2026, 12, 17) + EncodeTime(14, 0);
    RemindBefore(task, due, 15);
    // The tolerance absorbs rounding in the day fractions; 1e-9 of a day is under a tenth of a
    // millisecond.
    EXPECT_NEAR(task->GetNextReminder(), due - 15 * kMinute, 1e-9);
    EXPECT_EQ(task->GetReminderDueRef(), due);
    EXPECT_TRUE(task->CheckReminder(due));
    EXPECT_FALSE(task->GetIsReminder());
    EXPECT_EQ(task->GetNextReminder(), 0.0);
}

TEST_F(TaskReminderTest, RelativeReminderNeedsADueDate) {
    RemindBefore(task, EncodeDate(2026, 12, 17), 15);
    task->SetIsDueDate(false);
    // Without a due date there is nothing to count back from, so recomputing disarms the reminder
    // and even a check weeks later finds nothing.
    task->RecomputeReminder();
    EXPECT_EQ(task->GetNextReminder(), 0.0);
    EXPECT_FALSE(task->CheckReminder(EncodeDate(2027, 1, 1)));
}

TEST_F(TaskReminderTest, RelativeReminderOfRecurringTaskStaysOnUntilRearmed) {
    ITMRecurrenceRule* daily = task->GetRecurrenceRules()->FindByKind(rkDaily);
    const DateTime start = EncodeDate(2026, 12, 16) + EncodeTime(10, 0);
    daily->SetStart(start);
    task->SetRecurrenceKind(rkDaily);
    RemindBefore(task, start, 30);
    EXPECT_NEAR(task->GetNextReminder(), start - 30 * kMinute, 1e-9);

    // 10:00 less 30 minutes is 09:30, the clock's own moment, so a reminder is due as soon as its
    // moment is reached.
    EXPECT_TRUE(task->CheckReminder(Now()));
    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_EQ(task->GetNextReminder(), 0.0);
    EXPECT_FALSE(task->CheckReminder(Now() + 1)) << "fires once per arming";

    // Firing cleared only the armed moment, not the reminder switch, so recomputing is enough to
    // arm it again.
    task->RecomputeReminder();
    EXPECT_NEAR(task->GetNextReminder(), start - 30 * kMinute, 1e-9);
    EXPECT_TRUE(task->CheckReminder(Now()));
}

TEST_F(TaskReminderTest, DoneOrSwitchedOffTasksNeverFire) {
    RemindAt(task, Now() - kMinute);
    task->SetIsReminder(false);
    EXPECT_FALSE(task->CheckReminder(Now()));

    TTMTask* done = model.AddTask("Done");
    done->SetIsReminder(true);
    done->SetDone(true);
    // Marking the task done switched its reminder off, so it is forced on again here to leave Done
    // as the only thing that stops it firing.
    done->SetIsReminder(true);
    done->SetNextReminder(Now() - kMinute);
    EXPECT_FALSE(done->CheckReminder(Now()));
    EXPECT_EQ(done->GetNextReminder(), Now() - kMinute);
}

TEST_F(TaskReminderTest, CheckRemindersWithoutListenerLeavesRemindersArmed) {
    RemindAt(task, Now() - kMinute);
    // Record() has not been called, so nobody would hear of the reminder and it must not be used
    // up.
    model.tasks.CheckReminders();
    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_EQ(task->GetNextReminder(), Now() - kMinute);
}

TEST_F(TaskReminderTest, CheckRemindersReportsDueTasksInListOrderThenTheEnd) {
    TTMTask* later = model.AddTask("Later");
    TTMTask* second = model.AddTask("Second");
    TTMTask* off = model.AddTask("Off");
    // At 09:30 Call (09:20) and Second (09:35 less 10 minutes = 09:25) are due, Later (09:31) is
    // not, and Off is past its moment but switched off.
    RemindAt(task, Now() - 10 * kMinute);
    RemindAt(later, Now() + kMinute);
    RemindBefore(second, Now() + 5 * kMinute, 10);
    RemindAt(off, Now() - kMinute);
    off->SetIsReminder(false);
    model.Record();

    model.tasks.CheckReminders();
    EXPECT_EQ(model.recorder.log, (Log{"ReminderDue Call", "ReminderDue Second", "RemindersChecked"}));

    // A snoozed reminder is one armed again for later.
    model.recorder.log.clear();
    task->SetIsReminder(true);
    task->SetNextReminder(Now() + 5 * kMinute);
    model.tasks.CheckReminders();
    EXPECT_EQ(model.recorder.log, Log{"RemindersChecked"});

    model.recorder.log.clear();
    // At 09:35 the snoozed Call is due again and Later's 09:31 has passed; Second has already
    // fired and stays silent.
    model.kernel.clock.Advance(5 * kMinute);
    model.tasks.CheckReminders();
    EXPECT_EQ(model.recorder.log, (Log{"ReminderDue Call", "ReminderDue Later", "RemindersChecked"}));
}

} // namespace
} // namespace listora::test
