/*
 * These tests pin down the rules that tie a task's fields together: status with completion and
 * dates, due date with recurrence rules, and setters with the modification stamp. The fixture
 * keeps the creation moment and moves a hand-driven clock forward, so a test can tell an untouched
 * date from a fresh stamp by exact comparison. Two tables run many small cases through one body
 * each, one for status changes and one for setters. The remaining tests cover single rules such as
 * ids, indicators and copying a task with its rules and resource assignments.
 */
#include "core/text_toolkit.h"
#include "model/task.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "model/task_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::TaskModel;

// DateTime counts in days, and a day has 1440 minutes.
constexpr DateTime kMinute = 1.0 / 1440.0;

class TaskStateTest : public ::testing::Test {
protected:
    // The clock does not move between reading it and adding the task, so created equals the dates
    // the new task is given.
    TaskStateTest() : created(model.kernel.clock.Now()), task(model.AddTask("Report")) {}

    // Moves the clock on so that a stamp is told apart from the creation moment.
    DateTime Later(int minutes = 5) {
        // The clock then stands still until the next call, so a stamp made after this one equals
        // the returned moment exactly.
        model.kernel.clock.Advance(minutes * kMinute);
        return model.kernel.clock.Now();
    }

    void MakeRecurring(TRecurrenceKind kind = rkDaily) { task->SetRecurrenceKind(kind); }

    // Members are initialised in this order, and both created and task are built from model, so
    // model must stay first.
    TaskModel model;
    DateTime created;
    TTMTask* task;
};

TEST_F(TaskStateTest, NewTaskHasTheDefaultsOfAFreshTask) {
    // Some defaults hold the whole creation moment and others just its day, so the two are
    // compared separately below.
    const DateTime today = listora::DatePart(created);
    EXPECT_EQ(task->GetPriority(), tpNormal);
    EXPECT_EQ(task->GetPriorityText(), "Normal");
    EXPECT_EQ(task->GetStatus(), tsCreated);
    EXPECT_EQ(task->GetStatusText(), "Created");
    EXPECT_EQ(task->GetComplete(), 0);
    EXPECT_FALSE(task->GetDone());
    EXPECT_FALSE(task->GetIsDueDate());
    EXPECT_FALSE(task->GetIsReminder());
    EXPECT_TRUE(task->GetReminderMsgBox());
    // The due date in effect keeps the time of day, while the stored value on the next line is the
    // day alone. They are separate values, which matters to the due date tests further down.
    EXPECT_EQ(task->GetDueDate(), created);
    EXPECT_EQ(task->GetDueDateValue(), today);
    EXPECT_EQ(task->GetReminderDate(), today);
    EXPECT_DOUBLE_EQ(task->GetReminderTime(), listora::TimePart(created));
    EXPECT_EQ(task->GetReminderKind(), rmAt);
    EXPECT_EQ(task->GetRemindRelativeKind(), ruMinutes);
    EXPECT_EQ(task->GetRemindRelativeValue(), 1);
    EXPECT_DOUBLE_EQ(task->GetReminderOffset(), kMinute);
    // A moment of 0 means that no reminder is armed.
    EXPECT_EQ(task->GetNextReminder(), 0.0);
    EXPECT_EQ(task->GetReminderDueRef(), created);
    EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
    EXPECT_EQ(task->GetLastRecurrenceKind(), rkOnce);
    // The flag is set from the start, and AssignmentCacheFlagNeverClears shows that it stays set.
    EXPECT_TRUE(task->GetAssignmentCacheDirty());
    EXPECT_FALSE(task->GetEditing());
    EXPECT_EQ(task->GetEstimatedTime(), 0.0);
    EXPECT_EQ(task->GetActualTime(), 0.0);
    EXPECT_EQ(task->GetCategory(), nullptr);
    EXPECT_EQ(task->GetManager(), &model.tasks);
    EXPECT_TRUE(task->GetURL().empty());
    EXPECT_TRUE(task->GetNote().empty());
    for (DateTime date :
         {task->GetDateCreated(), task->GetDateOpened(), task->GetDateCompleted(), task->GetDateModified()}) {
        EXPECT_EQ(date, created);
    }
    ASSERT_NE(task->GetRecurrenceRules(), nullptr);
    // A task carries one rule for each of the six recurrence kinds at all times, not just the one
    // in use, so a lookup by kind finds a rule even on a one-off task.
    EXPECT_EQ(task->GetRecurrenceRules()->Count(), 6);
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_NE(task->GetRecurrenceRules()->FindByKind(static_cast<TRecurrenceKind>(kind)), nullptr) << kind;
    }
}

// Status, Done, Complete and the dates move together; each row starts from a new one-off task, applies
// its steps and checks the outcome.
struct StatusCase {
    const char* name;
    // Runs against the fixture's task, with all steps of a row at the same clock moment.
    std::function<void(TTMTask&)> steps;
    TTaskStatus status;
    bool done;
    int complete;
    bool openedAtStep;    // DateOpened is the moment of the last step, not the creation
    bool completedAtStep; // DateCompleted likewise
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, because TaskStateTest already derives from ::testing::Test
// and TestWithParam would bring in a second copy of that base.
class TaskStatusTest : public TaskStateTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TaskStatusTest, StatusDoneAndCompleteMoveTogether) {
    const StatusCase& c = GetParam();
    // The reminder is switched on before the steps so that rows ending in done can prove that
    // finishing a task turns it off.
    task->SetIsReminder(true);
    task->RecomputeReminder();
    // Five minutes after creation, which lets the date checks below tell a date stamped by the
    // steps from one left alone.
    const DateTime stepTime = Later();
    c.steps(*task);
    EXPECT_EQ(task->GetStatus(), c.status);
    EXPECT_EQ(task->GetDone(), c.done);
    EXPECT_EQ(task->GetComplete(), c.complete);
    EXPECT_EQ(task->GetDateOpened(), c.openedAtStep ? stepTime : created);
    EXPECT_EQ(task->GetDateCompleted(), c.completedAtStep ? stepTime : created);
    // Rows that end not done make no claim about the reminder, since some of them pass through
    // done on the way.
    if (c.done) {
        EXPECT_FALSE(task->GetIsReminder());
        EXPECT_EQ(task->GetNextReminder(), 0.0);
    }
}

// Brings a task to full completion first and then to Ok, the starting point for the reopening row.
void Finish(TTMTask& t) {
    t.SetComplete(100);
    t.SetStatus(tsOk);
}

// Each row gives the steps, then the expected status, done, complete, and whether the opened and
// completed dates were stamped. Leaving Created for Open or Ok stamps the opened date, but leaving
// it for Cancelled or Waiting does not. Ok and Cancelled both count as done, force complete to 100
// and stamp the completed date. SetComplete works one way only: 100 on its own does not finish the
// task.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskStatusTest,
    ::testing::Values(
        StatusCase{"OkOnNewTask", [](TTMTask& task) { task.SetStatus(tsOk); }, tsOk, true, 100, true, true},
        StatusCase{"CancelledOnNewTask", [](TTMTask& task) { task.SetStatus(tsCancelled); }, tsCancelled, true, 100,
                   false, true},
        StatusCase{"OpenOnNewTask", [](TTMTask& task) { task.SetStatus(tsOpen); }, tsOpen, false, 1, true, false},
        StatusCase{"WaitingOnNewTask", [](TTMTask& task) { task.SetStatus(tsWaiting); }, tsWaiting, false, 0, false,
                   false},
        StatusCase{"PutOnHoldKeepsComplete",
                   [](TTMTask& task) {
                       // An unfinished task keeps its 40 when put on hold.
                       task.SetComplete(40);
                       task.SetStatus(tsPutOnHold);
                   },
                   tsPutOnHold, false, 40, false, false},
        StatusCase{"OpenClampsHundredTo99",
                   [](TTMTask& task) {
                       // Starting from Waiting, opening does not stamp the opened date. The 150
                       // ends as 99, so an open task never reads as fully complete here.
                       task.SetStatus(tsWaiting);
                       task.SetComplete(150);
                       task.SetStatus(tsOpen);
                   },
                   tsOpen, false, 99, false, false},
        StatusCase{"OpenOnCompletedTaskGivesOne",
                   [](TTMTask& task) {
                       // A finished task that is opened again falls back to 1 rather than 99. Both
                       // dates keep the stamps they got when it was finished; reopening does not
                       // take them back.
                       Finish(task);
                       task.SetStatus(tsOpen);
                   },
                   tsOpen, false, 1, true, true},
        StatusCase{"CreatedResetsComplete",
                   [](TTMTask& task) {
                       // Complete goes 1, 60, 0: opening lifts it to 1, and going back to Created
                       // wipes the progress. The opened date stays stamped all the same.
                       task.SetStatus(tsOpen);
                       task.SetComplete(60);
                       task.SetStatus(tsCreated);
                   },
                   tsCreated, false, 0, true, false},
        StatusCase{"DoneOnNewTask", [](TTMTask& task) { task.SetDone(true); }, tsOk, true, 100, true, true},
        StatusCase{"UndoneAfterDoneReopens",
                   [](TTMTask& task) {
                       // Done takes the task to Ok with 100, and undoing it lands on Open with 1,
                       // not on the status it had before.
                       task.SetDone(true);
                       task.SetDone(false);
                   },
                   tsOpen, false, 1, true, true},
        StatusCase{"CancelledAgainAfterUndone",
                   [](TTMTask& task) {
                       // Undoing a cancelled task passes through Open, yet the opened date still
                       // holds the creation moment, as that stamp was not made on the way from
                       // Created.
                       task.SetStatus(tsCancelled);
                       task.SetDone(false);
                       task.SetStatus(tsCancelled);
                   },
                   tsCancelled, true, 100, false, true},
        StatusCase{"CompleteAloneChangesNothingElse", [](TTMTask& task) { task.SetComplete(100); }, tsCreated, false,
                   100, false, false},
        StatusCase{"UndoneWaitingTaskLosesFullComplete",
                   [](TTMTask& task) {
                       // Waiting after done drops complete from 100 to 0, in contrast to the
                       // unfinished task above that kept its 40 on hold.
                       task.SetDone(true);
                       task.SetStatus(tsWaiting);
                   },
                   tsWaiting, false, 0, true, true}),
    [](const ::testing::TestParamInfo<StatusCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TaskStateTest, OpeningKeepsTheFirstOpenedDate) {
    // Going straight to Ok also sets the opened date, here to the creation moment because the
    // clock has not moved yet.
    task->SetStatus(tsOk);
    const DateTime opened = task->GetDateOpened();
    Later();
    // Five minutes have passed, so a second stamp would show up as a later date.
    task->SetStatus(tsOpen);
    EXPECT_EQ(task->GetDateOpened(), opened);
}

TEST_F(TaskStateTest, DoneOnRecurringTaskWhileEditingOrWithoutManagerChangesNothing) {
    MakeRecurring();
    // For a recurring task, SetDone does nothing while the task is being edited: done, status, due
    // date and modification date all stay as they were.
    task->SetEditing(true);
    const DateTime due = task->GetDueDate();
    Later();
    task->SetDone(true);
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(task->GetStatus(), tsCreated);
    EXPECT_EQ(task->GetDueDate(), due);
    EXPECT_EQ(task->GetDateModified(), created);
    // Still just the one task, so the ignored call has not added another to the list either.
    EXPECT_EQ(model.tasks.GetCount(), 1);

    task->SetEditing(false);
    // Only the task's link to its manager is cut; the list still holds the task, which is why the
    // count stays at 1. With no manager SetDone is ignored just as it was during editing.
    task->SetManager(nullptr);
    task->SetDone(true);
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(model.tasks.GetCount(), 1);
    EXPECT_EQ(task->GetDateModified(), created);
}

TEST_F(TaskStateTest, SwitchingToRecurringClearsDoneWithoutStampingItself) {
    task->SetDone(true);
    const DateTime doneAt = task->GetDateModified();
    Later();
    // The kind is already rkOnce, so neither this call nor the next may stamp or touch Done.
    task->SetRecurrenceKind(rkOnce);
    task->SetLastRecurrenceKind(rkOnce);
    EXPECT_EQ(task->GetDateModified(), doneAt);
    // A recurring task cannot stay done, so the switch reopens it and the status goes from Ok to
    // Open.
    MakeRecurring(rkWeekly);
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(task->GetStatus(), tsOpen);

    // Without a change of Done the switch itself leaves the modification date alone.
    const DateTime before = task->GetDateModified();
    Later();
    task->SetRecurrenceKind(rkMonthly);
    EXPECT_EQ(task->GetDateModified(), before);
}

// Every stamping setter: an equal value leaves DateModified alone, a different one stamps it.
struct SetterCase {
    const char* name;
    // Runs first, on a task whose modification date is still the creation moment. Rows that must
    // first set up a value put that date back themselves before repeating it.
    std::function<void(TTMTask&)> sameValue;
    std::function<void(TTMTask&)> newValue;
    // False for setters that leave the date alone even when the value changes.
    bool stamps;
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskSetterTest : public TaskStateTest, public ::testing::WithParamInterface<SetterCase> {};

// The first step runs five minutes after creation and the second ten, so a stamp made too early
// and a stamp made correctly give different dates.
TEST_P(TaskSetterTest, StampsOnlyOnChange) {
    const SetterCase& c = GetParam();
    Later();
    c.sameValue(*task);
    EXPECT_EQ(task->GetDateModified(), created) << "an equal value must not stamp";
    const DateTime now = Later();
    c.newValue(*task);
    EXPECT_EQ(task->GetDateModified(), c.stamps ? now : created);
}

// The first lambda of a row repeats a value the task already has, often its default, and the
// second gives it a new one. NoteRTF, the assigned texts and the editing flag are the rows that
// expect no stamp at all.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskSetterTest,
    ::testing::Values(SetterCase{"Category", [](TTMTask& task) { task.SetCategory(nullptr); },
                                 [](TTMTask& task) {
                                     // The root category is taken through the task's own manager
                                     // because the lambda sees only the task, not the fixture's
                                     // model.
                                     task.SetCategory(task.GetManager()->GetKernel().GetCategoryManager()->GetRoot());
                                 },
                                 true},
                      SetterCase{"Complete", [](TTMTask& task) { task.SetComplete(0); },
                                 [](TTMTask& task) { task.SetComplete(30); }, true},
                      SetterCase{"EstimatedTime", [](TTMTask& task) { task.SetEstimatedTime(0); },
                                 [](TTMTask& task) { task.SetEstimatedTime(0.5); }, true},
                      SetterCase{"ActualTime", [](TTMTask& task) { task.SetActualTime(0); },
                                 [](TTMTask& task) { task.SetActualTime(2); }, true},
                      SetterCase{"IsDueDate", [](TTMTask& task) { task.SetIsDueDate(false); },
                                 [](TTMTask& task) { task.SetIsDueDate(true); }, true},
                      SetterCase{"IsReminder", [](TTMTask& task) { task.SetIsReminder(false); },
                                 [](TTMTask& task) { task.SetIsReminder(true); }, true},
                      SetterCase{"Priority", [](TTMTask& task) { task.SetPriority(tpNormal); },
                                 [](TTMTask& task) { task.SetPriority(tpHigh); }, true},
                      SetterCase{"ReminderDate", [](TTMTask& task) { task.SetReminderDate(task.GetReminderDate()); },
                                 [](TTMTask& task) { task.SetReminderDate(task.GetReminderDate() + 1); }, true},
                      SetterCase{"ReminderTime", [](TTMTask& task) { task.SetReminderTime(task.GetReminderTime()); },
                                 [](TTMTask& task) { task.SetReminderTime(0.25); }, true},
                      SetterCase{"ReminderEMail", [](TTMTask& task) { task.SetReminderEMail(""); },
                                 [](TTMTask& task) { task.SetReminderEMail("ann@example.org"); }, true},
                      SetterCase{"ReminderFile", [](TTMTask& task) { task.SetReminderFile(""); },
                                 [](TTMTask& task) { task.SetReminderFile("bell.wav"); }, true},
                      SetterCase{"ReminderMsgBox", [](TTMTask& task) { task.SetReminderMsgBox(true); },
                                 [](TTMTask& task) { task.SetReminderMsgBox(false); }, true},
                      SetterCase{"Note", [](TTMTask& task) { task.SetNote({}); },
                                 [](TTMTask& task) {
                                     task.SetNote({"first", "second"});
                                 },
                                 true},
                      SetterCase{"NoteOfSameText",
                                 [](TTMTask& task) {
                                     // Sets the starting note, which stamps the task, so the next
                                     // line takes the stamp back before the real check.
                                     task.SetNote({"a", "b"});
                                     task.SetDateModified(task.GetDateCreated());
                                     // One entry with a line break inside is the same text as two
                                     // entries, so the note must be compared as text and not entry
                                     // by entry.
                                     task.SetNote({"a\r\nb"});
                                 },
                                 [](TTMTask& task) {
                                     task.SetNote({"a", "c"});
                                 },
                                 true},
                      SetterCase{"NoteRTF", [](TTMTask& task) { task.SetNoteRTF({}); },
                                 [](TTMTask& task) { task.SetNoteRTF({"{\\rtf1}"}); }, false},
                      SetterCase{"URL", [](TTMTask& task) { task.SetURL(""); },
                                 [](TTMTask& task) { task.SetURL("http://example.org"); }, true},
                      SetterCase{"LastRecurrenceKind", [](TTMTask& task) { task.SetLastRecurrenceKind(rkOnce); },
                                 [](TTMTask& task) { task.SetLastRecurrenceKind(rkDaily); }, true},
                      SetterCase{"ReminderKind", [](TTMTask& task) { task.SetReminderKind(rmAt); },
                                 [](TTMTask& task) { task.SetReminderKind(rmBefore); }, true},
                      SetterCase{"NextReminder", [](TTMTask& task) { task.SetNextReminder(0); },
                                 [](TTMTask& task) { task.SetNextReminder(task.GetDateCreated() + 1); }, true},
                      SetterCase{"RemindRelativeKind", [](TTMTask& task) { task.SetRemindRelativeKind(ruMinutes); },
                                 [](TTMTask& task) { task.SetRemindRelativeKind(ruWeeks); }, true},
                      SetterCase{"RemindRelativeValue", [](TTMTask& task) { task.SetRemindRelativeValue(1); },
                                 [](TTMTask& task) { task.SetRemindRelativeValue(15); }, true},
                      SetterCase{"DueDate",
                                 [](TTMTask& task) {
                                     // On a new task the stored value is just the day while the
                                     // date in effect has a time, so no default is sure to count
                                     // as equal. Setting a date first makes the two agree, and
                                     // only the repeat is under test.
                                     task.SetDueDate(task.GetDateCreated() + 1);
                                     task.SetDateModified(task.GetDateCreated());
                                     task.SetDueDate(task.GetDateCreated() + 1);
                                 },
                                 [](TTMTask& task) { task.SetDueDate(task.GetDueDate() + 2); }, true},
                      SetterCase{"AssignedTexts",
                                 [](TTMTask& task) {
                                     // These texts can change without the task counting as
                                     // modified.
                                     task.SetAssignedResources("");
                                     task.SetAssignedDepartments("");
                                 },
                                 [](TTMTask& task) {
                                     task.SetAssignedResources("Ann, Bob");
                                     task.SetAssignedDepartments("Sales");
                                 },
                                 false},
                      SetterCase{"Editing", [](TTMTask& task) { task.SetEditing(false); },
                                 [](TTMTask& task) { task.SetEditing(true); }, false},
                      SetterCase{"IncPriorityOfUrgent",
                                 [](TTMTask& task) {
                                     // At the top end IncPriority has nowhere to go, so it must
                                     // not stamp. The stamp from SetPriority is taken back first.
                                     task.SetPriority(tpUrgent);
                                     task.SetDateModified(task.GetDateCreated());
                                     task.IncPriority();
                                 },
                                 [](TTMTask& task) { task.DecPriority(); }, true},
                      SetterCase{"DecPriorityOfLowest",
                                 [](TTMTask& task) {
                                     // The same at the bottom end, with the step upwards as the
                                     // real change.
                                     task.SetPriority(tpLowest);
                                     task.SetDateModified(task.GetDateCreated());
                                     task.DecPriority();
                                 },
                                 [](TTMTask& task) { task.IncPriority(); }, true}),
    [](const ::testing::TestParamInfo<SetterCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TaskStateTest, RulesFirstAskedForLaterAreTheOnesMadeAtCreation) {
    const DateTime due = EncodeDate(2027, 6, 1) + EncodeTime(8, 0);
    task->SetDueDate(due);
    // A rule that took its dates from the clock when first asked for would start 90 minutes late,
    // which the checks below would catch.
    Later(90);
    TTMTask* copy = model.AddTask("Copy");
    // Copied before the source's rules are asked for, so the copy must come out right in that
    // order too.
    copy->AssignFrom(*task);
    const ITMRecurrenceRuleList* rules = task->GetRecurrenceRules();
    ASSERT_EQ(rules->Count(), 6);
    for (int i = 0; i < rules->Count(); ++i) {
        const ITMRecurrenceRule* rule = rules->GetRule(i);
        // Rules sit in the list in the order of their kinds, so index and kind match.
        EXPECT_EQ(rule->GetKind(), static_cast<TRecurrenceKind>(i));
        // Only the once rule follows the due date; the other five keep the creation moment as
        // their start.
        EXPECT_EQ(rule->GetStart(), rule->GetKind() == rkOnce ? due : created) << i;
        EXPECT_EQ(rule->GetEndDate(), created) << i;
    }
    EXPECT_TRUE(copy->GetRecurrenceRules()->IsEqual(*rules));
    EXPECT_EQ(copy->GetDueDate(), due);
}

TEST_F(TaskStateTest, PriorityStepsStopAtTheEnds) {
    task->SetPriority(tpUrgent);
    task->IncPriority();
    EXPECT_EQ(task->GetPriority(), tpUrgent);
    task->DecPriority();
    EXPECT_EQ(task->GetPriority(), tpHighest);
    task->SetPriority(tpLowest);
    task->DecPriority();
    EXPECT_EQ(task->GetPriority(), tpLowest);
    task->IncPriority();
    EXPECT_EQ(task->GetPriority(), tpLow);
}

TEST_F(TaskStateTest, SwitchingTheReminderOffDisarmsIt) {
    task->SetIsReminder(true);
    // Armed by hand for a day ahead, without RecomputeReminder, so the zero below can only come
    // from the switch.
    task->SetNextReminder(created + 1);
    task->SetIsReminder(false);
    EXPECT_EQ(task->GetNextReminder(), 0.0);
}

TEST_F(TaskStateTest, AssignmentCacheFlagNeverClears) {
    // The setter ignores false: the flag can be raised but not cleared.
    task->SetAssignmentCacheDirty(false);
    EXPECT_TRUE(task->GetAssignmentCacheDirty());
}

TEST_F(TaskStateTest, DueDateOfOneOffTaskFollowsSetDueDate) {
    const DateTime due = EncodeDate(2027, 1, 5) + EncodeTime(14, 30);
    task->SetDueDate(due);
    EXPECT_EQ(task->GetDueDate(), due);
    EXPECT_EQ(task->GetDueDateValue(), due);
    // The due date of a one-off task is also the start of its once rule, so the stored value, the
    // date in effect and the rule must agree.
    EXPECT_EQ(task->GetRecurrenceRules()->FindByKind(rkOnce)->GetStart(), due);
}

TEST_F(TaskStateTest, SetDueDateRestoresTheOnceStartEvenWhenTheValueIsUnchanged) {
    const DateTime due = EncodeDate(2027, 1, 5);
    task->SetDueDate(due);
    // Moves the rule to 8 January behind the task's back, while the value last given to SetDueDate
    // is still 5 January.
    task->GetRecurrenceRules()->FindByKind(rkOnce)->SetStart(due + 3);
    const DateTime now = Later();
    // Comparing with the stored value alone would make this call do nothing. It has to write the
    // rule's start back as well, and that counts as a change and stamps.
    task->SetDueDate(due);
    EXPECT_EQ(task->GetDueDate(), due);
    EXPECT_EQ(task->GetDateModified(), now);
}

TEST_F(TaskStateTest, DueDateOfRecurringTaskComesFromItsRule) {
    // Set up while the task is still one-off; the rule takes effect once the kind is switched
    // below.
    ITMRecurrenceRule* daily = task->GetRecurrenceRules()->FindByKind(rkDaily);
    const DateTime start = EncodeDate(2026, 12, 20) + EncodeTime(8, 0);
    daily->SetStart(start);
    MakeRecurring(rkDaily);
    EXPECT_EQ(task->GetActiveRule(), daily);
    EXPECT_EQ(task->GetDueDate(), start);

    const DateTime now = Later();
    // For a recurring task the setter changes the stored value only: the date in effect stays 20
    // December 08:00, but the task is still stamped.
    task->SetDueDate(EncodeDate(2027, 3, 1));
    EXPECT_EQ(task->GetDueDate(), start) << "a recurring task's due date stays its rule's";
    EXPECT_EQ(task->GetDueDateValue(), EncodeDate(2027, 3, 1));
    EXPECT_EQ(task->GetDateModified(), now);

    Later();
    // Unlike the one-off case above, a repeat here is a plain no-op, even though the date in
    // effect differs from the value passed.
    task->SetDueDate(EncodeDate(2027, 3, 1));
    EXPECT_EQ(task->GetDateModified(), now) << "the same value again changes nothing";
}

TEST_F(TaskStateTest, IndicatorsShowNoteAlarmRecurrenceAndLink) {
    EXPECT_EQ(task->GetIndicators(), 0);
    EXPECT_EQ(task->GetIndicatorText(), "");
    task->SetNote({"text"});
    task->SetIsReminder(true);
    task->SetURL("http://example.org");
    MakeRecurring();
    // The bit mask and the text follow different rules: the mask needs a due date before it shows
    // recurrence, the text does not.
    EXPECT_EQ(task->GetIndicators(), listora::kIndicatorNote | listora::kIndicatorReminder | listora::kIndicatorLink)
        << "without a due date the recurrence bit stays clear";
    EXPECT_EQ(task->GetIndicatorText(), "Note;Alarm;Recurrence;Link;");
    task->SetIsDueDate(true);
    EXPECT_EQ(task->GetIndicators(), listora::kIndicatorNote | listora::kIndicatorReminder |
                                         listora::kIndicatorRecurrence | listora::kIndicatorLink);
    task->SetIsReminder(false);
    task->SetNote({});
    // The parts keep their fixed order and each ends in a semicolon, so removing some leaves the
    // rest unchanged.
    EXPECT_EQ(task->GetIndicatorText(), "Recurrence;Link;");
}

TEST_F(TaskStateTest, SetIdIgnoresTheSameIdInOtherCaseAndMovesTheIndexOtherwise) {
    const std::string id = task->GetId();
    const std::string lower = listora::LowerCaseAscii(id);
    // Ids are compared without regard to case, so this is the same id and the original spelling
    // stays.
    task->SetId(lower);
    EXPECT_EQ(task->GetId(), id);

    const std::string other = "{0123ABCD-0000-4000-8000-00000000ABCD}";
    task->SetId(other);
    EXPECT_EQ(task->GetId(), other);
    // Lookup by id has to follow the change: the new id finds the task, the old one finds nothing,
    // and its position in the list stays 0.
    EXPECT_EQ(model.tasks.FindById(other), task);
    EXPECT_EQ(model.tasks.FindById(id), nullptr);
    EXPECT_EQ(model.tasks.IndexOfId(other), 0);
}

TEST_F(TaskStateTest, AssignFromCopiesEverythingButIdentityAndEditing) {
    ITMCategory* home = model.AddCategory("Home");
    task->SetCategory(home);
    task->SetURL("http://example.org");
    task->SetIsDueDate(true);
    task->SetDueDate(EncodeDate(2027, 2, 1) + EncodeTime(10, 0));
    task->SetIsReminder(true);
    task->SetReminderKind(rmBefore);
    task->SetRemindRelativeKind(ruHours);
    task->SetRemindRelativeValue(3);
    // Arms the reminder at 10:00 less 3 hours, 07:00 on 1 February, so the copied moment is not
    // just the default 0.
    task->RecomputeReminder();
    task->SetNote({"a\r\nb"});
    task->SetNoteRTF({"{\\rtf1 x}"});
    task->SetPriority(tpHighest);
    task->SetReminderFile("bell.wav");
    task->SetReminderEMail("ann@example.org");
    task->SetReminderMsgBox(false);
    task->SetStatus(tsWaiting);
    task->SetComplete(35);
    task->SetEstimatedTime(1.5);
    task->SetActualTime(0.25);
    task->SetLastRecurrenceKind(rkMonthly);
    task->SetAssignedResources("Ann");
    task->SetAssignedDepartments("Sales");
    // The weekly rule is not the active one, so this shows that the whole list of rules is copied.
    task->GetRecurrenceRules()->FindByKind(rkWeekly)->SetOccurrenceCount(4);
    task->SetEditing(true);

    // The copy is created five minutes later, so its own dates would differ from the source's if
    // they were not copied.
    Later();
    // The empty name makes sure that "Report" can only come from the source.
    TTMTask* copy = model.AddTask("");
    copy->AssignFrom(*task);
    EXPECT_NE(copy->GetId(), task->GetId());
    EXPECT_EQ(copy->GetName(), "Report");
    EXPECT_EQ(copy->GetCategory(), home);
    EXPECT_EQ(copy->GetURL(), task->GetURL());
    EXPECT_TRUE(copy->GetIsDueDate());
    EXPECT_EQ(copy->GetDueDate(), task->GetDueDate());
    EXPECT_EQ(copy->GetDueDateValue(), task->GetDueDateValue());
    EXPECT_TRUE(copy->GetIsReminder());
    EXPECT_EQ(copy->GetReminderKind(), rmBefore);
    EXPECT_EQ(copy->GetRemindRelativeKind(), ruHours);
    EXPECT_EQ(copy->GetRemindRelativeValue(), 3);
    EXPECT_EQ(copy->GetNextReminder(), task->GetNextReminder());
    EXPECT_EQ(copy->GetReminderDueRef(), task->GetReminderDueRef());
    // The note went in as a single entry with a line break and comes out as two lines.
    EXPECT_EQ(copy->GetNote(), (listora::TextLines{"a", "b"})) << "the note is copied as text";
    EXPECT_EQ(copy->GetNoteRTF(), task->GetNoteRTF());
    EXPECT_EQ(copy->GetPriority(), tpHighest);
    EXPECT_EQ(copy->GetReminderFile(), "bell.wav");
    EXPECT_EQ(copy->GetReminderEMail(), "ann@example.org");
    EXPECT_FALSE(copy->GetReminderMsgBox());
    EXPECT_EQ(copy->GetStatus(), tsWaiting);
    EXPECT_EQ(copy->GetComplete(), 35);
    EXPECT_EQ(copy->GetEstimatedTime(), 1.5);
    EXPECT_EQ(copy->GetActualTime(), 0.25);
    EXPECT_EQ(copy->GetLastRecurrenceKind(), rkMonthly);
    EXPECT_EQ(copy->GetAssignedResources(), "Ann");
    EXPECT_EQ(copy->GetAssignedDepartments(), "Sales");
    EXPECT_EQ(copy->GetDateCreated(), task->GetDateCreated());
    EXPECT_EQ(copy->GetDateOpened(), task->GetDateOpened());
    EXPECT_EQ(copy->GetDateCompleted(), task->GetDateCompleted());
    EXPECT_EQ(copy->GetDateModified(), task->GetDateModified()) << "copying does not stamp";
    // The source is being edited at this moment, but that state belongs to it alone and is not
    // passed on.
    EXPECT_FALSE(copy->GetEditing());
    EXPECT_EQ(copy->GetManager(), &model.tasks);
    EXPECT_TRUE(copy->GetRecurrenceRules()->IsEqual(*task->GetRecurrenceRules()));
    // Equal in content but a separate list, so changing a rule of the copy does not reach the
    // source.
    EXPECT_NE(copy->GetRecurrenceRules(), task->GetRecurrenceRules());
}

TEST_F(TaskStateTest, AssignFromAssignsTheSourcesResources) {
    ITMResource* ann = model.resources.CreateResource();
    ann->SetName("Ann");
    ITMResource* bob = model.resources.CreateResource();
    bob->SetName("Bob");
    // The order of assignment matters: the copy is expected to list Ann before Bob as well.
    model.assignments.Assign(task, ann);
    model.assignments.Assign(task, bob);

    TTMTask* copy = model.AddTask("Copy");
    copy->AssignFrom(*task);
    std::vector<ITMResource*> resources;
    model.assignments.GetResourcesOfTask(copy, resources);
    EXPECT_EQ(resources, (std::vector<ITMResource*>{ann, bob}));
    // Two assignments for the source and two for the copy, so copying adds to the source's
    // assignments rather than moving them.
    EXPECT_EQ(model.assignments.GetCount(), 4);
}

} // namespace
} // namespace listora::test
