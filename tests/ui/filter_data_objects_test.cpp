/*
 * Checks the text that a date filter and a tickable list filter give for their settings. The
 * table-driven tests build a fresh object for each case, fill its public fields and compare Text()
 * with the expected string, so no case inherits state from the one before. The other tests pin
 * starting values, the list without entries and what survives when a list is rebuilt.
 */
#include "ui/models/filter_data_objects.h"

#include "core/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

struct DateCase {
    std::uint8_t mode;
    std::uint8_t period;
    std::uint8_t op;
    bool showEmpty;
    std::string text;
};

TEST(DateFilterDataObject, TextFollowsTheModeAndShowEmpty) {
    const DateTime march9 = EncodeDate(2024, 3, 9);
    const DateTime march10 = EncodeDate(2024, 3, 10);
    const std::vector<DateCase> cases = {
        {0, 6, 0, false, ""},
        // The mode decides: "none" shows nothing even with show-empty set.
        {0, 6, 0, true, ""},
        {1, 6, 0, false, "This Week"},
        {1, 6, 0, true, "This Week+Empty date"},
        {1, 11, 0, false, "Next Year"},
        {2, 0, 2, false, "less 3/10/2024"},
        {2, 0, 5, true, "greater or equal 3/10/2024+Empty date"},
        {3, 0, 0, false, "3/9/2024 - 3/10/2024"},
    };
    for (const DateCase& c : cases) {
        // SingleDate and RangeTo are not assigned below, so they keep the constructor's March 10.
        // That is the date in "less 3/10/2024" and the end of "3/9/2024 - 3/10/2024".
        TTMDateFilterDataObject object(march10);
        object.Mode = c.mode;
        object.Period = c.period;
        object.Operator = c.op;
        object.RangeFrom = march9;
        object.ShowEmpty = c.showEmpty;
        EXPECT_EQ(object.Text(LocaleFormats{}), c.text) << "mode " << int(c.mode) << " period " << int(c.period);
    }
}

TEST(DateFilterDataObject, StartsOnTodayWithNoCondition) {
    const TTMDateFilterDataObject object(EncodeDate(2024, 3, 10));
    EXPECT_EQ(object.Mode, 0);
    EXPECT_EQ(object.Period, 1);
    EXPECT_EQ(object.SingleDate, EncodeDate(2024, 3, 10));
    EXPECT_EQ(object.RangeFrom, object.RangeTo);
    EXPECT_TRUE(object.ShowEmptyOffered);
}

struct ListCase {
    // Needs one flag per caption, three here, because the test indexes it by caption without a
    // bounds check.
    std::vector<bool> checked;
    std::uint8_t emptyChoice;
    std::string text;
};

TEST(ArrayFilterDataObject, TextJoinsTheTickedCaptions) {
    const std::vector<std::string> captions = {"Created", "Open", "Waiting"};
    const std::vector<ListCase> cases = {
        {{false, false, false}, 0, ""},
        {{true, false, true}, 0, "Created,Waiting"},
        {{true, true, true}, 0, "All"},
        {{true, true, true}, 1, "All + Doesn't show empty"},
        {{false, true, false}, 1, "Open + Doesn't show empty"},
        {{false, false, false}, 1, "Doesn't show empty"},
    };
    for (const ListCase& c : cases) {
        TTMArrayFilterDataObject object;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            object.Entries.push_back({std::to_string(i), captions[i], static_cast<int>(i), c.checked[i]});
        }
        object.EmptyChoice = c.emptyChoice;
        EXPECT_EQ(object.Text(), c.text);
        // An empty choice of 1 counts as a condition by itself: the last case has no ticks, yet
        // must hold something.
        EXPECT_EQ(object.HoldsSomething(), c.text != "");
    }
}

TEST(ArrayFilterDataObject, AListWithoutEntriesReadsEmptyNotAll) {
    // With no entries, "every entry is ticked" is trivially true, so "All" must also require at
    // least one entry.
    TTMArrayFilterDataObject object;
    EXPECT_EQ(object.Text(), "");
}

TEST(ArrayFilterDataObject, RebuildingKeepsTheTicksOfKeysStillThere) {
    TTMArrayFilterDataObject object;
    object.Entries = {{"{A}", "Ann", -1, true}, {"{B}", "Bob", -1, false}, {"{C}", "Cy", -1, true}};
    // The old tick wins over the incoming flag: {C} arrives unticked but stays ticked, {B} arrives
    // ticked but stays unticked. Order and captions come from the new list, so {C} is now first
    // and reads "Cyrus". {A} disappears with its tick, and {D} has no old tick to take over.
    object.Rebuild({{"{C}", "Cyrus", -1, false}, {"{B}", "Bob", -1, true}, {"{D}", "Dee", -1, false}});
    ASSERT_EQ(object.Entries.size(), 3u);
    EXPECT_TRUE(object.Entries[0].Checked);
    EXPECT_FALSE(object.Entries[1].Checked);
    EXPECT_FALSE(object.Entries[2].Checked);
    EXPECT_EQ(object.Text(), "Cyrus");
}

} // namespace
} // namespace listora::test
