/*
 * Checks the default list of task columns and its visible flags. The list is compared row by row
 * with a table of field ids, captions and alignments. The flags are then set from a text with one
 * character per column, in list order, and read back as such a text. Resetting and out-of-range
 * indexes are covered as well.
 */
#include "core/message_field_list.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

using listora::ColumnAlignment;

struct Expected {
    int fieldId;
    const char* caption;
    ColumnAlignment alignment;
};

// The order is that of the list, which does not follow the field ids: index 3 holds field 1,
// "Name". Flag texts go by this index, not by the id.
const Expected kDefaultColumns[] = {
    {0, "ID", ColumnAlignment::Center},
    {5, "Done", ColumnAlignment::Center},
    {21, "State", ColumnAlignment::Center},
    {1, "Name", ColumnAlignment::Left},
    {3, "Priority", ColumnAlignment::Center},
    {24, "Estimated Time", ColumnAlignment::Center},
    {25, "Actual Time", ColumnAlignment::Center},
    {4, "Due Date&Time", ColumnAlignment::Center},
    {12, "Time Left", ColumnAlignment::Right},
    {13, "Status", ColumnAlignment::Center},
    {11, "Complete", ColumnAlignment::Right},
    {19, "Resource(s)", ColumnAlignment::Left},
    {20, "Resource Department(s)", ColumnAlignment::Left},
    {6, "Category", ColumnAlignment::Left},
    {14, "Hyperlink", ColumnAlignment::Left},
    {15, "Date Created", ColumnAlignment::Center},
    {16, "Date Opened", ColumnAlignment::Center},
    {17, "Date Completed", ColumnAlignment::Center},
    {18, "Date Last Modified", ColumnAlignment::Center},
    {2, "Note", ColumnAlignment::Left},
    {22, "Due Date", ColumnAlignment::Center},
    {23, "Days Left", ColumnAlignment::Right},
};

TEST(TaskColumnListTest, HoldsTheTwentyTwoFieldsInOrderAllVisible) {
    const TTaskColumnList list;
    // Must stop the test on a mismatch, since the loop would otherwise index past the end of the
    // table.
    ASSERT_EQ(list.Count(), 22);
    for (int i = 0; i < list.Count(); ++i) {
        const TTaskColumn* column = list.Item(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->FieldId(), kDefaultColumns[i].fieldId) << i;
        EXPECT_EQ(column->Caption(), kDefaultColumns[i].caption) << i;
        EXPECT_EQ(column->Alignment(), kDefaultColumns[i].alignment) << i;
        EXPECT_TRUE(column->Visible()) << i;
    }
    // Pins the numbers behind the names, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(ColumnAlignment::Left), 0);
    EXPECT_EQ(static_cast<int>(ColumnAlignment::Right), 1);
    EXPECT_EQ(static_cast<int>(ColumnAlignment::Center), 2);
}

TEST(TaskColumnListTest, AnIndexOutOfRangeGivesNothing) {
    TTaskColumnList list;
    // Valid indexes run from 0 to 21. Outside them the list returns null, so a caller with an
    // unchecked index has to test the result.
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(22), nullptr);
    EXPECT_EQ(list.Item(1000), nullptr);
    EXPECT_NE(list.Item(21), nullptr);
}

TEST(TaskColumnListTest, VisibleFlagsApplyCharacterByCharacter) {
    struct Case {
        const char* flags;
        const char* expected;
    };
    const Case cases[] = {
        {"101", "1011111111111111111111"},
        {"", "1111111111111111111111"},
        {"0000000000000000000000", "0000000000000000000000"},
        {"00000000000000000000000000", "0000000000000000000000"}, // the excess is ignored
        {"1111111111111111111110111", "1111111111111111111110"},
        {"x1Y", "0101111111111111111111"}, // only "1" means visible
    };
    for (const Case& c : cases) {
        // A new list for each case, because a short text leaves the later columns alone and one
        // case would leak into the next.
        TTaskColumnList list;
        list.SetVisibleFlags(c.flags);
        EXPECT_EQ(list.VisibleFlagsText(), c.expected) << c.flags;
        EXPECT_EQ(list.Count(), 22);
    }
}

TEST(TaskColumnListTest, FlagsLeaveLaterEntriesAsTheyWere) {
    TTaskColumnList list;
    // Hides entries 0 to 9. The second text then shows 0 and 1 again, so 2 to 9 stay hidden and 10
    // to 21 were not touched by either.
    list.SetVisibleFlags("0000000000");
    list.SetVisibleFlags("11");
    EXPECT_EQ(list.VisibleFlagsText(), "1100000000111111111111");
    EXPECT_FALSE(list.Item(2)->Visible());
    EXPECT_TRUE(list.Item(1)->Visible());
}

TEST(TaskColumnListTest, ResetMakesEveryEntryVisibleAgain) {
    TTaskColumnList list;
    // Hides entries 0 and 2 through the text; the next line hides the last entry directly. Reset
    // has to undo both ways.
    list.SetVisibleFlags("0101");
    list.Item(21)->SetVisible(false);
    list.Reset();
    EXPECT_EQ(list.VisibleFlagsText(), std::string(22, '1'));
    EXPECT_EQ(list.Item(3)->Caption(), "Name");
}

} // namespace
} // namespace listora::test
