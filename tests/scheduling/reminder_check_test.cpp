/*
 * Runs the task manager's reminder check against a listener that changes the model from inside the
 * walk. Each test arms tasks, hooks onDue or onChecked, calls CheckReminders and compares the one
 * log that both callbacks write, so the order of entries is what proves the behaviour. Between
 * them the tests pin that the walk survives deletes, moves and a cleared list, that a check asked
 * for inside a check waits its turn, and that a fired reminder is spent. Times come from the
 * model's own clock, which moves only when a test moves it.
 */
#include "scheduling/reminder_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::test::kMinute;
using listora::test::Log;
using listora::test::ReminderHarness;
using listora::test::TaskModel;

// A reminder listener that lets the test act in the middle of a check, as a playing sound lets the
// user and the timer do.
class ActingListener final : public IReminderListener {
public:
    Log log;
    // Runs after the "Due" entry is written, so whatever it sets off is logged behind that entry.
    std::function<void(ITMTask*)> onDue;
    std::function<void()> onChecked;

    void ReminderDue(ITMTask* task) override {
        log.push_back("Due " + task->GetName());
        if (onDue) {
            onDue(task);
        }
    }
    void RemindersChecked() override {
        log.push_back("Checked");
        if (onChecked) {
            // Taken out and cleared before the call: the check that the handler asks for ends in
            // RemindersChecked again, and a handler still in place would ask for another one
            // without end.
            auto once = std::move(onChecked);
            onChecked = nullptr;
            once();
        }
    }
};

class ReminderCheckTest : public ::testing::Test {
protected:
    ReminderCheckTest() { model.tasks.SetReminderListener(&listener); }

    DateTime Now() const { return model.kernel.clock.Now(); }

    // Tasks named by the letters, each with a reminder that is due.
    void AddDue(const std::string& names) {
        for (char name : names) {
            ReminderHarness::RemindAt(model.AddTask(std::string(1, name)), Now() - kMinute);
        }
    }

    // The position is looked up for each delete because earlier deletes shift it. The name must
    // exist, else -1 goes to DeleteTask.
    void Delete(const std::string& name) { model.tasks.DeleteTask(IndexOf(name), false); }

    std::int32_t IndexOf(const std::string& name) const {
        const auto names = model.Names();
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<std::int32_t>(it - names.begin());
    }

    TaskModel model;
    ActingListener listener;
};

// In the first case B deletes D and A, which turns A B C D E into B C E. A walk that simply went
// on from position 1 to 2 would land on E and never report C. Deleting B itself from inside its
// own report shifts C into its place in the same way.
TEST_F(ReminderCheckTest, TasksDeletedDuringTheWalkAreNeitherVisitedNorMakeOthersBeSkipped) {
    struct Case {
        const char* what;
        std::string deleteWhenDue;
        std::string deleted;
        Log expected;
    } const cases[] = {
        {"a later and an earlier task", "B", "DA", Log{"Due A", "Due B", "Due C", "Due E", "Checked"}},
        {"the task being reported", "B", "B", Log{"Due A", "Due B", "Due C", "Due D", "Due E", "Checked"}},
        {"every task still to come", "A", "BCDE", Log{"Due A", "Checked"}},
        {"the last task", "D", "E", Log{"Due A", "Due B", "Due C", "Due D", "Checked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.tasks.ClearTasks();
        listener.log.clear();
        AddDue("ABCDE");
        listener.onDue = [&](ITMTask* task) {
            if (task->GetName() == c.deleteWhenDue) {
                for (char name : c.deleted) {
                    // May delete the very task being reported, so the loop reads only the case
                    // data and does not touch the task again.
                    Delete(std::string(1, name));
                }
            }
        };
        model.tasks.CheckReminders();
        EXPECT_EQ(listener.log, c.expected);
    }
}

TEST_F(ReminderCheckTest, TasksMovedDuringTheWalkAreVisitedOnceInTheOrderTheWalkStartedWith) {
    AddDue("ABCD");
    listener.onDue = [&](ITMTask* task) {
        if (task->GetName() == "B") {
            // D to the top, then A below C: positions no longer match the start of the walk.
            model.tasks.MoveTask(3, 0);
            // Both positions are read after the first move, from D A B C: C is at 3 and A at 1,
            // which gives D C A B. A walk by position would then go from 1 to 2, report A a second
            // time and miss C and D.
            model.tasks.MoveTask(IndexOf("C"), IndexOf("A"));
        }
    };
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, (Log{"Due A", "Due B", "Due C", "Due D", "Checked"}));
}

TEST_F(ReminderCheckTest, TasksOfAnotherDatabaseOpenedDuringTheWalkAreCheckedOnceByTheCheckItAsksFor) {
    AddDue("ABC");
    listener.onDue = [&](ITMTask* task) {
        if (task->GetName() == "A") {
            // What opening another database does: every task goes, new ones come, and a check follows.
            model.tasks.ClearTasks();
            AddDue("XY");
            model.tasks.CheckReminders();
        }
    };
    model.tasks.CheckReminders();
    // A new task may be met by the running walk only when it took the place of a freed one; either
    // way each is reported once and nothing of the old database after the clear.
    EXPECT_EQ(listener.log.front(), "Due A");
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "Due X"), 1);
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "Due Y"), 1);
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "Checked"), 2);
    // Five entries are A, X, Y and two "Checked", which leaves no room for a "Due B" or "Due C"
    // from the cleared list.
    EXPECT_EQ(listener.log.size(), 5U);
    EXPECT_EQ(listener.log.back(), "Checked");
}

TEST_F(ReminderCheckTest, ACheckAskedForDuringACheckRunsAfterItWithItsOwnNow) {
    AddDue("AB");
    TTMTask* later = model.AddTask("Later");
    // One minute ahead, so the first walk must pass it by even though the clock reaches that
    // minute before the walk gets there: the walk keeps the time it began with.
    ReminderHarness::RemindAt(later, Now() + kMinute);
    listener.onDue = [&](ITMTask* task) {
        if (task->GetName() == "A") {
            // A timer tick while A's sound plays: a minute on, and Later is due.
            model.kernel.clock.Advance(kMinute);
            const auto before = listener.log.size();
            model.tasks.CheckReminders();
            EXPECT_EQ(listener.log.size(), before) << "a check started inside a check";
        }
    };
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, (Log{"Due A", "Due B", "Checked", "Due Later", "Checked"}));
}

TEST_F(ReminderCheckTest, ACheckAskedForWhileTheEndOfACheckIsHandledRunsAfterIt) {
    AddDue("A");
    TTMTask* later = model.AddTask("Later");
    ReminderHarness::RemindAt(later, Now() + kMinute);
    listener.onChecked = [&] {
        model.kernel.clock.Advance(kMinute);
        model.tasks.CheckReminders();
    };
    // The handler runs once only, so the second "Checked" asks for nothing and the chain ends
    // after two checks.
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, (Log{"Due A", "Checked", "Due Later", "Checked"}));

    // Over: the next check is an ordinary one.
    listener.log.clear();
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, Log{"Checked"});
}

// With no listener left there is nobody to tell, so B and C must keep both flag and time or their
// reminders would be lost. The missing "Checked" shows that the end is not reported either.
TEST_F(ReminderCheckTest, ListenerGoneDuringTheWalkLeavesTheRestArmed) {
    AddDue("ABC");
    listener.onDue = [&](ITMTask*) { model.tasks.SetReminderListener(nullptr); };
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, Log{"Due A"});
    for (const char* name : {"B", "C"}) {
        const ITMTask* task = model.tasks.GetTask(IndexOf(name));
        EXPECT_TRUE(task->GetIsReminder()) << name;
        EXPECT_EQ(task->GetNextReminder(), Now() - kMinute) << name;
    }
}

TEST_F(ReminderCheckTest, AnErrorFromTheListenerEndsTheCheckAndTheNextOneRunsNormally) {
    AddDue("AB");
    listener.onDue = [&](ITMTask* task) {
        if (task->GetName() == "A") {
            // Leaves a request waiting when the error is thrown. Were it to outlive the failed
            // check, the next call would log "Checked" twice; were the check still marked as
            // running, it would log nothing. A stays spent although its listener threw.
            model.tasks.CheckReminders();
            throw std::runtime_error("no audio device");
        }
    };
    EXPECT_THROW(model.tasks.CheckReminders(), std::runtime_error);

    listener.onDue = nullptr;
    listener.log.clear();
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, (Log{"Due B", "Checked"}));
}

TEST_F(ReminderCheckTest, FixedTimeReminderFiresAtTheFirstCheckAtOrAfterItsMinute) {
    const DateTime ten = listora::DatePart(Now()) + listora::EncodeTime(10, 0);
    struct {
        DateTime checkAt;
        bool fires;
    } const cases[] = {
        {ten - kMinute, false}, {ten - kMinute / 60, false}, {ten, true}, {ten + 59 * kMinute / 60, true}};
    for (const auto& c : cases) {
        model.tasks.ClearTasks();
        listener.log.clear();
        // Back to 09:30 first, so that the reminder lies ahead when it is armed, whatever time the
        // last case left on the clock.
        model.kernel.clock.Set(ten - 30 * kMinute);
        TTMTask* task = model.AddTask("Ten");
        ReminderHarness::RemindAt(task, ten);
        model.kernel.clock.Set(c.checkAt);
        model.tasks.CheckReminders();
        SCOPED_TRACE(listora::ToIsoText(c.checkAt));
        // "Due Ten" and "Checked" when it fires, "Checked" alone when it does not.
        EXPECT_EQ(listener.log.size(), c.fires ? 2U : 1U);
        EXPECT_EQ(task->GetIsReminder(), !c.fires);
        EXPECT_EQ(task->GetNextReminder(), c.fires ? 0.0 : ten);
    }
}

TEST_F(ReminderCheckTest, CompletedTaskNeverFires) {
    TTMTask* task = model.AddTask("Done");
    ReminderHarness::RemindAt(task, Now() - kMinute);
    // Armed again after SetDone, so the task is done and overdue at once and only its done state
    // can hold the reminder back.
    task->SetDone(true);
    // Whatever an edit or a file left in it.
    task->SetIsReminder(true);
    task->SetNextReminder(Now() - kMinute);
    model.tasks.CheckReminders();
    EXPECT_EQ(listener.log, Log{"Checked"});
}

} // namespace
} // namespace listora::test
