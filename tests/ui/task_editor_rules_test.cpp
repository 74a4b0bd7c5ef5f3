/*
 * Checks the task editor's decision rules as plain functions, without a form, a kernel or a
 * database. Two tables pin how status and completion drive each other, a series of blocks pins
 * which controls are enabled for a combination of check boxes, and a last table pins which problem
 * is reported for bad input and where. The tables are run in loops that print the case on failure,
 * so a new rule is mostly a new row.
 */
#include "ui/dialogs/task_editor_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <string>
#include <vector>

namespace listora {
namespace {

// Open keeps the percentage strictly between the ends, so 100 becomes 99 and 0 becomes 1, while 40
// stays. Cancelled and Ok force 100, Created forces 0. On hold resets only a finished task: 100
// becomes 0 but 40 is kept. The percentage stays editable just for Created and Open.
TEST(TaskEditorRules, StatusMovesTheCompletion) {
    struct Case {
        TTaskStatus status;
        int before;
        int after;
        bool editable;
    };
    const std::vector<Case> cases{
        {tsCreated, 40, 0, true},     {tsOpen, 100, 99, true},      {tsOpen, 0, 1, true},
        {tsOpen, 40, 40, true},       {tsWaiting, 40, 40, false},   {tsWaiting, 100, 100, false},
        {tsPutOnHold, 100, 0, false}, {tsPutOnHold, 40, 40, false}, {tsCancelled, 40, 100, false},
        {tsOk, 0, 100, false},
    };
    for (const Case& c : cases) {
        const StatusCompletion result = CompletionForStatus(c.status, c.before);
        EXPECT_EQ(result.complete, c.after) << "status " << int(c.status) << " from " << c.before;
        EXPECT_EQ(result.completeEditable, c.editable) << "status " << int(c.status);
    }
}

// The opposite direction: an empty optional means the status is left alone. Reaching 50 opens a
// created task, and 100 turns a created or open one to Ok, but a cancelled task at 100 stays
// cancelled. That last row matters because cancelling itself sets 100, which must not then turn
// the status to Ok.
TEST(TaskEditorRules, CompletionMovesTheStatus) {
    struct Case {
        int complete;
        TTaskStatus status;
        std::optional<TTaskStatus> next;
    };
    const std::vector<Case> cases{
        {50, tsCreated, tsOpen},   {50, tsOpen, std::nullopt},       {100, tsOpen, tsOk},       {100, tsCreated, tsOk},
        {100, tsOk, std::nullopt}, {100, tsCancelled, std::nullopt}, {0, tsOpen, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusForCompletion(c.complete, c.status), c.next) << c.complete << "% with status " << int(c.status);
    }
}

TEST(TaskEditorRules, DueDateRecurrenceAndReminderEnabling) {
    // dueDate, recurring, reminder, before selected.
    {
        // With each box off, the due date, recurrence and reminder controls checked here are off
        // too.
        const TaskEditorEnabling e = EnablingFor({false, false, false, false});
        EXPECT_FALSE(e.onceAndRecurrence);
        EXPECT_FALSE(e.dueDateBoxes);
        EXPECT_FALSE(e.at);
        EXPECT_FALSE(e.before);
        EXPECT_FALSE(e.reminderExtras);
    }
    {
        // A single due date with a reminder offers both "At" and "Before". As "Before" is not
        // selected, the date and time boxes are live and the before fields are not.
        const TaskEditorEnabling e = EnablingFor({true, false, true, false});
        EXPECT_TRUE(e.onceAndRecurrence);
        EXPECT_TRUE(e.dueDateBoxes);
        EXPECT_FALSE(e.nextDueBox);
        EXPECT_TRUE(e.at);
        EXPECT_TRUE(e.before);
        EXPECT_FALSE(e.beforeSelected);
        EXPECT_TRUE(e.reminderDateTime);
        EXPECT_FALSE(e.beforeFields);
        EXPECT_TRUE(e.reminderExtras);
    }
    {
        // A recurring task is reminded before each occurrence: "At" is off and "Before" chosen.
        const TaskEditorEnabling e = EnablingFor({true, true, true, false});
        EXPECT_FALSE(e.dueDateBoxes);
        EXPECT_TRUE(e.nextDueBox);
        EXPECT_FALSE(e.at);
        EXPECT_TRUE(e.beforeSelected);
        EXPECT_TRUE(e.beforeFields);
        EXPECT_FALSE(e.reminderDateTime);
    }
    {
        // "Before" needs a due date: switching the due date off moves the choice to "At".
        const TaskEditorEnabling e = EnablingFor({false, false, true, true});
        EXPECT_FALSE(e.before);
        EXPECT_TRUE(e.at);
        EXPECT_FALSE(e.beforeSelected);
        EXPECT_TRUE(e.reminderDateTime);
    }
    {
        // Without a reminder nothing is moved, only disabled.
        const TaskEditorEnabling e = EnablingFor({false, false, false, true});
        EXPECT_TRUE(e.beforeSelected);
        EXPECT_FALSE(e.beforeFields);
    }
}

// Each row spoils a valid input in one way, or in two to pin the order: with both name and
// category gone, the name is the one reported. The page and control name tell the form where to
// take the user, so they are checked along with the message.
TEST(TaskEditorRules, ValidationGivesTheFirstProblemWithItsPageAndControl) {
    // A lambda rather than a shared object, so that each case starts from a fresh input and no
    // change leaks into the next. The reminder is on, because the reminder checks are skipped
    // otherwise.
    const auto valid = [] {
        TaskEditorInput input;
        input.name = "Call Bob";
        input.hasCategory = true;
        input.reminder = true;
        input.beforeValue = 1;
        return input;
    };
    struct Case {
        const char* what;
        std::function<void(TaskEditorInput&)> change;
        std::string message;
        TaskEditorPage page;
        std::string control;
    };
    using enum TaskEditorPage;
    const std::vector<Case> cases{
        {"no name", [](TaskEditorInput& i) { i.name.clear(); }, "You must fill 'Name'", General, "eName"},
        {"no name before no category",
         [](TaskEditorInput& i) {
             i.name.clear();
             i.hasCategory = false;
         },
         "You must fill 'Name'", General, "eName"},
        {"no category", [](TaskEditorInput& i) { i.hasCategory = false; }, "You must select 'Category'", General,
         "eCategory"},
        {"empty due date",
         [](TaskEditorInput& i) {
             i.dueDate = true;
             i.dueDateEmpty = true;
         },
         "You must fill 'Due Date'", General, "eDueDate"},
        {"empty reminder date", [](TaskEditorInput& i) { i.reminderDateEmpty = true; }, "You must fill 'Reminder Date'",
         Reminder, "eReminderDate"},
        {"empty reminder time", [](TaskEditorInput& i) { i.reminderTimeEmpty = true; }, "You must fill 'Reminder Time'",
         Reminder, "eReminderTime"},
        {"empty before value",
         [](TaskEditorInput& i) {
             i.before = true;
             // An empty value and a zero are two different states of the optional, and both count
             // as not filled, hence the separate zero case below.
             i.beforeValue.reset();
         },
         "You must fill 'Before'.", Reminder, "eRemindRelativeValue"},
        {"zero before value",
         [](TaskEditorInput& i) {
             i.before = true;
             i.beforeValue = 0;
         },
         "You must fill 'Before'.", Reminder, "eRemindRelativeValue"},
        {"no before unit",
         [](TaskEditorInput& i) {
             i.before = true;
             i.beforeUnitChosen = false;
         },
         "You must fill 'Before Kind'.", Reminder, "eRemindRelativeKind"},
        {"missing sound", [](TaskEditorInput& i) { i.soundFile = "/no/such.wav"; },
         "Sound file ('/no/such.wav') wasn't found", Reminder, "eReminderFile"},
    };
    // Stands in for the file system, so the sound check gives the same result on any machine: one
    // path exists and no other does.
    const auto exists = [](const std::string& path) { return path == "/sounds/bell.wav"; };
    for (const Case& c : cases) {
        TaskEditorInput input = valid();
        c.change(input);
        const std::optional<TaskEditorProblem> problem = FindTaskEditorProblem(input, exists);
        // The fatal check guards the dereferences below; an empty optional ends the test here and
        // names the case.
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
        EXPECT_EQ(problem->page, c.page) << c.what;
        EXPECT_EQ(problem->control, c.control) << c.what;
    }

    // The counterpart of the missing sound case: the same input with a path that exists gives no
    // problem.
    TaskEditorInput fine = valid();
    fine.soundFile = "/sounds/bell.wav";
    EXPECT_FALSE(FindTaskEditorProblem(fine, exists).has_value());
    // Without a reminder its fields are not looked at.
    TaskEditorInput noReminder = valid();
    noReminder.reminder = false;
    noReminder.soundFile = "/no/such.wav";
    noReminder.reminderDateEmpty = true;
    EXPECT_FALSE(FindTaskEditorProblem(noReminder, exists).has_value());
}

} // namespace
} // namespace listora
