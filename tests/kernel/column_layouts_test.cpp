/*
 * Pins down the stored column layouts: the in-memory list, the rules for each view's current
 * layout, and the byte block in which they are saved. Small helpers build expected bytes field by
 * field, Written and Read pass a list through an archive over a memory stream, and ValuesOf turns
 * a list into plain values for comparison. Reading is tested both on bytes that Written produced
 * and on blocks put together by hand, including ones with impossible counts or a missing end. A
 * block carries no format number, so a reader must be told the version first.
 */
#include "kernel/column_layouts.h"

#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "support/truncations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {
namespace {

using listora::ArchiveError;
using listora::ArchiveMode;
using listora::MemoryStream;
using namespace std::string_literals;

// Default version for Read, and the upper end of the loop over formats.
constexpr std::int32_t kCurrentFormat = 21;

// Least significant byte first, whatever the host's byte order. The cast to unsigned makes the
// shift well defined for negative values, and the shift binds tighter than the mask: 0x01020304
// gives 04 03 02 01, and -1 gives four FF bytes.
std::string Int32Bytes(std::int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i) & 0xFF);
    }
    return bytes;
}

// A byte count and then the raw characters with no terminator, so an empty text is four zero
// bytes.
std::string StringBytes(const std::string& text) {
    return Int32Bytes(static_cast<std::int32_t>(text.size())) + text;
}

// The bytes are taken while the archive still exists, so the whole block must have reached the
// stream by the time SaveToArchive returns.
std::string Written(const TSTColumnListList& layouts) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    layouts.SaveToArchive(archive);
    return stream.TakeBytes();
}

// Reads the bytes as a block of the given format; returns how many bytes the reader took.
std::uint64_t Read(TSTColumnListList& layouts, const std::string& bytes, std::int32_t version = kCurrentFormat) {
    MemoryStream stream(bytes);
    TTMArch archive(stream, ArchiveMode::Read);
    // Must come before loading, because the version decides whether a block is expected at all.
    archive.SetVersion(version);
    layouts.LoadFromArchive(archive);
    return stream.Position();
}

// The layout creates and owns the column; the reference is used only within this call, so adding
// more columns later cannot disturb it.
void AddColumn(TSTColumnList& layout, const std::string& name, bool visible, std::int32_t width,
               std::int32_t groupIndex) {
    TSTColumn& column = layout.AddColumn();
    column.SetName(name);
    column.SetVisible(visible);
    column.SetWidth(width);
    column.SetGroupIndex(groupIndex);
}

// Two task layouts (the second current) and one resource layout (current), with columns and sorting.
void FillSample(TSTColumnListList& layouts) {
    TSTColumnList* tasks = layouts.AddLayout("Default Task View Layout");
    AddColumn(*tasks, "colName", true, 200, -1);
    AddColumn(*tasks, "colDueDate", false, 80, 0);
    // Position 1 is set before position 0 on purpose: the lines must come back as "1=2", "0=1", in
    // the order they were made and not sorted.
    tasks->SetSortOrder(1, TSTColumnList::kSortDescending);
    tasks->SetSortOrder(0, TSTColumnList::kSortAscending);

    // The accented letters are single bytes that are not valid UTF-8, so the name is 11 bytes long
    // and must survive a round trip unconverted. Each hex escape ends where it should because "t"
    // is not a hex digit.
    TSTColumnList* compact = layouts.AddLayout("Compact \xE9t\xE9");
    // The negative width shows that values are stored as given, without clamping.
    AddColumn(*compact, "colName", true, -5, 2);

    TSTColumnList* people = layouts.AddLayout("People");
    people->SetViewNumber(TSTColumnList::kResourceView);
    AddColumn(*people, "colResName", true, 150, -1);

    layouts.SetCurrentLayout(TSTColumnList::kTaskView, compact);
    layouts.SetCurrentLayout(TSTColumnList::kResourceView, people);
}

// Plain copy of one column, so that columns of two different lists compare by content and not by
// address.
struct ColumnValues {
    std::string name;
    bool visible;
    std::int32_t width;
    std::int32_t groupIndex;
    bool operator==(const ColumnValues&) const = default;
};

// Two of these are equal only if their columns and sort lines also come in the same order.
struct LayoutValues {
    std::string name;
    std::int32_t view;
    std::vector<ColumnValues> columns;
    listora::TextLines sortOrders;
    bool operator==(const LayoutValues&) const = default;
};

// Takes the layouts in list order. Which layout is current for a view is not part of the result,
// so tests must check that separately through MappedLayout.
std::vector<LayoutValues> ValuesOf(const TSTColumnListList& layouts) {
    std::vector<LayoutValues> values;
    for (std::int32_t i = 0; i < layouts.GetCount(); ++i) {
        const TSTColumnList& layout = *layouts.GetLayout(i);
        // The empty braces stand for the columns, which the loop below fills in.
        LayoutValues v{layout.GetLayoutName(), layout.GetViewNumber(), {}, layout.GetSortOrders()};
        for (std::int32_t c = 0; c < layout.GetColumnCount(); ++c) {
            const TSTColumn& column = *layout.GetColumn(c);
            v.columns.push_back({column.GetName(), column.GetVisible(), column.GetWidth(), column.GetGroupIndex()});
        }
        values.push_back(v);
    }
    return values;
}

TEST(ColumnLayoutDataTest, NewItemsHaveTheirInitialValues) {
    const TSTColumn column;
    EXPECT_EQ(column.GetName(), "");
    EXPECT_FALSE(column.GetVisible());
    EXPECT_EQ(column.GetWidth(), 0);
    EXPECT_EQ(column.GetGroupIndex(), -1);

    const TSTColumnList layout;
    EXPECT_EQ(layout.GetLayoutName(), "");
    EXPECT_EQ(layout.GetViewNumber(), TSTColumnList::kTaskView);
    EXPECT_EQ(layout.GetColumnCount(), 0);
    EXPECT_TRUE(layout.GetSortOrders().empty());
}

TEST(ColumnLayoutDataTest, ColumnsKeepTheirOrderAndOutOfRangeIndexesAreHarmless) {
    TSTColumnList layout;
    AddColumn(layout, "a", true, 1, -1);
    AddColumn(layout, "b", true, 2, -1);
    AddColumn(layout, "c", true, 3, -1);
    // Deleting index 1 of a, b, c leaves a, c; the calls with 7 and -1 must then change nothing.
    layout.DeleteColumn(1);
    layout.DeleteColumn(7);
    layout.DeleteColumn(-1);
    ASSERT_EQ(layout.GetColumnCount(), 2);
    EXPECT_EQ(layout.GetColumn(0)->GetName(), "a");
    EXPECT_EQ(layout.GetColumn(1)->GetName(), "c");
    EXPECT_EQ(layout.GetColumn(2), nullptr);
    EXPECT_EQ(layout.GetColumn(-1), nullptr);
}

TEST(ColumnLayoutDataTest, SetSortOrderReplacesTheLineOfItsPositionAndAppendsOtherwise) {
    TSTColumnList layout;
    // The lines go from "3=1" to "3=1, 1=2"; the third call rewrites the first line in place as
    // "3=2", and position 11 is appended at the end.
    layout.SetSortOrder(3, TSTColumnList::kSortAscending);
    layout.SetSortOrder(1, TSTColumnList::kSortDescending);
    layout.SetSortOrder(3, TSTColumnList::kSortDescending);
    // "1=" must not be taken for the line of position 11.
    layout.SetSortOrder(11, TSTColumnList::kSortAscending);
    EXPECT_EQ(layout.GetSortOrders(), (listora::TextLines{"3=2", "1=2", "11=1"}));
    layout.ClearSortOrders();
    EXPECT_TRUE(layout.GetSortOrders().empty());
}

// Records the view number of every change event, so a test can check both how many were raised and
// for which view.
class ColumnLayoutListTest : public ::testing::Test {
protected:
    TSTColumnListList layouts;
    std::vector<std::int32_t> changes;

    void SetUp() override {
        layouts.SetOnChange([this](std::int32_t view) { changes.push_back(view); });
    }

    // The name must be new to the list, ignoring case, because AddLayout returns null for a taken
    // one. A layout starts in the task view, hence the explicit view number.
    TSTColumnList* Add(const std::string& name, std::int32_t view) {
        TSTColumnList* layout = layouts.AddLayout(name);
        layout->SetViewNumber(view);
        return layout;
    }
};

TEST_F(ColumnLayoutListTest, NamesAreFoundAndRefusedWithoutRegardToLetterCase) {
    TSTColumnList* first = layouts.AddLayout("Wide");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(layouts.AddLayout("wIDE"), nullptr);
    EXPECT_EQ(layouts.GetCount(), 1);
    EXPECT_EQ(layouts.FindLayout("WIDE"), first);
    // Only letter case is ignored: a trailing space makes it a different name.
    EXPECT_EQ(layouts.FindLayout("Wide "), nullptr);
}

TEST_F(ColumnLayoutListTest, ViewsCountAndIndexTheirOwnLayoutsInListOrder) {
    TSTColumnList* t1 = Add("t1", 0);
    TSTColumnList* r1 = Add("r1", 1);
    TSTColumnList* t2 = Add("t2", 0);
    EXPECT_EQ(layouts.LayoutCount(0), 2);
    EXPECT_EQ(layouts.LayoutCount(1), 1);
    EXPECT_EQ(layouts.LayoutCount(5), 0);
    EXPECT_EQ(layouts.LayoutOfView(0, 0), t1);
    EXPECT_EQ(layouts.LayoutOfView(0, 1), t2);
    EXPECT_EQ(layouts.LayoutOfView(0, 2), nullptr);
    EXPECT_EQ(layouts.LayoutOfView(0, -1), nullptr);
    EXPECT_EQ(layouts.LayoutOfView(1, 0), r1);
    // t2 is third in the whole list but second among the layouts of view 0, so its index there is
    // 1.
    EXPECT_EQ(layouts.IndexInView(t2, 0), 1);
    EXPECT_EQ(layouts.IndexInView(r1, 1), 0);
    EXPECT_EQ(layouts.IndexInView(r1, 0), -1);
    EXPECT_EQ(layouts.IndexInView(nullptr, 0), -1);
}

TEST_F(ColumnLayoutListTest, CurrentLayoutFallsBackToTheViewsFirstLayoutQuietly) {
    EXPECT_EQ(layouts.CurrentLayout(0), nullptr);
    Add("r", 1);
    TSTColumnList* t1 = Add("t1", 0);
    Add("t2", 0);
    // MappedLayout reports what is stored, while CurrentLayout picks the view's first layout and
    // stores it. The order of these checks matters, since the call to CurrentLayout changes what
    // MappedLayout returns.
    EXPECT_EQ(layouts.MappedLayout(0), nullptr);
    EXPECT_EQ(layouts.CurrentLayout(0), t1);
    EXPECT_EQ(layouts.MappedLayout(0), t1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ColumnLayoutListTest, SettingTheCurrentLayoutRaisesTheEventOnlyWhenItChanges) {
    TSTColumnList* t1 = Add("t1", 0);
    TSTColumnList* t2 = Add("t2", 0);
    layouts.SetCurrentLayout(0, t1);
    layouts.SetCurrentLayout(0, t1);
    layouts.SetCurrentLayout(0, t2);
    layouts.SetCurrentLayout(1, nullptr);
    layouts.SetCurrentLayout(0, nullptr);
    // Five calls raise three events: none to t1, t1 to t2, and t2 to none. Setting t1 again, and
    // clearing view 1 which had nothing, are not changes.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(layouts.MappedLayout(0), nullptr);
}

TEST_F(ColumnLayoutListTest, ALayoutOfAnotherListIsRefused) {
    TSTColumnListList other;
    TSTColumnList* foreign = other.AddLayout("x");
    // The refusal must come before anything is stored or announced, so the mapping and the event
    // list stay empty.
    EXPECT_THROW(layouts.SetCurrentLayout(0, foreign), std::invalid_argument);
    EXPECT_EQ(layouts.MappedLayout(0), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ColumnLayoutListTest, DeletingTheCurrentLayoutUnmapsItAndTheNextCurrentIsTheFirstLeft) {
    Add("t1", 0);
    TSTColumnList* t2 = Add("t2", 0);
    TSTColumnList* t3 = Add("t3", 0);
    layouts.SetCurrentLayout(0, t2);
    changes.clear();
    // Deleting a layout that is not current leaves the mapping alone, and the name is matched
    // without regard to case.
    EXPECT_TRUE(layouts.DeleteLayout("T1"));
    EXPECT_EQ(layouts.MappedLayout(0), t2);
    EXPECT_TRUE(layouts.DeleteLayout("t2"));
    EXPECT_FALSE(layouts.DeleteLayout("t2"));
    EXPECT_EQ(layouts.MappedLayout(0), nullptr);
    // With t1 and t2 gone, t3 is the first one left for the view.
    EXPECT_EQ(layouts.CurrentLayout(0), t3);
    EXPECT_EQ(layouts.GetCount(), 1);
}

TEST_F(ColumnLayoutListTest, DeletingByLayoutRemovesThatOneEvenWhenANameIsShared) {
    // A database file may hold two layouts of one name; deleting the second must not take the first.
    TSTColumnList* first = Add("Wide", 0);
    TSTColumnList* second = Add("other", 1);
    // Renaming does not check for a taken name as AddLayout does, which is how the test gets two
    // names that differ only in case.
    second->SetLayoutName("WIDE");
    layouts.SetCurrentLayout(1, second);
    EXPECT_TRUE(layouts.DeleteLayout(second));
    EXPECT_FALSE(layouts.DeleteLayout(second));
    EXPECT_EQ(layouts.GetCount(), 1);
    EXPECT_EQ(layouts.GetLayout(0), first);
    EXPECT_EQ(layouts.MappedLayout(1), nullptr);
    // The cast selects the overload that takes a layout; null is simply not found.
    EXPECT_FALSE(layouts.DeleteLayout(static_cast<const TSTColumnList*>(nullptr)));
}

TEST(ColumnLayoutBlockTest, ASmallBlockHasTheseExactBytes) {
    TSTColumnListList layouts;
    TSTColumnList* layout = layouts.AddLayout("Main");
    AddColumn(*layout, "colName", true, 120, -1);
    AddColumn(*layout, "colDone", false, 0x01020304, 1);
    layout->SetSortOrder(0, TSTColumnList::kSortAscending);
    layout->SetSortOrder(1, TSTColumnList::kSortDescending);
    layouts.SetCurrentLayout(0, layout);

    // Order of the block: layout count; for each layout its name, view, column count, columns and
    // sort lines joined as one text with CR LF after each; then the current layout's name for view
    // 0 and for view 1. A column is name, one byte for visible, width and group index. The s
    // suffix matters for "\x00", which as a plain C string would add nothing.
    const std::string expected = Int32Bytes(1) + StringBytes("Main") + Int32Bytes(0) + Int32Bytes(2) +
                                 StringBytes("colName") + "\x01"s + Int32Bytes(120) + Int32Bytes(-1) +
                                 StringBytes("colDone") + "\x00"s + "\x04\x03\x02\x01"s + Int32Bytes(1) +
                                 StringBytes("0=1\r\n1=2\r\n") + StringBytes("Main") + StringBytes("");
    EXPECT_EQ(Written(layouts), expected);
}

TEST(ColumnLayoutBlockTest, AnEmptyListIsACountOfZeroAndTwoEmptyNames) {
    // Twelve zero bytes in all: a count and two text lengths of four bytes each.
    EXPECT_EQ(Written(TSTColumnListList()), Int32Bytes(0) + StringBytes("") + StringBytes(""));
}

TEST(ColumnLayoutBlockTest, LayoutsRoundTripWithTheirCurrentLayouts) {
    TSTColumnListList original;
    FillSample(original);
    const std::string bytes = Written(original);

    TSTColumnListList copy;
    std::vector<std::int32_t> changes;
    copy.SetOnChange([&](std::int32_t view) { changes.push_back(view); });
    // Must be gone after reading, as a load replaces the list and does not add to it.
    copy.AddLayout("stale");
    // The extra bytes check that the reader stops exactly at the end of the block, since other
    // data may follow it in an archive.
    EXPECT_EQ(Read(copy, bytes + "trailing bytes"), bytes.size());

    EXPECT_EQ(ValuesOf(copy), ValuesOf(original));
    EXPECT_EQ(ValuesOf(copy)[0].sortOrders, (listora::TextLines{"1=2", "0=1"}));
    ASSERT_NE(copy.MappedLayout(0), nullptr);
    EXPECT_EQ(copy.MappedLayout(0)->GetLayoutName(), "Compact \xE9t\xE9");
    ASSERT_NE(copy.MappedLayout(1), nullptr);
    EXPECT_EQ(copy.MappedLayout(1)->GetLayoutName(), "People");
    // Restoring the current layouts while reading raises no change events.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Written(copy), bytes);
}

TEST(ColumnLayoutBlockTest, CurrentNamesMatchWithoutRegardToCaseAndUnknownOrEmptyNamesMapNothing) {
    // The names stored for views 0 and 1, then the layouts that should be mapped, with null for
    // none.
    const struct {
        const char* view0;
        const char* view1;
        const char* expected0;
        const char* expected1;
    } cases[] = {
        {"MAIN", "", "Main", nullptr},
        {"Gone", "people", nullptr, "People"},
        {"", "", nullptr, nullptr},
    };
    // Building the block by hand allows current names in another letter case, or names that no
    // layout has. For "Gone", view 0 must stay unmapped even though it does have layouts.
    for (const auto& c : cases) {
        // The unnamed layout must not be taken for "no current layout".
        const std::string bytes = Int32Bytes(3) + StringBytes("") + Int32Bytes(0) + Int32Bytes(0) + StringBytes("") +
                                  StringBytes("Main") + Int32Bytes(0) + Int32Bytes(0) + StringBytes("") +
                                  StringBytes("People") + Int32Bytes(1) + Int32Bytes(0) + StringBytes("") +
                                  StringBytes(c.view0) + StringBytes(c.view1);
        TSTColumnListList layouts;
        Read(layouts, bytes);
        for (const auto& [view, expected] : {std::pair{0, c.expected0}, std::pair{1, c.expected1}}) {
            const TSTColumnList* mapped = layouts.MappedLayout(view);
            if (expected == nullptr) {
                EXPECT_EQ(mapped, nullptr) << c.view0 << "/" << c.view1 << " view " << view;
            } else {
                // A fatal check, because the next line dereferences the pointer.
                ASSERT_NE(mapped, nullptr) << c.view0 << "/" << c.view1 << " view " << view;
                EXPECT_EQ(mapped->GetLayoutName(), expected);
            }
        }
    }
}

TEST(ColumnLayoutBlockTest, AViewWithoutCurrentLayoutAfterReadingGetsItsFirstOnRequest) {
    TSTColumnListList original;
    original.AddLayout("first");
    original.AddLayout("second");
    TSTColumnListList copy;
    Read(copy, Written(original));
    // Checked before CurrentLayout is called, since that call would map the first layout.
    EXPECT_EQ(copy.MappedLayout(0), nullptr);
    ASSERT_NE(copy.CurrentLayout(0), nullptr);
    EXPECT_EQ(copy.CurrentLayout(0)->GetLayoutName(), "first");
}

TEST(ColumnLayoutBlockTest, EveryFormatFromTenOnHasTheBlockAndOlderOnesOnlyEmptyTheList) {
    TSTColumnListList original;
    FillSample(original);
    const std::string bytes = Written(original);
    for (std::int32_t version = 1; version <= kCurrentFormat; ++version) {
        TSTColumnListList layouts;
        // Has to disappear for every version, including those that read nothing.
        layouts.AddLayout("from the previous database");
        const std::uint64_t taken = Read(layouts, bytes, version);
        if (version < 10) {
            // For formats 1 to 9 not one byte may be taken, or the fields after this point would
            // be read from the wrong place.
            EXPECT_EQ(taken, 0u) << version;
            EXPECT_EQ(layouts.GetCount(), 0) << version;
        } else {
            EXPECT_EQ(taken, bytes.size()) << version;
            EXPECT_EQ(ValuesOf(layouts), ValuesOf(original)) << version;
        }
    }
}

TEST(ColumnLayoutBlockTest, ABlockCutShortAnywhereFailsAndLeavesNoLayouts) {
    TSTColumnListList original;
    FillSample(original);
    const std::string bytes = Written(original);
    listora::test::ForEveryTruncation(bytes, [&](const std::string& cut) {
        TSTColumnListList layouts;
        layouts.AddLayout("old");
        EXPECT_THROW(Read(layouts, cut), ArchiveError);
        // Neither the old layout nor those read before the cut may remain, even if the cut falls
        // in the current names that close the block.
        EXPECT_EQ(layouts.GetCount(), 0);
        EXPECT_EQ(layouts.MappedLayout(0), nullptr);
    });
}

TEST(ColumnLayoutBlockTest, ImpossibleCountsAreDamageNotAllocations) {
    const std::string names = StringBytes("") + StringBytes("");
    const std::string layoutHead = StringBytes("L") + Int32Bytes(0);
    // The first two cases damage the layout count and the last two the column count, each with a
    // negative and a huge value. Only a few bytes follow, so a huge count can be refused by what
    // is left to read.
    const std::string cases[] = {
        Int32Bytes(-1) + names,
        Int32Bytes(0x7FFFFFFF) + names,
        Int32Bytes(1) + layoutHead + Int32Bytes(-3) + StringBytes("") + names,
        Int32Bytes(1) + layoutHead + Int32Bytes(0x10000000) + StringBytes("") + names,
    };
    for (const std::string& bytes : cases) {
        TSTColumnListList layouts;
        // The type matters: an allocation failure from trying to reserve the claimed size would
        // not pass as an ArchiveError.
        EXPECT_THROW(Read(layouts, bytes), ArchiveError);
        EXPECT_EQ(layouts.GetCount(), 0);
    }
}

} // namespace
} // namespace listora::test
