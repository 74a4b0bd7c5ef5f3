/*
 * Copies tasks to a fake clipboard and pastes them back through the kernel. The payload is built
 * like a small database: format number, kind byte, task count, then the tasks. The tests change
 * those bytes between copy and paste to see what is accepted, and compare the task count before
 * and after, because a refused paste must add nothing.
 */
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

class FacadeClipboard : public ::testing::Test {
protected:
    // The clipboard has to be attached before a test copies or pastes. A fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
        ASSERT_TRUE(h.kernel.Load(false));
        h.kernel.SetClipboard(&clipboard);
        home = h.kernel.Categories().FindById(sample::kHomeId);
    }

    FacadeHarness h;
    FakeClipboard clipboard;
    ITMCategory* home = nullptr;
};

TEST_F(FacadeClipboard, CopiedTasksPasteAsNewTasksOfTheCategory) {
    EXPECT_FALSE(h.kernel.CanPasteTasks());
    ITMTask* report = h.kernel.Tasks().GetTask(0);
    ITMTask* milk = h.kernel.Tasks().GetTask(1);
    // The order is the reverse of the model's, which shows that pasting follows the order of
    // copying.
    h.kernel.CopyTasksToClipboard({milk, report});
    ASSERT_TRUE(h.kernel.CanPasteTasks());
    const std::string payload = clipboard.GetData(kTaskClipboardFormat);
    // The bytes are 21 with its lowest byte first, the kind 0, and the first byte of the count, 2.
    // The explicit length is needed because the text contains zeros.
    EXPECT_EQ(payload.substr(0, 6), std::string("\x15\0\0\0\0\x02", 6));

    h.clock.Advance(1.0);
    // Starts with a task in it to show that pasting replaces the list's contents: two entries are
    // expected afterwards, not three.
    std::vector<ITMTask*> pasted{milk};
    // Some systems hand back a block rounded up: the reader stops after the records.
    clipboard.formats.begin()->second += std::string(11, '\0');
    h.kernel.PasteTasksFromClipboard(home, pasted);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 4);
    const std::pair<ITMTask*, ITMTask*> pairs[] = {{pasted[0], milk}, {pasted[1], report}};
    for (const auto& [copy, original] : pairs) {
        EXPECT_NE(copy->GetId(), original->GetId());
        EXPECT_EQ(copy->GetName(), original->GetName());
        EXPECT_EQ(copy->GetNote(), original->GetNote());
        EXPECT_EQ(copy->GetComplete(), original->GetComplete());
        EXPECT_EQ(copy->GetCategory(), home);
        EXPECT_EQ(copy->GetDateCreated(), h.clock.Now());
        // The completion date is the time of pasting too, even for the report, which is only 40
        // percent complete.
        EXPECT_EQ(copy->GetDateCompleted(), h.clock.Now());
    }

    // Pasting does not use up the clipboard, so a second paste adds two more tasks, from 4 to 6.
    std::vector<ITMTask*> again;
    h.kernel.PasteTasksFromClipboard(home, again);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 6);
}

TEST_F(FacadeClipboard, NoCategoryPastesNothing) {
    h.kernel.CopyTasksToClipboard({h.kernel.Tasks().GetTask(0)});
    std::vector<ITMTask*> pasted;
    h.kernel.PasteTasksFromClipboard(nullptr, pasted);
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 2);
}

TEST_F(FacadeClipboard, ForeignOrDamagedPayloadPastesNothing) {
    h.kernel.CopyTasksToClipboard({h.kernel.Tasks().GetTask(0), h.kernel.Tasks().GetTask(1)});
    const std::string good = clipboard.GetData(kTaskClipboardFormat);
    // The cut payload still holds its first task whole, yet not even that one may stay. In the
    // plain text, "Buy " read as a number gives format 544,830,786.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"legacy format", FieldWriter().Int32(5).Byte(0).Int32(0).Take()},
        {"future format", FieldWriter().Int32(22).Byte(0).Int32(0).Take()},
        {"cut in the second task", good.substr(0, good.size() - 30)},
        {"billions of tasks", FieldWriter().Int32(21).Byte(0).Int32(2'000'000'000).Take()},
        {"text", "Buy milk\r\nWrite report\r\n"},
    };
    for (const auto& c : cases) {
        clipboard.SetData(kTaskClipboardFormat, c.bytes);
        std::vector<ITMTask*> pasted;
        h.kernel.PasteTasksFromClipboard(home, pasted);
        EXPECT_TRUE(pasted.empty()) << c.what;
        EXPECT_EQ(h.kernel.Tasks().GetCount(), 2) << c.what;
        // The same kernel serves the next case, so a refused paste must also end whatever work it
        // had begun.
        EXPECT_TRUE(h.kernel.IsIdle()) << c.what;
    }
}

TEST_F(FacadeClipboard, PayloadOfAnotherKindIsPasted) {
    h.kernel.CopyTasksToClipboard({h.kernel.Tasks().GetTask(0)});
    std::string payload = clipboard.GetData(kTaskClipboardFormat);
    // The kind byte follows the four bytes of the format. A database file of kind 2 is refused by
    // this kernel, but the clipboard accepts it.
    payload[4] = '\x02';
    clipboard.SetData(kTaskClipboardFormat, payload);
    std::vector<ITMTask*> pasted;
    h.kernel.PasteTasksFromClipboard(home, pasted);
    EXPECT_EQ(pasted.size(), 1u);
}

} // namespace
} // namespace listora::test
