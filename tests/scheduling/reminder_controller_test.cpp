/*
 * Plays the user at the reminder window and checks what the controller does to the pending list,
 * the window's rows and the tasks. The fixture lets a check fire three tasks into the controller;
 * tests then press the window's buttons, or call the controller with a task id, and compare the
 * pending names with the row names, since the two must stay in step. The window's log shows calls
 * made to the window, the model's recorder the changes made to tasks. Later tests build their own
 * harness where ids or lifetime matter, and the last ones cover the snooze arithmetic alone.
 */
#include "core/text_toolkit.h"
#include "scheduling/reminder_test_support.h"

#include "model/task_note.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::SnoozeUnit;
using listora::test::kMinute;
using listora::test::Log;
using listora::test::ReminderHarness;

// Three tasks fired and listed: Alpha, Beta, Gamma, the window shown.
class ReminderControllerTest : public ::testing::Test {
protected:
    // The order matters: the check lists the tasks and shows the window, then the window's log is
    // cleared and only after that the recorder attached, so both logs hold nothing but what the
    // test itself causes.
    ReminderControllerTest() {
        alpha = h.AddReminder("Alpha", h.Now() - kMinute);
        beta = h.AddReminder("Beta", h.Now() - kMinute);
        gamma = h.AddReminder("Gamma", h.Now() - kMinute);
        h.model.tasks.CheckReminders();
        h.window.log.clear();
        h.model.tasks.AddTaskListener(&h.model.recorder);
        h.model.kernel.AddListener(&h.model.recorder);
    }

    ReminderHarness h;
    // These point at tasks held by the model in h and must not be used once their task is deleted.
    TTMTask* alpha = nullptr;
    TTMTask* beta = nullptr;
    TTMTask* gamma = nullptr;
};

TEST_F(ReminderControllerTest, FiredTasksAreListedOnceEachAndTheWindowShows) {
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(h.window.visible);
    // The row added last has the focus, so a test that presses a button without choosing a row
    // acts on Gamma.
    EXPECT_EQ(h.window.focused, 2);

    // A task that fires again while it waits is not listed twice.
    h.controller.AddTask(beta);
    EXPECT_EQ(h.controller.Count(), 3);
    EXPECT_TRUE(h.window.log.empty());
    EXPECT_EQ(h.controller.GetTask(3), nullptr);
    EXPECT_EQ(h.controller.GetTask(-1), nullptr);
    EXPECT_EQ(h.controller.GetTask(1), beta);

    TTMTask* other = h.model.AddTask("Other");
    EXPECT_FALSE(h.controller.Contains(other));
    // Gives a task that was never listed the id of a listed one, in lower case: membership goes by
    // id and not by pointer.
    other->SetId(listora::LowerCaseAscii(beta->GetId()));
    EXPECT_TRUE(h.controller.Contains(other));
}

TEST_F(ReminderControllerTest, ShowIfAnyAndBringToFrontActOnlyWhenThereIsSomethingToShow) {
    // The window is already visible, so this adds nothing to the log and BringToFront is the
    // single entry.
    h.controller.ShowIfAny();
    h.controller.BringToFront();
    EXPECT_EQ(h.window.log, Log{"BringToFront"});

    h.window.Close();
    h.window.log.clear();
    h.controller.BringToFront();
    h.controller.ShowIfAny();
    EXPECT_TRUE(h.window.log.empty());
    EXPECT_FALSE(h.window.visible);
}

TEST_F(ReminderControllerTest, FocusedRowShowsDueDateAndRichNote) {
    beta->SetIsDueDate(true);
    beta->SetDueDate(EncodeDate(2026, 12, 16) + EncodeTime(14, 5));
    // The note is shown with its lines joined, each one ended by CR LF, the last included.
    beta->SetNoteRTF({"{\\rtf1 Bring", "the keys}"});
    // Taking the focus is what fills in the date and the note, so the task is prepared before it.
    h.window.Focus(1);
    EXPECT_EQ(h.window.dueDateText, "12/16/2026 2:05 PM");
    EXPECT_EQ(h.window.note, "{\\rtf1 Bring\r\nthe keys}\r\n");

    h.window.Focus(-1);
    EXPECT_EQ(h.window.dueDateText, "");
    EXPECT_EQ(h.window.note, "");
}

TEST_F(ReminderControllerTest, SnoozeRearmsTheTaskAndTakesItsRowAway) {
    struct Case {
        const char* what;
        bool remindIn;
        double value;
        SnoozeUnit unit;
        DateTime atOffset;
        DateTime expected;
    };
    const DateTime now = h.Now();
    // A DateTime counts days: 90 minutes are 90 / 1440 = 0.0625, two hours 2 / 24, two weeks 14.
    const Case cases[] = {
        {"In 90 minutes", true, 90, SnoozeUnit::Minutes, 0, now + 0.0625},
        {"In 2 hours", true, 2, SnoozeUnit::Hours, 0, now + 2.0 / 24.0},
        {"In 3 days", true, 3, SnoozeUnit::Days, 0, now + 3},
        {"In 2 weeks", true, 2, SnoozeUnit::Weeks, 0, now + 14},
        {"At a minute ahead", false, 1, SnoozeUnit::Minutes, kMinute, now + kMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case snoozed Beta off the list, so it is put back; in the first case it is
        // still there and the call does nothing.
        h.controller.AddTask(beta);
        h.window.FocusRow("Beta");
        h.window.fields.remindIn = c.remindIn;
        h.window.fields.value = c.value;
        h.window.fields.unitIndex = static_cast<int>(c.unit);
        // For the "In" cases this is exactly now, a moment the "At" choice refuses, so they pass
        // only if the date and time boxes are ignored.
        h.window.fields.date = listora::DatePart(now + c.atOffset);
        h.window.fields.time = listora::TimePart(now + c.atOffset);
        h.model.recorder.log.clear();
        h.window.PressSnooze();
        EXPECT_TRUE(beta->GetIsReminder());
        // Splitting a time into date and time of day and adding them again may round, hence a
        // tolerance of 1e-9 day, under a tenth of a millisecond.
        EXPECT_NEAR(beta->GetNextReminder(), c.expected, 1e-9);
        EXPECT_FALSE(h.controller.Contains(beta));
        EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Gamma"}));
        // One change notice for the whole snooze, although both the flag and the time are set.
        EXPECT_EQ(h.model.recorder.log, Log{"Changed Beta 1"});
        EXPECT_TRUE(h.window.visible);
    }
}

TEST_F(ReminderControllerTest, SnoozeInputThatDoesNotPassChangesNothing) {
    const DateTime now = h.Now();
    struct Case {
        const char* what;
        std::optional<double> value;
        int unitIndex;
        bool remindIn;
        DateTime at;
    } const cases[] = {
        {"blank number box", std::nullopt, 0, true, 0},
        {"zero", 0.0, 0, true, 0},
        {"negative", -5.0, 1, true, 0},
        {"no unit chosen", 5.0, -1, true, 0},
        {"At a minute ago", 1.0, 0, false, now - kMinute},
        {"At this very instant", 1.0, 0, false, now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.window.fields = {c.value, c.unitIndex, c.remindIn, listora::DatePart(c.at), listora::TimePart(c.at)};
        h.window.PressSnooze();
        EXPECT_EQ(h.controller.Count(), 3);
        // Gamma has the focus. Its reminder was spent when it fired, so time 0.0 and a cleared
        // flag mean that nothing armed it again.
        EXPECT_EQ(gamma->GetNextReminder(), 0.0);
        EXPECT_FALSE(gamma->GetIsReminder());
    }
    EXPECT_TRUE(h.window.log.empty());
}

TEST_F(ReminderControllerTest, SnoozingTheLastRowClosesAndResetsTheWindowAndTheTaskFiresAgainLater) {
    // No row is chosen between presses: the focus moves from row 2 to 1 to 0 as each row goes, so
    // Gamma, Beta and Alpha are snoozed in turn.
    for (int i = 0; i < 3; ++i) {
        h.window.fields = {2.0, static_cast<int>(SnoozeUnit::Hours), true, 0, 0};
        h.window.PressSnooze();
    }
    EXPECT_EQ(h.controller.Count(), 0);
    EXPECT_FALSE(h.window.visible);
    EXPECT_TRUE(h.window.rows.empty());
    // Reset to the start values; the "In" choice stays.
    EXPECT_EQ(h.window.fields.value, 1.0);
    EXPECT_EQ(h.window.fields.unitIndex, static_cast<int>(SnoozeUnit::Minutes));
    EXPECT_TRUE(h.window.fields.remindIn);
    EXPECT_NEAR(h.window.fields.date + h.window.fields.time, h.Now() + 5 * kMinute, 1e-9);

    // Stops one minute short of the two hours, where nothing may fire; the two minutes that follow
    // pass the mark by one.
    h.Advance(2.0 / 24.0 - kMinute);
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.controller.Count(), 0);
    h.Advance(2 * kMinute);
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(h.window.visible);
}

TEST_F(ReminderControllerTest, ClosingTheWindowDropsEveryPendingReminderForGood) {
    h.window.Close();
    EXPECT_EQ(h.controller.Count(), 0);
    EXPECT_TRUE(h.window.rows.empty());
    EXPECT_EQ(h.window.log, (Log{"Closed", "ResetWindow"}));

    // Firing had already disarmed the tasks, so once the list is dropped nothing brings them back,
    // not even a check one day later.
    h.Advance(1.0);
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.controller.Count(), 0);
    EXPECT_FALSE(h.window.visible);
}

TEST_F(ReminderControllerTest, CheckMarksTheTaskDoneAndTakesItsRowAway) {
    h.window.Focus(1);
    h.window.PressCheck();
    EXPECT_TRUE(beta->GetDone());
    EXPECT_FALSE(beta->GetIsReminder());
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_EQ(h.window.focused, 0) << "the row above the removed one";
    // Done and reminder flag change inside one Begin and End pair and give a single notice; 1 is
    // Beta's position.
    EXPECT_EQ(h.model.recorder.log, (Log{"Begin", "Changed Beta 1", "End"}));

    h.window.PressCheck();
    // Removing the focused first row leaves no row focused.
    EXPECT_EQ(h.window.focused, -1);
    // Needed because the removal of row 0 left no focus, and the next press acts on the focused
    // row.
    h.window.Focus(0);
    h.window.PressCheck();
    EXPECT_EQ(h.controller.Count(), 0);
    EXPECT_FALSE(h.window.visible);
}

TEST_F(ReminderControllerTest, CheckingARecurringTaskListsItsNextOccurrenceWhenThatIsAlreadyDue) {
    // Empties the list of the fixture's three tasks, so only Daily can appear in it.
    h.window.Close();
    // Due daily at 08:00 since two days ago, a reminder 30 minutes before each occurrence.
    TTMTask* daily = h.AddDailyReminder("Daily", listora::DatePart(h.Now()) - 2 + EncodeTime(8, 0), 30);
    h.model.tasks.CheckReminders();
    ASSERT_EQ(h.PendingNames(), Log{"Daily"});

    // The reminder that fired was for 07:30 two days ago. Completing moves the task on to
    // yesterday's occurrence, whose 07:30 has passed as well. Were the old row removed after that
    // instead of before, the new listing would vanish with it.
    h.window.PressCheck();
    // The occurrence of yesterday is due too: it fired during the completion and is listed anew.
    EXPECT_FALSE(daily->GetDone());
    EXPECT_EQ(h.PendingNames(), Log{"Daily"});
    EXPECT_EQ(h.window.RowNames(), Log{"Daily"});
    EXPECT_TRUE(h.window.visible);
    // A recurring task keeps its flag when it fires and only its time goes to 0.0, unlike the
    // single reminders above, which lose both.
    EXPECT_TRUE(daily->GetIsReminder());
    EXPECT_EQ(daily->GetNextReminder(), 0.0);
}

TEST_F(ReminderControllerTest, DeleteAsksAndDeletesOnlyOnYes) {
    h.window.Focus(0);
    // No answer has been set yet, and the prompter then counts as a no: the question is asked and
    // nothing goes.
    h.window.PressDelete();
    EXPECT_EQ(h.model.kernel.prompter.Texts(), Log{"Are you sure you want to delete this task?\r'Alpha'"});
    EXPECT_EQ(h.model.Names(), (Log{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Beta", "Gamma"}));

    h.model.recorder.log.clear();
    h.model.kernel.prompter.SetNextAnswer(true);
    h.window.PressDelete();
    EXPECT_EQ(h.model.Names(), (Log{"Beta", "Gamma"}));
    EXPECT_EQ(h.PendingNames(), (Log{"Beta", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Beta", "Gamma"}));
    // The notice before the delete can still name the task; the one after it carries only the
    // position.
    EXPECT_EQ(h.model.recorder.log, (Log{"Begin", "Deleting Alpha 0", "Deleted 0", "End"}));
    EXPECT_TRUE(h.window.visible);
}

TEST_F(ReminderControllerTest, EditOpensTheEditorAndKeepsTheTaskPending) {
    ITMTask* edited = nullptr;
    int offers = 0;
    h.controller.SetNoteSaveOffer([&] { ++offers; });
    h.controller.SetTaskEditor([&](ITMTask* task) {
        edited = task;
        task->SetNoteRTF({"changed"});
    });
    h.window.Focus(1);
    h.window.PressEdit();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(edited, beta);
    // The focused row is read again after the editor returns, so the window shows the new note
    // without a change of focus.
    EXPECT_EQ(h.window.note, "changed\r\n");
    EXPECT_EQ(h.controller.Count(), 3);
    EXPECT_TRUE(h.window.visible);

    // An editor whose work ends with the task deleted.
    h.controller.SetTaskEditor([&](ITMTask*) { h.model.tasks.DeleteTask(h.model.tasks.IndexOf(beta), false); });
    h.window.Focus(1);
    h.window.PressEdit();
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Gamma"}));
}

TEST_F(ReminderControllerTest, EveryChoiceThatChangesTheDatabaseWritesItAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        // The exact number of writes expected: a choice that writes twice fails just like one that
        // does not write.
        int saves;
    };
    const Case cases[] = {
        {"snooze", [this] { h.window.PressSnooze(); }, 1},
        {"check", [this] { h.window.PressCheck(); }, 1},
        {"delete declined", [this] { h.window.PressDelete(); }, 0},
        {"delete",
         [this] {
             h.model.kernel.prompter.SetNextAnswer(true);
             h.window.PressDelete();
         },
         1},
        {"edit", [this] { h.window.PressEdit(); }, 1},
        {"edit without an editor",
         [this] {
             h.controller.SetTaskEditor({});
             h.window.PressEdit();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Snooze, check and delete each take Alpha off the list, so it is listed again for every
        // case, and found by name because its row number changes.
        h.controller.AddTask(alpha);
        h.window.FocusRow("Alpha");
        h.window.fields.remindIn = true;
        h.controller.SetTaskEditor([](ITMTask*) {});
        int saves = 0;
        h.controller.SetSaveNow([&saves] { ++saves; });
        c.act();
        EXPECT_EQ(saves, c.saves);
        const Log names = h.model.Names();
        // True only after the confirmed delete. A new Alpha replaces the pointer, which the next
        // case would otherwise use after its task is gone.
        if (std::find(names.begin(), names.end(), "Alpha") == names.end()) {
            alpha = h.AddReminder("Alpha", h.Now() - kMinute);
        }
    }
}

TEST_F(ReminderControllerTest, TasksDeletedElsewhereLeaveThePendingListAndTheWindow) {
    // Goes through the task manager and not the controller, which must learn of it from the notice
    // alone.
    h.model.tasks.DeleteTask(1, false);
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_TRUE(h.window.visible);

    // Every notification for the deleted task's id is a no-op now.
    const std::string id = h.window.FocusedId();
    h.model.tasks.ClearTasks();
    EXPECT_EQ(h.controller.Count(), 0);
    EXPECT_FALSE(h.window.visible);
    h.controller.SnoozeTask(id, 1.0);
    h.controller.CompleteTask(id);
    h.controller.DeleteTask(id);
    h.controller.ShowTaskInfo(id);
    // An unknown id must be turned away before the question is asked, not after a yes.
    EXPECT_TRUE(h.model.kernel.prompter.Texts().empty());
}

TEST_F(ReminderControllerTest, IdsOfTheWindowMatchWhateverTheirLetterCase) {
    h.window.fields = {1.0, 0, true, 0, 0};
    // Calls the controller directly with the lower-case id. The window's row has to go as well,
    // though the id it was listed with is in another case.
    h.controller.SnoozeTask(listora::LowerCaseAscii(beta->GetId()), 1.0);
    EXPECT_EQ(h.PendingNames(), (Log{"Alpha", "Gamma"}));
    EXPECT_EQ(h.window.RowNames(), (Log{"Alpha", "Gamma"}));
}

TEST(ReminderControllerIdTest, PendingTasksAreFoundByTheirIdWhateverItsLetterCase) {
    const std::string id = "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}";
    struct Case {
        std::string asked;
        bool found;
    };
    // Only letter case is forgiven: the id without its braces and the one that ends in E instead
    // of D find nothing.
    const Case cases[] = {
        {id, true},
        {listora::LowerCaseAscii(id), true},
        {"{0a1B2c3D-4e5F-4a6B-8c7D-9e0F1a2B3c4D}", true},
        {"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", false},
        {"{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4E}", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        ReminderHarness h;
        h.AddReminder("Alpha", h.Now() - kMinute);
        // The id is set before the check, so the task is already listed under it.
        h.AddReminder("Beta", h.Now() - kMinute)->SetId(id);
        h.AddReminder("Gamma", h.Now() - kMinute);
        h.model.tasks.CheckReminders();
        ASSERT_EQ(h.PendingNames(), (Log{"Alpha", "Beta", "Gamma"}));
        EXPECT_TRUE(h.controller.Contains(h.model.tasks.GetTask(1)));

        h.window.fields = {1.0, 0, true, 0, 0};
        h.controller.SnoozeTask(c.asked, 1.0);
        const Log left = c.found ? Log{"Alpha", "Gamma"} : Log{"Alpha", "Beta", "Gamma"};
        EXPECT_EQ(h.PendingNames(), left);
        EXPECT_EQ(h.window.RowNames(), left);
        EXPECT_EQ(h.controller.Contains(h.model.tasks.GetTask(1)), !c.found);
    }
}

TEST(ReminderControllerIdTest, APendingTaskWhoseIdChangedLeavesNoTraceWhenDeleted) {
    ReminderHarness h;
    const std::string before = "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}";
    TTMTask* task = h.AddReminder("Alpha", h.Now() - kMinute);
    task->SetId(before);
    h.AddReminder("Beta", h.Now() - kMinute);
    h.model.tasks.CheckReminders();
    // Changed while the task is pending, so the id it was listed under and the id it has when
    // deleted differ. The entry must go all the same, or a later call with the old id could reach
    // a deleted task.
    task->SetId("{11111111-2222-4333-8444-555555555555}");

    h.model.tasks.DeleteTask(0, false);
    EXPECT_EQ(h.PendingNames(), (Log{"Beta"}));
    // Nothing is found under the id it had: the task is gone.
    h.controller.ShowTaskInfo(std::string());
    h.controller.ShowTaskInfo(before);
    EXPECT_EQ(h.window.dueDateText, "");
    h.controller.SnoozeTask(before, 1.0);
    EXPECT_EQ(h.PendingNames(), (Log{"Beta"}));
}

TEST(ReminderControllerLifetimeTest, ControllerGoneLeavesNoHandlerBehind) {
    ReminderHarness h;
    // A second controller on the same window and task manager, destroyed before both, so that
    // anything it leaves registered shows up.
    auto controller = std::make_unique<TTMReminderController>(h.window, h.model.kernel.context);
    controller->SetTaskManager(&h.model.tasks);
    TTMTask* task = h.AddReminder("Gone", h.Now());
    controller->AddTask(task);
    controller.reset();
    // The harness's own controller bound the window first; the one made last took the slots over.
    EXPECT_FALSE(h.window.HasSlots());
    // The delete sends its notices after that controller is gone; one still registered would be
    // called as a dead object.
    h.model.tasks.DeleteTask(0, false);
    EXPECT_EQ(h.model.tasks.GetCount(), 0);
}

TEST(ReminderSnoozeTest, UnitsTheirTextsAndDeltas) {
    struct {
        SnoozeUnit unit;
        std::string_view text;
        double value;
        DateTime delta;
    } const cases[] = {
        {SnoozeUnit::Minutes, "Minutes", 90, 0.0625},
        {SnoozeUnit::Hours, "Hours", 6, 0.25},
        {SnoozeUnit::Days, "Days", 3, 3},
        {SnoozeUnit::Weeks, "Weeks", 2, 14},
    };
    for (const auto& c : cases) {
        // The unit's value is the index into the texts, so enum and table must keep the same
        // order.
        EXPECT_EQ(listora::kSnoozeUnitTexts[static_cast<std::size_t>(c.unit)], c.text);
        EXPECT_DOUBLE_EQ(listora::SnoozeDelta(c.value, c.unit), c.delta);
    }
}

TEST(ReminderSnoozeTest, StartValuesAreFiveMinutesAheadEvenAcrossMidnight) {
    const DateTime lateEvening = EncodeDate(2026, 12, 31) + EncodeTime(23, 57);
    const listora::SnoozeFields fields = listora::StartSnoozeFields(lateEvening, false);
    EXPECT_EQ(fields.value, 1.0);
    EXPECT_EQ(fields.unitIndex, 0);
    EXPECT_FALSE(fields.remindIn);
    // 23:57 plus five minutes is 00:02 on the next day, here in the next year: the sum is split
    // into date and time afterwards, so the date moves along and the time does not wrap back to
    // the old day.
    EXPECT_EQ(fields.date, EncodeDate(2027, 1, 1));
    EXPECT_NEAR(fields.time, EncodeTime(0, 2), 1e-9);
    // That start value is a snooze that passes.
    EXPECT_TRUE(listora::SnoozeRequest(fields, lateEvening).has_value());
}

} // namespace
} // namespace listora::test
