/*
 * Checks grid export from the file dialog to the written file, and the menu commands that start
 * it. ExportGrid is called with scripted dialogs and a scripted prompter, which supply the user's
 * answers and record what was asked, so answers must be set before the call that uses them. The
 * files go to a temporary folder and are read back. The binding tests then connect
 * GridOutputCommands to a CommandSet and check when its actions are enabled and what an export
 * proposes.
 */
#include "ui/control/grid_output_commands.h"

#include "command_names.h"
#include "database_file_doubles.h"
#include "exchange/grid_export/grid_text.h"
#include "support/sample_grid.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/actions/command_set.h"
#include "ui/control/grid_output_bindings.h"

#include <QAction>

#include <gtest/gtest.h>

#include <filesystem>

namespace listora::test {
namespace {

struct FormatCase {
    GridExportFormat format;
    const char* filter;
    const char* suffix;
    // The start folder passed to ExportGrid, the name "tasks" and the format's extension joined
    // together.
    const char* proposedPath;
};

class GridExportDialog : public ::testing::TestWithParam<FormatCase> {};

// The lambda at the end names each case after its file extension. GoogleTest accepts only letters,
// digits and underscores in such names and needs them unique, so the extension has to come without
// its dot.
INSTANTIATE_TEST_SUITE_P(
    All, GridExportDialog,
    ::testing::Values(
        FormatCase{GridExportFormat::Spreadsheet, "Microsoft Excel files(*.xlsx)|*.xlsx", "*.xlsx",
                   "/home/me/Documents/tasks.xlsx"},
        FormatCase{GridExportFormat::Html, "HTML files(*.html)|*.html", "*.html", "/home/me/Documents/tasks.html"},
        FormatCase{GridExportFormat::Text, "Text files(*.txt)|*.txt", "*.txt", "/home/me/Documents/tasks.txt"},
        FormatCase{GridExportFormat::Xml, "XML files(*.xml)|*.xml", "*.xml", "/home/me/Documents/tasks.xml"}),
    [](const auto& info) { return std::string(GridExportExtension(info.param.format)); });

// Cancelling writes nothing, asks nothing and does not even take the grid.
TEST_P(GridExportDialog, AsksForTheFileWithTheFormatsFilterAndCancelDoesNothing) {
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    int snapshots = 0;
    // Counts its calls, so the test can prove that a cancelled export does not ask for the grid at
    // all.
    const GridSnapshotProvider provider = [&snapshots] {
        ++snapshots;
        return SampleGrid();
    };
    dialogs.CancelNext();
    EXPECT_FALSE(ExportGrid(GetParam().format, provider, dialogs, prompter, {}, "/home/me/Documents"));
    ASSERT_EQ(dialogs.requests.size(), 1U);
    const FileDialogRequest& request = dialogs.requests[0];
    EXPECT_EQ(request.title, QStringLiteral("Enter a filename for the export operation"));
    EXPECT_EQ(request.filter, QString::fromLatin1(GetParam().filter));
    EXPECT_EQ(request.defaultSuffix, QString::fromLatin1(GetParam().suffix));
    EXPECT_EQ(request.initialPath, QString::fromLatin1(GetParam().proposedPath));
    EXPECT_EQ(snapshots, 0);
    EXPECT_TRUE(prompter.Messages().empty());
}

class GridExportCommand : public ::testing::Test {
protected:
    bool Export(GridExportFormat format, const std::string& path) {
        // Queues the path before ExportGrid runs, because the file dialog is answered inside that
        // call. The yes or no to opening the file is left to each test.
        dialogs.AnswerNext(path);
        return ExportGrid(
            format, [] { return SampleGrid(); }, dialogs, prompter,
            [this](const std::string& opened) { openedFiles.push_back(opened); }, folder.Path().string());
    }

    TempDir folder;
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    std::vector<std::string> openedFiles;
};

TEST_F(GridExportCommand, AWrittenFileIsOfferedForOpening) {
    const std::string path = folder.File("grid.xlsx");
    prompter.SetNextAnswer(true);
    EXPECT_TRUE(Export(GridExportFormat::Spreadsheet, path));
    // An xlsx file is a ZIP archive, and those start with the letters "PK".
    EXPECT_TRUE(TempDir::ReadFile(path).starts_with("PK"));
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Confirmation);
    EXPECT_EQ(prompter.Messages()[0].text, "Operation is successfully accomplished.\rDo you want to open the file?");
    EXPECT_EQ(openedFiles, std::vector<std::string>{path});

    prompter.SetNextAnswer(false);
    EXPECT_TRUE(Export(GridExportFormat::Text, folder.File("grid.txt")));
    // Still the one file from the first export: answering no must not call the opener.
    EXPECT_EQ(openedFiles.size(), 1U);
}

TEST_F(GridExportCommand, AFailureIsShownWithItsReasonAndLeavesNoFile) {
    // The subfolder "missing" is never created, so the file cannot be opened for writing. The
    // final check, that the temporary folder is still empty, also shows that the export did not
    // create it.
    const std::string path = folder.File("missing") + "/grid.html";
    EXPECT_FALSE(Export(GridExportFormat::Html, path));
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Error);
    const std::string& text = prompter.Messages()[0].text;
    EXPECT_TRUE(text.starts_with("The view could not be exported.\r(")) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_TRUE(openedFiles.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A long grid is written by the background runner from a copy taken first; a short one is written at
// once. A failure on the worker reaches the user like any other.
TEST_F(GridExportCommand, ALongGridIsWrittenInTheBackgroundAndItsFailureIsShown) {
    GridSnapshot longGrid = SampleGrid();
    // Pads the sample up to the threshold itself, so a grid with exactly kRowsWrittenInBackground
    // rows must already go to the runner.
    while (longGrid.rows.size() < kRowsWrittenInBackground) {
        longGrid.rows.push_back(SampleGrid().rows.back());
    }
    std::vector<QString> labels;
    // Runs the work at once on the calling thread. The file is therefore complete when ExportGrid
    // returns, and the labels show whether the runner was used.
    const BackgroundRunner runner = [&labels](const QString& label, const std::function<void()>& work) {
        labels.push_back(label);
        work();
    };
    const auto exportTo = [&](const GridSnapshot& grid, const std::string& path) {
        dialogs.AnswerNext(path);
        // Declines the offer to open the file; the opener passed below is empty.
        prompter.SetNextAnswer(false);
        return ExportGrid(
            GridExportFormat::Text, [&grid] { return grid; }, dialogs, prompter, {}, folder.Path().string(), runner);
    };

    EXPECT_TRUE(exportTo(SampleGrid(), folder.File("short.txt")));
    EXPECT_TRUE(labels.empty());

    EXPECT_TRUE(exportTo(longGrid, folder.File("long.txt")));
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_TRUE(labels[0].contains(QStringLiteral("long.txt"))) << labels[0].toStdString();
    // Writes the same grid directly with the text writer, so the comparison shows that the
    // background route changes nothing in the output.
    WriteGridText(longGrid, folder.File("expected.txt"));
    EXPECT_EQ(TempDir::ReadFile(folder.File("long.txt")), TempDir::ReadFile(folder.File("expected.txt")));

    const std::string unwritable = folder.File("missing") + "/long.txt";
    EXPECT_FALSE(exportTo(longGrid, unwritable));
    // The two successful exports before this one left their own messages, so only the last message
    // belongs to the failure.
    ASSERT_FALSE(prompter.Messages().empty());
    EXPECT_EQ(prompter.Messages().back().kind, PromptKind::Error);
    EXPECT_NE(prompter.Messages().back().text.find(unwritable), std::string::npos);
}

// The file holds what its name says: a name with another export's extension gets that format.
TEST_F(GridExportCommand, TheExtensionChosenDecidesTheFormat) {
    // The upper-case extension must be recognized too: a spreadsheet was requested, but the name
    // makes it HTML. The ".data" name below belongs to no export, so there the requested XML
    // format stands.
    const std::string path = folder.File("grid.HTML");
    EXPECT_TRUE(Export(GridExportFormat::Spreadsheet, path));
    EXPECT_TRUE(TempDir::ReadFile(path).starts_with("<!DOCTYPE html>"));
    const std::string other = folder.File("grid.data");
    EXPECT_TRUE(Export(GridExportFormat::Xml, other));
    EXPECT_TRUE(TempDir::ReadFile(other).starts_with("<?xml"));
}

using BindOutputFn = void (*)(CommandSet&, GridOutputCommands&);

// One command in a CommandSet of the given kind. The flag is the state expected once a grid and an
// open database are both there; false means that this kind keeps the command disabled even then.
// The binder defaults to the grid one, so only category rows name theirs.
struct BindingCase {
    int kind;
    CommandId command;
    bool enabledWhenAvailable;
    BindOutputFn bind = BindGridOutputCommands;
};

class GridOutputBinding : public ::testing::TestWithParam<BindingCase> {};

// For kind 0 the grid's print commands are enabled, while its exports and the category commands
// stay disabled. The rows for kinds 1 and 2 expect their commands to be enabled.
INSTANTIATE_TEST_SUITE_P(
    All, GridOutputBinding,
    ::testing::Values(BindingCase{0, CommandId::Print, true}, BindingCase{0, CommandId::PrintPreview, true},
                      BindingCase{0, CommandId::ExportViewToExcel, false},
                      BindingCase{0, CommandId::ExportViewToXML, false},
                      BindingCase{1, CommandId::ExportViewToExcel, true},
                      BindingCase{1, CommandId::ExportViewToHTML, true},
                      BindingCase{2, CommandId::ExportViewToText, true}, BindingCase{2, CommandId::Print, true},
                      BindingCase{0, CommandId::CategoryPrint, false, BindCategoryOutputCommands},
                      BindingCase{0, CommandId::ExportCategoryToTxt, false, BindCategoryOutputCommands},
                      BindingCase{1, CommandId::CategoryPreview, true, BindCategoryOutputCommands},
                      BindingCase{1, CommandId::ExportCategoryToHTML, true, BindCategoryOutputCommands},
                      BindingCase{2, CommandId::ExportCategoryToExcel, true, BindCategoryOutputCommands}));

TEST_P(GridOutputBinding, EnabledOnlyWithAGridAndAnOpenDatabase) {
    const BindingCase& c = GetParam();
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    bool open = true;
    // Captures the flag by reference, so setting open to false later closes the database for the
    // same output object without binding again.
    GridOutputCommands output(dialogs, prompter, [&open] { return open; });
    CommandSet commands(c.kind);
    c.bind(commands, output);
    QAction* action = commands.Action(c.command);

    // Run again after each change below, before the action's state is read, so that the state
    // reflects the new conditions.
    commands.UpdateAll();
    EXPECT_FALSE(action->isEnabled()) << "no grid yet";
    action->trigger();
    // Triggering the disabled action must not get as far as the file dialog.
    EXPECT_TRUE(dialogs.requests.empty());

    output.SetSnapshotProvider([] { return SampleGrid(); });
    commands.UpdateAll();
    EXPECT_EQ(action->isEnabled(), c.enabledWhenAvailable);

    // The grid stays set, so the missing database alone has to disable the command.
    open = false;
    commands.UpdateAll();
    EXPECT_FALSE(action->isEnabled()) << "no database";
}

TEST(GridOutputCommands, AnExportCommandAsksForItsFile) {
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    GridOutputCommands output(dialogs, prompter, [] { return true; });
    output.SetSnapshotProvider([] { return SampleGrid(); });
    // Kind 1 is used because the view exports are disabled for kind 0, where triggering the action
    // would ask for nothing.
    CommandSet commands(1);
    BindGridOutputCommands(commands, output);
    commands.UpdateAll();
    commands.Action(CommandId::ExportViewToXML)->trigger();
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].defaultSuffix, QStringLiteral("*.xml"));
}

// The category tree's export proposes a name of its own.
TEST(GridOutputCommands, TheCategoryTreeExportProposesCategories) {
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    GridOutputCommands output(dialogs, prompter, [] { return true; });
    output.SetSnapshotProvider([] { return SampleGrid(); });
    output.SetExportFolder("/home/me/Documents");
    // Replaces the "tasks" seen in the dialog cases above. The folder, this name and the HTML
    // extension make up the proposed path.
    output.SetExportName("categories");
    CommandSet commands(1);
    BindCategoryOutputCommands(commands, output);
    commands.UpdateAll();
    commands.Action(CommandId::ExportCategoryToHTML)->trigger();
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].initialPath, QStringLiteral("/home/me/Documents/categories.html"));
}

} // namespace
} // namespace listora::test
