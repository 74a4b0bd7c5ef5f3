/*
 * Tests copying and pasting tasks and text through the desktop clipboard, looking at it from both
 * ends: QtClipboardPort and the kernel's copy and paste commands on one side, the raw QClipboard
 * on the other. The fixture loads a sample database and gives its port to the kernel, so a block
 * written by CopyTasks can be read back through the port, or taken off and offered again as
 * foreign data. The clipboard is shared by the whole process, so each test starts by clearing it.
 * The tests then compare task counts, names, dates and prompter messages with the state before the
 * paste.
 */
#include "ui/platform/qt_clipboard_port.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/task_clipboard_commands.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/control/task_view_ports.h"
#include "ui/shell/find_and_paste.h"
#include "ui/models/model_signals.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// Spelled out instead of being asked of the port, so that a changed name in the port fails the
// test; a second running program finds the block only under this exact string.
const QString kTaskMimeType = QStringLiteral("application/x-orvane-to-do-line-data");

// Puts bytes on the clipboard under a MIME type, as another program would.
void OfferFromElsewhere(const QString& mimeType, const std::string& bytes) {
    // The clipboard takes ownership of the QMimeData in setMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(mimeType, QByteArray::fromStdString(bytes));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Plays the tree's focused category; the null default stands for a tree in which nothing is
// focused.
class FixedCategory final : public CategorySelection {
public:
    ITMCategory* category = nullptr;
    ITMCategory* FocusedCategory() const override { return category; }
};

class QtClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        // The kernel gets the same port that the tests call directly, so both see one clipboard.
        h.kernel.SetClipboard(&port);
        home = h.kernel.GetCategoryManager()->FindById(sample::kHomeId);
        ASSERT_NE(home, nullptr);
    }

    ITMTaskManager& Tasks() const { return *h.kernel.GetTaskManager(); }

    // Lists names in task manager order, so an expected list checks the order of the tasks as well
    // as their names.
    std::vector<std::string> NamesIn(const ITMCategory* category) const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < Tasks().GetCount(); ++i) {
            if (Tasks().GetTask(i)->GetCategory() == category) {
                names.push_back(Tasks().GetTask(i)->GetName());
            }
        }
        return names;
    }

    FacadeHarness h;
    QtClipboardPort port;
    ITMCategory* home = nullptr;
};

TEST_F(QtClipboardTest, ThePrivateFormatTravelsUnderItsMimeTypeWithEveryByte) {
    EXPECT_EQ(port.MimeType(kTaskClipboardFormat), kTaskMimeType);
    EXPECT_EQ(port.MimeType(kPlainTextClipboardFormat), QStringLiteral("text/plain"));
    // The explicit length of 8 keeps the zero bytes; built from the literal alone, the string
    // would end after \x15.
    const std::string bytes("\x15\0\0\0\xFF\r\n\0", 8);
    port.SetData(kTaskClipboardFormat, bytes);

    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    // Comparing the whole list shows that the private format is offered alone, with no text beside
    // it, which is why HasText is false below.
    EXPECT_EQ(held->formats(), QStringList{kTaskMimeType});
    EXPECT_EQ(held->data(kTaskMimeType).toStdString(), bytes);
    EXPECT_TRUE(port.HasFormat(kTaskClipboardFormat));
    EXPECT_EQ(port.GetData(kTaskClipboardFormat), bytes);
    EXPECT_FALSE(port.HasText());

    // What another program offers under the same type is read the same way; text replaces it.
    OfferFromElsewhere(kTaskMimeType, "abc");
    EXPECT_EQ(port.GetData(kTaskClipboardFormat), "abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    // Setting text replaces the entire clipboard content, so the private format is gone, and
    // reading a format that is not there gives an empty string.
    EXPECT_FALSE(port.HasFormat(kTaskClipboardFormat));
    EXPECT_EQ(port.GetData(kTaskClipboardFormat), "");
}

TEST_F(QtClipboardTest, CopiedTasksPasteIntoAnotherCategoryAsNewTasks) {
    // Adds a name with a non-ASCII byte and a note of two lines, so the copy has to carry more
    // than plain single-line text.
    ITMTask* third = AddNamedTask(Tasks(), "Call \xE9lise", Tasks().GetTask(0)->GetCategory());
    third->SetNote({"line one", "line two"});
    Tasks().NotifyTaskAdded(third);
    const std::vector<ITMTask*> originals{Tasks().GetTask(0), Tasks().GetTask(1), third};
    CopyTasks(h.kernel, originals);
    ASSERT_TRUE(h.kernel.CanPasteTasks());
    // The block as a second running program receives it.
    OfferFromElsewhere(kTaskMimeType, QGuiApplication::clipboard()->mimeData()->data(kTaskMimeType).toStdString());

    // Moves the present away from the time of copying; otherwise dates taken over from the
    // originals could pass for dates set by the paste.
    h.clock.Advance(3.0);
    const std::vector<ITMTask*> pasted = PasteTasks(h.kernel, home, h.prompter);
    ASSERT_EQ(pasted.size(), 3u);
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const ITMTask& copy = *pasted[i];
        const ITMTask& original = *originals[i];
        EXPECT_NE(copy.GetId(), original.GetId());
        EXPECT_EQ(copy.GetCategory(), home);
        EXPECT_EQ(copy.GetName(), original.GetName());
        EXPECT_EQ(copy.GetNoteText(), original.GetNoteText());
        EXPECT_EQ(copy.GetPriority(), original.GetPriority());
        EXPECT_EQ(copy.GetDueDate(), original.GetDueDate());
        EXPECT_EQ(copy.GetStatus(), original.GetStatus());
        // A pasted task starts its life at the paste: these four dates are the current time, while
        // the due date above is carried over.
        for (const DateTime date :
             {copy.GetDateCreated(), copy.GetDateOpened(), copy.GetDateModified(), copy.GetDateCompleted()}) {
            EXPECT_EQ(date, h.clock.Now());
        }
    }
    // Two sample tasks, the one added here and three copies make 6.
    EXPECT_EQ(Tasks().GetCount(), 6);
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(QtClipboardTest, DamagedOrForeignBlocksUnderOurTypeAreRefusedAndChangeNothing) {
    CopyTasks(h.kernel, {Tasks().GetTask(0), Tasks().GetTask(1)});
    const std::string good = port.GetData(kTaskClipboardFormat);
    // Makes sure that the cuts at 5 and 30 bytes below really shorten the block.
    ASSERT_GT(good.size(), 40u);
    std::string scrambled = good;
    // Leaves the first nine bytes alone and changes every third byte from there on. XOR with a
    // nonzero value alters each byte it touches, so the damage is certain.
    for (std::size_t i = 9; i < scrambled.size(); i += 3) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    }
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"header only", good.substr(0, 5)},
        {"cut in the first task", good.substr(0, 30)},
        {"cut in the last task", good.substr(0, good.size() - 7)},
        {"scrambled records", scrambled},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
        {"text", "Buy milk\n"},
    };
    const std::string before = SummarizeModel(h.kernel);
    for (const auto& c : cases) {
        OfferFromElsewhere(kTaskMimeType, c.bytes);
        // The check goes by the format on offer and not by its content, so it is true even for an
        // empty block; refusing the data is left to PasteTasks.
        ASSERT_TRUE(h.kernel.CanPasteTasks()) << c.what;
        EXPECT_TRUE(PasteTasks(h.kernel, home, h.prompter).empty()) << c.what;
        // A refused paste must also leave the kernel idle, with the model summary equal to the one
        // taken before the loop.
        EXPECT_TRUE(h.kernel.IsIdle()) << c.what;
        EXPECT_EQ(SummarizeModel(h.kernel), before) << c.what;
    }
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(QtClipboardTest, TextTravelsAsUnicode) {
    // A Windows-1252 byte goes out as the character the task list shows.
    port.SetText("caf\xE9 \xC3\xBC");
    // The lone E9 is no valid UTF-8 and is read as Windows-1252, while the pair C3 BC is read as
    // UTF-8, so one string may mix both.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("caf\u00e9 \u00fc"));
    EXPECT_TRUE(port.HasText());
    // GetText returns UTF-8, so the bytes can differ from those set: E9 comes back as C3 A9.
    EXPECT_EQ(port.GetText(), "caf\xC3\xA9 \xC3\xBC");

    QGuiApplication::clipboard()->setText(QStringLiteral("na\u00efve"));
    EXPECT_EQ(port.GetText(), "na\xC3\xAFve");
    EXPECT_FALSE(port.HasFormat(kTaskClipboardFormat));
}

TEST_F(QtClipboardTest, PasteNewTasksMakesOneTaskPerLineInTheFocusedCategory) {
    ModelSignals modelSignals(h.kernel);
    FindAndPasteCommands commands(modelSignals, port, h.prompter, h.folder.Path() / "TFrmFind.dsk");
    FixedCategory tree;
    // Mixes CRLF, LF and a lone CR as line ends. The empty line and the one of three spaces make
    // no task, while the spaces and the tab around real text stay in the name, which leaves three
    // tasks.
    QGuiApplication::clipboard()->setText(QStringLiteral("first\r\n\r\n  indented \n   \r\tlast\u00e9\r\n"));

    // No tree yet, or a tree with nothing focused: the user is asked to choose a category.
    commands.PasteNewTasks();
    commands.SetCategorySelection(&tree);
    commands.PasteNewTasks();
    ASSERT_EQ(h.prompter.Messages().size(), 2u);
    for (const auto& message : h.prompter.Messages()) {
        EXPECT_EQ(message.kind, PromptKind::Information);
        EXPECT_EQ(message.text, "In the beginning you necessary to choose category for insertion.");
    }
    EXPECT_EQ(Tasks().GetCount(), 2);

    // The commands ask the selection at each paste, so changing the category here is enough
    // without setting the selection again.
    tree.category = home;
    commands.PasteNewTasks();
    EXPECT_EQ(NamesIn(home), (std::vector<std::string>{"first", "  indented ", "\tlast\xC3\xA9"}));
    EXPECT_EQ(h.prompter.Messages().size(), 2u);

    // Without text on the clipboard nothing is pasted.
    CopyTasks(h.kernel, {Tasks().GetTask(0)});
    // CopyTasks without a text argument offers the task format only, so the count stays at 2 + 3 =
    // 5.
    commands.PasteNewTasks();
    EXPECT_EQ(Tasks().GetCount(), 5);
}

// Tasks and their text go on the clipboard together: other programs take the text, ours the tasks.
TEST_F(QtClipboardTest, CopiedTasksOfferTheirTextToOtherPrograms) {
    CopyTasks(h.kernel, {Tasks().GetTask(0), Tasks().GetTask(1)}, "Write report\tHigh\ncaf\xE9\tLow\n");

    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->hasFormat(kTaskMimeType));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Write report\tHigh\ncaf\u00e9\tLow\n"));
    ASSERT_TRUE(h.kernel.CanPasteTasks());
    // With both formats on offer the paste takes the task block: the names match the sample tasks
    // and not the lines of the text.
    const std::vector<ITMTask*> pasted = PasteTasks(h.kernel, home, h.prompter);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->GetName(), Tasks().GetTask(0)->GetName());
    EXPECT_EQ(pasted[1]->GetName(), Tasks().GetTask(1)->GetName());
    EXPECT_EQ(Tasks().GetCount(), 4);
}

} // namespace
} // namespace listora::test
