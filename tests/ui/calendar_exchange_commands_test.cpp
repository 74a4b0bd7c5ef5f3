/*
 * Exercises the iCalendar export and import commands with scripted file dialogs and a prompter
 * that records messages instead of showing them. Each test queues the path the next dialog will
 * answer with, runs a command, then reads the recorded texts and the task manager. The last test
 * looks at the menu side instead: which of two pairs of actions an edition shows.
 */
#include "ui/control/calendar_exchange_commands.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "database_file_doubles.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/actions/command_set.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

class CalendarExchange : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a kernel
    // without an open database.
    void SetUp() override { ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true)); }

    FacadeHarness h;
    ScriptedFileDialogs dialogs;
    // Declared last because members are built in declaration order and this one is given the
    // kernel, dialogs and prompter above it.
    CalendarExchangeCommands exchange{h.kernel, dialogs, h.prompter};
};

TEST_F(CalendarExchange, ExportedTasksComeBackIntoAnotherDatabaseAndTheCountsAreTold) {
    AddNamedTask(*h.kernel.GetTaskManager(), "Water the plants");
    AddNamedTask(*h.kernel.GetTaskManager(), "Call Anna");
    const std::string path = h.folder.File("tasks.ics");
    dialogs.AnswerNext(path);
    exchange.ExportIcs();
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("iCalendar files(*.ics)|*.ics"));
    // A successful export stays silent, whereas an import reports its counts.
    EXPECT_TRUE(h.prompter.Messages().empty());

    // The second harness has a database of its own, without the exported tasks, so both arrive as
    // new: 2 added, 0 updated.
    FacadeHarness other;
    ASSERT_TRUE(other.kernel.OpenFile(other.DatabasePath(), true));
    CalendarExchangeCommands otherExchange(other.kernel, dialogs, other.prompter);
    int saves = 0;
    int backups = 0;
    otherExchange.SetSave([&saves] { ++saves; });
    otherExchange.SetBeforeImport([&backups] { ++backups; });
    dialogs.AnswerNext(path);
    otherExchange.ImportIcs();
    EXPECT_EQ(other.prompter.Texts(), (std::vector<std::string>{"2 tasks added, 0 updated."}));
    // Both callbacks run once per import, not once per task: two tasks arrive, yet each counter
    // ends at 1.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(TaskNamesOf(*other.kernel.GetTaskManager()), (std::vector<std::string>{"Water the plants", "Call Anna"}));
}

TEST_F(CalendarExchange, AFileThatIsNoCalendarIsRefusedWithItsReasonAndChangesNothing) {
    AddNamedTask(*h.kernel.GetTaskManager(), "Kept");
    dialogs.AnswerNext(h.folder.WriteFile("notes.ics", "just some text\r\n"));
    int saves = 0;
    exchange.SetSave([&saves] { ++saves; });
    exchange.ImportIcs();
    ASSERT_EQ(h.prompter.Texts().size(), 1U);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason in brackets after the line break is left open and printed if the test fails.
    EXPECT_EQ(h.prompter.Texts()[0].rfind("The file was not imported; nothing was changed.\r(", 0), 0U)
        << h.prompter.Texts()[0];
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(TaskNamesOf(*h.kernel.GetTaskManager()), (std::vector<std::string>{"Kept"}));
}

TEST_F(CalendarExchange, TheSingleUserEditionOffersTheCommandsUnderToolsTheOthersUnderFile) {
    // Kind 0 is the edition with the commands under Tools; 1 and 2 have them under File. For kind
    // 1, say, the first pair must be visible and enabled and the second pair hidden and disabled.
    for (const int kind : {0, 1, 2}) {
        CommandSet commands(kind);
        BindCalendarExchangeCommands(commands, h.kernel, dialogs, h.prompter, nullptr, {}, {});
        // The states are read after this update, with the database from SetUp open.
        commands.UpdateAll();
        for (const char* name : {"ActionExportICalendar", "ActionImportICalendar"}) {
            EXPECT_EQ(commands.Action(name)->isVisible(), kind != 0) << kind << name;
            EXPECT_EQ(commands.Action(name)->isEnabled(), kind != 0) << kind << name;
        }
        for (const char* name : {"ActionToolsExportICalendar", "ActionToolsImportICalendar"}) {
            EXPECT_EQ(commands.Action(name)->isVisible(), kind == 0) << kind << name;
            EXPECT_EQ(commands.Action(name)->isEnabled(), kind == 0) << kind << name;
        }
    }
}

} // namespace
} // namespace listora::test
