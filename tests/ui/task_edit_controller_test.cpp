/*
 * Tests the steps around the dialog: reading a task into the editor's data object, writing it
 * back, and the new and edit commands that join the two. A function set as the editor takes the
 * place of the dialog; it changes the data and returns true for OK or false for Cancel. The tests
 * then look at the task itself, at the number of saves the fixture counted and at the file that
 * keeps the recurrence defaults.
 */
#include "task_editor_fixture.h"

#include "scoped_locale.h"
#include "ui/models/date_time_text.h"
#include "ui/platform/display_text.h"

#include <filesystem>

namespace listora::test {
namespace {

using TaskEditController = TaskEditorFixture;

TEST_F(TaskEditController, ReadTaskAndApplyToTaskCarryEveryField) {
    ITMTask* original = FullTask();
    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(original, data);
    EXPECT_EQ(data.Name, "Write the report");
    EXPECT_EQ(data.CategoryId, work->GetId());
    EXPECT_EQ(data.Note, (TextLines{"first line", "second line"}));
    EXPECT_EQ(data.Priority, tpHigh);
    EXPECT_DOUBLE_EQ(data.DueDate, kDue);
    EXPECT_EQ(data.ReminderKind, rmBefore);
    EXPECT_EQ(data.RemindRelativeKind, ruHours);
    EXPECT_EQ(data.ReminderEMail, "bob@example.com");
    EXPECT_FALSE(data.ReminderMsgBox);
    EXPECT_EQ(data.Status, tsOpen);
    EXPECT_EQ(data.Complete, 40);
    EXPECT_DOUBLE_EQ(data.ActualTime, 0.5);
    EXPECT_EQ(data.DateCreatedText, FromDisplayText(DateTimeDisplayText(original->GetDateCreated())));

    // A blank task receives the data and is read again. A field missed by either direction would
    // show as a difference between the two texts.
    ITMTask* copy = Tasks().CreateTask();
    edit->ApplyToTask(copy, data);
    TTaskDataObject again(Rules(), h.clock.Now());
    edit->ReadTask(copy, again);
    EXPECT_EQ(DataText(again), DataText(data));
    EXPECT_TRUE(copy->GetRecurrenceRules()->IsEqual(*original->GetRecurrenceRules()));
    // Applying the data must not leave the task marked as being edited.
    EXPECT_FALSE(copy->GetEditing());
}

TEST_F(TaskEditController, InfoDatesReadAsTheGridShowsThem) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    ITMTask* task = Tasks().CreateTask();
    // The new task is neither opened nor done, yet all four dates are filled in. The two empty
    // texts below therefore come from the status, not from missing dates.
    task->SetDateCreated(EncodeDate(2026, 12, 21) + EncodeTime(17, 0));
    task->SetDateOpened(EncodeDate(2026, 12, 22) + EncodeTime(8, 5));
    task->SetDateCompleted(EncodeDate(2026, 12, 23));
    task->SetDateModified(EncodeDate(2026, 12, 24) + EncodeTime(23, 59));
    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(task, data);
    EXPECT_EQ(data.DateCreatedText, "21.12.2026 17:00");
    EXPECT_EQ(data.DateOpenedText, "") << "a task still Created was never opened";
    EXPECT_EQ(data.DateCompletedText, "") << "a task not done has no completion date";
    EXPECT_EQ(data.DateModifiedText, "24.12.2026 23:59");

    task->SetStatus(tsOpen);
    // Set after the status, so that the expected text does not depend on what the status change
    // does to this date.
    task->SetDateOpened(EncodeDate(2026, 12, 22) + EncodeTime(8, 5));
    edit->ReadTask(task, data);
    EXPECT_EQ(data.DateOpenedText, "22.12.2026 08:05");
}

TEST_F(TaskEditController, TheReminderIsArmedAgainOnlyWhenItsInputsChange) {
    ITMTask* task = Tasks().CreateTask();
    task->SetName("Dentist");
    task->SetCategory(home);
    task->SetIsReminder(true);
    task->SetReminderKind(rmAt);
    task->SetReminderDate(46110.0);
    task->SetReminderTime(9.0 / 24.0);
    task->RecomputeReminder();
    // Snoozed: the next reminder is not the one the fields give.
    const DateTime snoozed = 46109.0 + 20.0 / 24.0;
    task->SetNextReminder(snoozed);

    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(task, data);
    data.Note = {"bring the card"};
    edit->ApplyToTask(task, data);
    EXPECT_DOUBLE_EQ(task->GetNextReminder(), snoozed) << "a note change re-armed the reminder";

    // The time is one of the reminder's inputs, so now the snooze must give way to 11:00 on day
    // 46110.
    data.ReminderTime = 11.0 / 24.0;
    edit->ApplyToTask(task, data);
    EXPECT_NE(task->GetNextReminder(), snoozed);
    EXPECT_NEAR(task->GetNextReminder(), 46110.0 + 11.0 / 24.0, 1e-6);
}

TEST_F(TaskEditController, ARecurringTaskMarkedOkCompletesItsOccurrenceOnce) {
    ITMTask* task = Tasks().CreateTask();
    task->SetName("Water the plants");
    task->SetCategory(home);
    task->SetIsDueDate(true);
    ITMRecurrenceRule* daily = task->GetRecurrenceRules()->FindByKind(rkDaily);
    daily->SetStart(46101.0 + 8.0 / 24.0);
    task->SetRecurrenceKind(rkDaily);
    task->SetLastRecurrenceKind(rkDaily);
    Tasks().NotifyTaskAdded(task);
    // Kept before the change, as completing the occurrence moves the due date.
    const DateTime due = task->GetDueDate();

    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(task, data);
    // Status, percentage and done flag are set together, as three separate fields that could each
    // complete the occurrence. One completion moves the daily task by one day; two would give due
    // + 2.
    data.Status = tsOk;
    data.Complete = 100;
    data.Done = true;
    edit->ApplyToTask(task, data);

    EXPECT_FALSE(task->GetDone());
    EXPECT_NEAR(task->GetDueDate(), due + 1.0, 1e-6) << "the occurrence was not completed exactly once";
}

TEST_F(TaskEditController, NewTaskIsCreatedFromTheEditorAndKeepsTheRecurrenceDefaults) {
    const std::int32_t before = Tasks().GetCount();
    edit->SetEditor([this](TFrmBaseEdit::EditMode mode, TTaskDataObject& data) {
        EXPECT_EQ(mode, TFrmBaseEdit::emNew);
        EXPECT_EQ(data.Priority, tpNormal);
        EXPECT_EQ(data.RecurrenceKind, rkOnce);
        data.Name = "Buy milk";
        data.CategoryId = home->GetId();
        // Changes the weekly rule although the task stays at Once. The rule values are kept as
        // defaults whatever kind is chosen, which is what the last check reads.
        data.RecurrenceRules->FindByKind(rkWeekly)->SetOccurrenceCount(7);
        return true;
    });
    edit->NewTask();
    ASSERT_EQ(Tasks().GetCount(), before + 1);
    // The new task is added at the end, so the old count is its index.
    const ITMTask* task = Tasks().GetTask(before);
    EXPECT_EQ(task->GetName(), "Buy milk");
    EXPECT_EQ(task->GetCategory(), home);
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(std::filesystem::exists(edit->RecurrenceDefaultsPath()));

    // The next new task starts from the rules kept.
    const TTaskDataObject next = edit->NewData();
    EXPECT_EQ(next.RecurrenceRules->FindByKind(rkWeekly)->GetOccurrenceCount(), 7);
}

TEST_F(TaskEditController, CancelAndATaskDeletedMeanwhileChangeNothing) {
    ITMTask* task = FullTask();
    edit->SetEditor([](TFrmBaseEdit::EditMode, TTaskDataObject& data) {
        // The editor changes its own copy; with the answer false, nothing of it may reach the
        // task.
        data.Name = "changed";
        return false;
    });
    edit->EditTask(task);
    EXPECT_EQ(task->GetName(), "Write the report");

    // The id is copied because the task is gone by the time the checks run, and its pointer must
    // not be used after that.
    const std::string id = task->GetId();
    edit->SetEditor([this, id](TFrmBaseEdit::EditMode, TTaskDataObject& data) {
        data.Name = "changed";
        // The answer to the delete question has to be ready before DeleteTasks asks it.
        h.prompter.SetNextAnswer(true);
        Tasks().DeleteTasks({id});
        return true;
    });
    edit->EditTask(task);
    EXPECT_EQ(Tasks().FindById(id), nullptr);
    // Covers both halves: neither the cancelled edit nor the one whose task disappeared may save.
    EXPECT_EQ(saves, 0);
}

} // namespace
} // namespace listora::test
