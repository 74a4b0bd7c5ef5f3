/*
 * Checks copying tasks to the clipboard and pasting them back, with a fake clipboard handed to the
 * kernel. CopyTasks stores a block under the task format and, when given one, a text beside it.
 * PasteTasks reads only the block and PasteNewTasks only the text, so neither takes the other's
 * data. Both need a target category and leave the database as it was when they find nothing they
 * can use.
 */
#include "exchange/task_clipboard_commands.h"

#include "core/ports/clipboard_port.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/fake_clipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace listora::test {
namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // The category and the tasks can be looked up only once the file is open and loaded. The
    // sample holds two tasks, the base of the counts below.
    void SetUp() override {
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        h.kernel.SetClipboard(&clipboard);
        home = h.kernel.Categories().FindById(sample::kHomeId);
        ASSERT_NE(home, nullptr);
        report = h.kernel.Tasks().GetTask(0);
        milk = h.kernel.Tasks().GetTask(1);
        ASSERT_EQ(report->GetName(), "Write report");
    }

    // Goes through the tasks in index order, so a comparison with a list of names checks the order
    // of insertion as well.
    std::vector<std::string> NamesIn(const ITMCategory* category) const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < h.kernel.Tasks().GetCount(); ++i) {
            if (h.kernel.Tasks().GetTask(i)->GetCategory() == category)
                names.push_back(h.kernel.Tasks().GetTask(i)->GetName());
        }
        return names;
    }

    FacadeHarness h;
    FakeClipboard clipboard;
    ITMCategory* home = nullptr;
    ITMTask* report = nullptr;
    ITMTask* milk = nullptr;
};

TEST_F(ClipboardTest, CopiedTasksPasteIntoAnotherCategoryAsNewTasks) {
    CopyTasks(h.kernel, {report, milk});
    EXPECT_TRUE(clipboard.HasFormat(kTaskClipboardFormat));
    EXPECT_FALSE(clipboard.HasText());

    // Moves the clock on, so that the dates checked below can only come from the paste and not
    // from the moment of copying.
    h.clock.Advance(2.0);
    const std::vector<ITMTask*> pasted = PasteTasks(h.kernel, home, h.prompter);

    EXPECT_TRUE(h.prompter.Messages().empty());
    ASSERT_EQ(pasted.size(), 2u);
    const std::pair<ITMTask*, ITMTask*> pairs[] = {{pasted[0], report}, {pasted[1], milk}};
    for (const auto& [copy, original] : pairs) {
        EXPECT_NE(copy->GetId(), original->GetId());
        EXPECT_EQ(copy->GetCategory(), home);
        EXPECT_EQ(copy->GetName(), original->GetName());
        EXPECT_EQ(copy->GetPriority(), original->GetPriority());
        EXPECT_EQ(copy->GetDueDate(), original->GetDueDate());
        EXPECT_EQ(copy->GetDone(), original->GetDone());
        EXPECT_EQ(copy->GetNote(), original->GetNote());
        EXPECT_EQ(copy->GetDateCreated(), h.clock.Now());
        EXPECT_EQ(copy->GetDateOpened(), h.clock.Now());
        EXPECT_EQ(copy->GetDateModified(), h.clock.Now());
        // The completion date takes the moment of the paste like the other three, whatever the
        // original held.
        EXPECT_EQ(copy->GetDateCompleted(), h.clock.Now());
    }
    EXPECT_NE(report->GetCategory(), home);

    // A paste does not use up the clipboard: two tasks in the sample and two from each paste make
    // 6.
    EXPECT_EQ(PasteTasks(h.kernel, home, h.prompter).size(), 2u);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 6);
}

// Neither call may write, not even an empty block, as that would wipe out what the user had copied
// before.
TEST_F(ClipboardTest, EmptySelectionOrClosedDatabaseLeavesTheClipboardAlone) {
    clipboard.SetText("keep me");
    CopyTasks(h.kernel, {});
    EXPECT_EQ(clipboard.GetText(), "keep me");

    h.kernel.CloseFile();
    CopyTasks(h.kernel, {report});
    EXPECT_EQ(clipboard.GetText(), "keep me");
}

TEST_F(ClipboardTest, WithoutCategoryBothPastesAskForOne) {
    CopyTasks(h.kernel, {report});
    EXPECT_TRUE(PasteTasks(h.kernel, nullptr, h.prompter).empty());
    clipboard.SetText("new task");
    PasteNewTasks(h.kernel, clipboard, nullptr, h.prompter);

    ASSERT_EQ(h.prompter.Messages().size(), 2u);
    for (const auto& message : h.prompter.Messages()) {
        EXPECT_EQ(message.kind, PromptKind::Information);
        EXPECT_EQ(message.text, "In the beginning you necessary to choose category for insertion.");
    }
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 2);
}

TEST_F(ClipboardTest, PlainTextLinesBecomeNewTasksOfTheCategory) {
    clipboard.SetText("first\r\n\r\n  indented \n   \rlast\r\n");
    PasteNewTasks(h.kernel, clipboard, home, h.prompter);

    EXPECT_TRUE(h.prompter.Messages().empty());
    // The text splits into "first", "", "  indented ", "   " and "last". Lines that are empty or
    // only spaces are dropped, the others keep their spaces, and CR LF, LF and CR each end a line.
    // Three new tasks and the two of the sample make 5.
    EXPECT_EQ(NamesIn(home), (std::vector<std::string>{"first", "  indented ", "last"}));
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 5);
}

TEST_F(ClipboardTest, ForeignClipboardContentsAreRefused) {
    // Text is no task block, and a task block is no text.
    clipboard.SetText("Write report");
    EXPECT_TRUE(PasteTasks(h.kernel, home, h.prompter).empty());
    CopyTasks(h.kernel, {report});
    // CopyTasks replaced the whole contents, so the text set above is gone and there are no lines
    // to paste.
    PasteNewTasks(h.kernel, clipboard, home, h.prompter);
    EXPECT_TRUE(NamesIn(home).empty());

    // A block from a program whose format this one cannot read, and one cut short.
    const std::string block = clipboard.GetData(kTaskClipboardFormat);
    std::string future = block;
    future[0] = 99;
    // A changed first byte, half a block and a single byte must each give no tasks and no message,
    // and must not leave a partly read task behind.
    for (const std::string& bytes : {future, block.substr(0, block.size() / 2), std::string("\x15")}) {
        clipboard.SetData(kTaskClipboardFormat, bytes);
        EXPECT_TRUE(PasteTasks(h.kernel, home, h.prompter).empty());
    }
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 2);
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST(ClipboardMimeType, DerivedFromTheFormatName) {
    EXPECT_EQ(ClipboardMimeType(kTaskClipboardFormat), "application/x-orvane-to-do-line-data");
    // Letters become lower case, and the slash, the space and the underscore become hyphens, while
    // the dot stays.
    EXPECT_EQ(ClipboardMimeType("A/B c_1.x"), "application/x-a-b-c-1.x");
}

TEST(TaskLinesText, OneLinePerTaskWithItsFieldsBetweenTabs) {
    // Each tab, CR or LF inside a field becomes one space, so CR LF gives two: "c\r\nd" is written
    // "c  d". A lone byte E9 is not valid UTF-8 and is converted to C3 A9, while valid UTF-8
    // passes unchanged. The literals break off after \x9F because a hex escape would take the
    // following e as another digit.
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> tasks;
        std::string text;
    } cases[] = {
        {"no tasks", {}, ""},
        {"fields in order",
         {{"Write report", "High", ""}, {"Buy milk", "", "100 %"}},
         "Write report\tHigh\t\nBuy milk\t\t100 %\n"},
        {"tabs and line ends inside a field", {{"a\tb", "c\r\nd", "e\nf\rg"}}, "a b\tc  d\te f g\n"},
        {"characters beyond ASCII",
         {{"Gr\xC3\xBC\xC3\x9F"
           "e",
           "caf\xE9"}},
         "Gr\xC3\xBC\xC3\x9F"
         "e\tcaf\xC3\xA9\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskLinesText(c.tasks), c.text) << c.what;
    }
}

// Copied tasks go with their text; Paste Tasks takes the tasks, Paste New Task(s) the text.
TEST_F(ClipboardTest, CopiedTasksCarryTheirTextForOtherPrograms) {
    const std::string text = TaskLinesText({{"Write report", "High"}, {"Buy milk", "Normal"}});
    CopyTasks(h.kernel, {report, milk}, text);
    EXPECT_TRUE(h.kernel.CanPasteTasks());
    EXPECT_EQ(clipboard.GetText(), text);

    const std::vector<ITMTask*> pasted = PasteTasks(h.kernel, home, h.prompter);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->GetName(), "Write report");
    EXPECT_EQ(pasted[1]->GetName(), "Buy milk");

    // The text alone, as a mail program leaves it: no tasks to paste, but new tasks from its lines.
    clipboard.SetData(kPlainTextClipboardFormat, text);
    // Setting the plain text dropped the task block that CopyTasks had stored.
    EXPECT_FALSE(h.kernel.CanPasteTasks());
    PasteNewTasks(h.kernel, clipboard, home, h.prompter);
    // The first two come from the block, the last two from the text, where the whole line becomes
    // the name, tab included: the columns are not read back into fields.
    EXPECT_EQ(NamesIn(home),
              (std::vector<std::string>{"Write report", "Buy milk", "Write report\tHigh", "Buy milk\tNormal"}));
    EXPECT_TRUE(h.prompter.Messages().empty());
}

} // namespace
} // namespace listora::test
