/*
 * Runs the whole reminder chain by calling the task manager's CheckReminders and reads the outcome
 * from the harness's fakes. Tasks get a fixed-time reminder at or just before the harness clock,
 * so one check finds them due. The tests pin down the order of effects: a task's sound is asked
 * for before its row is added, the window is shown after the rows, and queued mail goes out on
 * every check. The tray test builds its own harness for each case, because the started-hidden flag
 * is handed to the dispatcher at construction.
 */
#include "scheduling/reminder_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::test::FakeMailer;
using listora::test::kMinute;
using listora::test::Log;
using listora::test::ReminderHarness;

class ReminderDispatcherTest : public ::testing::Test {
protected:
    // The reminder lies one minute in the past, so the next check finds it due without moving the
    // clock. An empty sound or mail leaves that channel silent, as the task "Quiet" shows.
    TTMTask* AddDue(const std::string& name, const std::string& sound = "", const std::string& mail = "") {
        TTMTask* task = h.AddReminder(name, h.Now() - kMinute);
        task->SetReminderFile(sound);
        task->SetReminderEMail(mail);
        return task;
    }

    ReminderHarness h;
};

TEST_F(ReminderDispatcherTest, DueTaskPlaysItsSoundQueuesItsMailAndIsListedThenMailGoesAndTheWindowShows) {
    TTMTask* call = AddDue("Call", "/sounds/bell.wav", "me@example.org; you@example.org");
    call->SetNote({"Number is on", "the fridge"});
    AddDue("Quiet");

    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.sound.played, Log{"/sounds/bell.wav"});
    ASSERT_EQ(h.mailer.sent.size(), 1U);
    const FakeMailer::Mail& mail = h.mailer.sent[0];
    EXPECT_EQ(mail.recipients, "me@example.org; you@example.org");
    EXPECT_EQ(mail.subject, "Task 'Call' coming soon");
    EXPECT_EQ(mail.body, (listora::TextLines{"Number is on", "the fridge"}));
    EXPECT_EQ(h.mailer.sends, 1);
    EXPECT_EQ(h.PendingNames(), (Log{"Call", "Quiet"}));
    // The log is compared whole, so Show and BringToFront must come once, after both rows, and not
    // once per task.
    EXPECT_EQ(h.window.log, (Log{"AddRow Call", "AddRow Quiet", "Show", "BringToFront"}));

    // A check without anything due still sends whatever is queued.
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.mailer.sends, 2);
    EXPECT_EQ(h.mailer.sent.size(), 1U);
}

TEST_F(ReminderDispatcherTest, ASoundThatCannotBePlayedIsIgnored) {
    // The fake records the path and then throws, so the row and the mail below prove that the
    // check carries on past the exception.
    h.sound.fails = true;
    AddDue("Call", "/missing.wav", "me@example.org");
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.PendingNames(), Log{"Call"});
    EXPECT_EQ(h.mailer.sent.size(), 1U);
}

TEST_F(ReminderDispatcherTest, AlreadyPendingTaskSoundsAndMailsAgainButIsListedOnce) {
    TTMTask* call = AddDue("Call", "/bell.wav", "me@example.org");
    h.model.tasks.CheckReminders();
    // Sets the reminder again at the unchanged current time, so the second check finds the task
    // due while it is still listed.
    h.RemindAt(call, h.Now());
    h.model.tasks.CheckReminders();
    EXPECT_EQ(h.sound.played.size(), 2U);
    EXPECT_EQ(h.mailer.sent.size(), 2U);
    EXPECT_EQ(h.window.RowNames(), Log{"Call"});
}

TEST(ReminderDispatcherTrayTest, OnlyAProgramStartedHiddenIsRestoredAndOnlyForTasksThatAskForIt) {
    struct {
        bool startedHidden;
        bool msgBox;
        Log expected;
    } const cases[] = {
        {true, true, Log{"Restore", "Played", "Minimize"}},
        {true, false, Log{"Played"}},
        {false, true, Log{"Played"}},
    };
    for (const auto& c : cases) {
        ReminderHarness h(c.startedHidden);
        // Writes into the presence log, so that one list shows the sound falling between Restore
        // and Minimize.
        h.sound.onPlay = [&](const std::string&) { h.presence.log.push_back("Played"); };
        TTMTask* task = h.AddReminder("Call", h.Now());
        task->SetReminderFile("/bell.wav");
        task->SetReminderMsgBox(c.msgBox);
        h.model.tasks.CheckReminders();
        EXPECT_EQ(h.presence.log, c.expected);
        // Listed in every case.
        EXPECT_EQ(h.controller.Count(), 1);
    }
}

TEST_F(ReminderDispatcherTest, SoundsAreQueuedInWalkOrderAndEveryDueTaskIsListedBeforeAnyPlays) {
    AddDue("A", "/a.wav", "a@example.org");
    AddDue("B", "/b.wav");
    AddDue("C");
    AddDue("D", "/d.wav");
    std::vector<std::size_t> rowsWhenAsked;
    h.sound.onPlay = [&](const std::string&) { rowsWhenAsked.push_back(h.window.RowNames().size()); };

    h.model.tasks.CheckReminders();

    EXPECT_EQ(h.sound.played, (Log{"/a.wav", "/b.wav", "/d.wav"}));
    // Each sound is asked for before its own row is added: the walk never waits for one to end.
    EXPECT_EQ(rowsWhenAsked, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(h.PendingNames(), (Log{"A", "B", "C", "D"}));
    ASSERT_EQ(h.mailer.sent.size(), 1U);
    EXPECT_EQ(h.mailer.sent[0].subject, "Task 'A' coming soon");
}

TEST_F(ReminderDispatcherTest, PendingTaskDeletedWhileItsSoundStillPlaysLeavesTheWindow) {
    AddDue("First", "/first.wav");
    AddDue("Second", "/second.wav");
    h.model.tasks.CheckReminders();
    ASSERT_EQ(h.sound.played, (Log{"/first.wav", "/second.wav"}));

    // The sounds are still playing when the user deletes a task from the window.
    h.window.FocusRow("First");
    // The answer must be ready beforehand, because PressDelete runs the whole deletion before it
    // returns.
    h.model.kernel.prompter.SetNextAnswer(true);
    h.window.PressDelete();
    EXPECT_EQ(h.model.Names(), Log{"Second"});
    EXPECT_EQ(h.PendingNames(), Log{"Second"});
    EXPECT_EQ(h.window.RowNames(), Log{"Second"});
    EXPECT_TRUE(h.window.visible);
}

} // namespace
} // namespace listora::test
