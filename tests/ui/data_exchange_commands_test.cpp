/*
 * Runs the CSV and TQXML export and import commands on a real database in a temporary folder, with
 * scripted dialogs and prompts in place of a user. A test queues the dialog's answer first, then
 * calls the command, and afterwards reads what was recorded: the dialog requests, the prompter's
 * messages, and the paths and counts gathered by the callbacks set in SetUp. Refused or cancelled
 * operations are checked for what they must leave alone as well as for their messages.
 */
#include "ui/control/data_exchange_commands.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "command_names.h"
#include "database_file_doubles.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/actions/command_set.h"

#include <QAction>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace listora::test {
namespace {

class DataExchange : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on a kernel without a
        // database.
        ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        // Records the path and opens nothing, so a test can tell which files would have been shown
        // to the user.
        exchange.SetFileOpener([this](const std::string& path) { opened.push_back(path); });
        exchange.SetSave([this] { ++saves; });
    }

    ITMTaskManager& Tasks() { return *h.kernel.GetTaskManager(); }

    // Collects task names as a set, so comparisons ignore the order of tasks. Tasks with equal
    // names count once.
    std::set<std::string> Names() {
        std::set<std::string> names;
        for (std::int32_t i = 0; i < Tasks().GetCount(); ++i) {
            names.insert(Tasks().GetTask(i)->GetName());
        }
        return names;
    }

    // Must stay above exchange, as must dialogs: members are initialized in declaration order, and
    // exchange is built from h.kernel, dialogs and h.prompter.
    FacadeHarness h;
    ScriptedFileDialogs dialogs;
    DataExchangeCommands exchange{h.kernel, dialogs, h.prompter};
    std::vector<std::string> opened;
    int saves = 0;
};

TEST_F(DataExchange, TasksExportedToCsvComeBackByImportAndTheImportIsSaved) {
    AddNamedTask(Tasks(), "Water the plants");
    // The quotes and the comma are characters that CSV has to escape, so this name survives the
    // round trip only if writer and reader agree on quoting.
    AddNamedTask(Tasks(), "Call \"Anna\", then Bob");
    const std::string path = h.folder.File("tasks.csv");
    // The answer has to be queued before the command runs, because the command asks for the path
    // during the call.
    dialogs.AnswerNext(path);
    exchange.ExportCsv();
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("CSV files(*.csv)|*.csv"));
    EXPECT_EQ(dialogs.requests[0].title, QStringLiteral("Enter a filename for the export operation"));
    EXPECT_TRUE(h.prompter.Messages().empty()) << "an export says nothing when it worked";
    ASSERT_TRUE(std::filesystem::exists(path));

    // Imported into an empty database, the same tasks.
    FacadeHarness other;
    ASSERT_TRUE(other.kernel.OpenFile(other.DatabasePath(), true));
    // Works on a second kernel but shares the dialogs, so the import's request is the last one in
    // the common list. It gets its own save counter, since the fixture's callbacks belong to the
    // first exchange.
    DataExchangeCommands otherExchange(other.kernel, dialogs, other.prompter);
    int otherSaves = 0;
    otherExchange.SetSave([&otherSaves] { ++otherSaves; });
    dialogs.AnswerNext(path);
    otherExchange.ImportCsv();
    EXPECT_EQ(dialogs.requests.back().title, QStringLiteral("Enter a filename for the import operation"));
    // Unlike the export, a successful import does report to the user.
    ASSERT_EQ(other.prompter.Texts(), (std::vector<std::string>{"Operation is successfully accomplished"}));
    EXPECT_EQ(otherSaves, 1);
    std::set<std::string> names;
    for (std::int32_t i = 0; i < other.kernel.GetTaskManager()->GetCount(); ++i) {
        names.insert(other.kernel.GetTaskManager()->GetTask(i)->GetName());
    }
    EXPECT_EQ(names, Names());
}

TEST_F(DataExchange, AnImportIsBackedUpBeforeItChangesTheDatabaseAndACancelledOneIsNot) {
    AddNamedTask(Tasks(), "Kept");
    // Records end with a bare carriage return. The first is the header, so this file holds one
    // task.
    const std::string path = h.folder.WriteFile("more.csv", "\"name\"\r\"Imported\"\r");
    std::vector<std::int32_t> tasksAtBackup;
    // Notes how many tasks exist when the callback runs. The expected single value 1 means it ran
    // once, with just "Kept" present; a callback after the import would have noted 2.
    exchange.SetBeforeImport([this, &tasksAtBackup] { tasksAtBackup.push_back(Tasks().GetCount()); });
    dialogs.CancelNext();
    exchange.ImportCsv();
    EXPECT_TRUE(tasksAtBackup.empty()) << "no file chosen: nothing to back up";
    dialogs.AnswerNext(path);
    exchange.ImportCsv();
    EXPECT_EQ(tasksAtBackup, std::vector<std::int32_t>{1});
    EXPECT_EQ(Tasks().GetCount(), 2);
}

// Exports propose a file a user would keep; the import proposes no file, only the folder.
TEST_F(DataExchange, TheDialogsProposeTasksFilesAndTheImportOnlyAFolder) {
    exchange.SetFolder("/home/me/Documents");
    struct Case {
        // A pointer to member lets one loop call the three commands.
        void (DataExchangeCommands::*command)();
        const char* proposed;
    };
    const Case cases[] = {
        {&DataExchangeCommands::ExportCsv, "/home/me/Documents/tasks.csv"},
        {&DataExchangeCommands::ExportTqxml, "/home/me/Documents/tasks.tqxml"},
        {&DataExchangeCommands::ImportCsv, "/home/me/Documents/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Cancelling ends each command after its dialog, so the proposed path can be examined
        // without the folder having to exist.
        dialogs.CancelNext();
        (exchange.*c.command)();
        ASSERT_FALSE(dialogs.requests.empty());
        EXPECT_EQ(dialogs.requests.back().initialPath, QString::fromLatin1(c.proposed));
    }
}

TEST_F(DataExchange, AnUnfitCsvFileIsRefusedWithItsReasonAndChangesNothing) {
    AddNamedTask(Tasks(), "Keep me");
    // The header has one field. The row "a" fits, but the next row has two fields and makes the
    // file unfit. The good row before it must not be imported either, which the check of Names
    // below proves.
    const std::string path = h.folder.WriteFile("bad.csv", "\"name\"\r\"a\"\r\"b\",\"extra\"\r");
    dialogs.AnswerNext(path);
    exchange.ImportCsv();
    ASSERT_EQ(h.prompter.Messages().size(), 1U);
    EXPECT_EQ(h.prompter.Messages()[0].kind, PromptKind::Error);
    const std::string& text = h.prompter.Messages()[0].text;
    // The message opens with a fixed sentence, and the reason follows it.
    EXPECT_TRUE(text.starts_with(kCsvImportRefusedMessage)) << text;
    EXPECT_NE(text.find("more fields than the header"), std::string::npos) << text;
    EXPECT_EQ(Names(), (std::set<std::string>{"Keep me"}));
    EXPECT_EQ(saves, 0);
}

TEST_F(DataExchange, TheTqxmlExportIsOfferedForOpeningAndAFailureLeavesNoFile) {
    AddNamedTask(Tasks(), "Water the plants");
    const std::string path = h.folder.File("all.tqxml");
    dialogs.AnswerNext(path);
    // Agrees to the offer to open the exported file, which is why the path then appears in opened.
    h.prompter.SetNextAnswer(true);
    exchange.ExportTqxml();
    EXPECT_EQ(dialogs.requests.back().filter, QStringLiteral("TQXML files(*.tqxml)|*.tqxml"));
    EXPECT_TRUE(TempDir::ReadFile(path).starts_with("<?xml"));
    EXPECT_NE(TempDir::ReadFile(path).find("Water the plants"), std::string::npos);
    EXPECT_EQ(opened, (std::vector<std::string>{path}));

    // The folder "missing" does not exist, so the file cannot be created there. The export must
    // not make the folder to get round that.
    const std::string unwritable = h.folder.File("missing") + "/all.tqxml";
    dialogs.AnswerNext(unwritable);
    exchange.ExportTqxml();
    ASSERT_FALSE(h.prompter.Messages().empty());
    EXPECT_EQ(h.prompter.Messages().back().kind, PromptKind::Error);
    EXPECT_TRUE(h.prompter.Messages().back().text.starts_with(kXmlExportFailedMessage));
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("missing")));
    // Still just the first export: a failed one is not handed to the opener.
    EXPECT_EQ(opened.size(), 1U);
}

TEST_F(DataExchange, EachEditionOffersItsCommandsWhileADatabaseIsOpen) {
    // The flags say which commands are enabled while a database is open. Kind 1 gains CSV, and
    // kind 2 gains XML as well.
    struct Case {
        int kind;
        bool csv;
        bool xml;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.kind);
        CommandSet commands(c.kind);
        BindDataExchangeCommands(commands, exchange);
        commands.UpdateAll();
        EXPECT_EQ(commands.Action(CommandId::ExportCSV)->isEnabled(), c.csv);
        EXPECT_EQ(commands.Action(CommandId::ImportCSV)->isEnabled(), c.csv);
        EXPECT_EQ(commands.Action(CommandId::ExportDataXML)->isEnabled(), c.xml);
    }
    h.kernel.CloseFile();
    // Kind 2 had its three commands enabled in the loop above, so a disabled import here can only
    // come from the closed database.
    CommandSet commands(2);
    BindDataExchangeCommands(commands, exchange);
    commands.UpdateAll();
    EXPECT_FALSE(commands.Action(CommandId::ImportCSV)->isEnabled());
    // Triggered although disabled, to show that this path does not reach the file dialog either.
    commands.Action(CommandId::ImportCSV)->trigger();
    EXPECT_TRUE(dialogs.requests.empty()) << "nothing is asked without a database";
}

} // namespace
} // namespace listora::test
