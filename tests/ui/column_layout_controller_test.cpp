/*
 * Checks how the column layout controller moves arrangements between a grid, the stored layouts
 * and the chooser. Tests store layouts first, then bind a view, change the fake grid as a user
 * would, and compare the grid with the stored layout in one common text form. Changes to the grid
 * come back to the controller through `onChange` and set its changed flag, which decides whether a
 * later save or view switch stores or asks. Messages go to a scripted prompter that declines
 * unless a test sets the answer beforehand.
 */
#include "ui/control/column_layout_controller.h"

#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "kernel/column_layouts.h"
#include "support/scripted_prompter.h"
#include "fake_column_layout_target.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Tests address columns by their position in this list, from 0 for colName to 5 for colCategory,
// so a new order here changes the expected arrangements.
const std::vector<std::string> kColumns = {"colName",    "colPriority", "colStatus",
                                           "colDueDate", "colDone",     "colCategory"};

class ColumnLayoutControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller.Attach(&layouts);
        controller.SetChooser(&chooser);
        controller.SetNameAsker([this](const std::string& proposed) {
            // Records the proposal, then hands out the queued answers one by one. With an empty
            // queue the answer has no value, which stands for a cancelled dialog.
            proposedNames.push_back(proposed);
            std::optional<std::string> answer;
            if (!names.empty()) {
                answer = names.front();
                names.pop_front();
            }
            return answer;
        });
        // Stands in for the window's reaction to a changed grid. Changes made by the controller
        // itself take this path too, and it must not count them as the user's.
        grid.onChange = [this] { controller.MarkChanged(); };
    }

    // A layout of the view holding the grid's arrangement after `arrange` (the grid is put back afterwards).
    template <typename Arrange> TSTColumnList* LayoutOf(const std::string& name, std::int32_t view, Arrange arrange) {
        // The grid serves as a drawing board: its lists are copied, `arrange` changes it, and the
        // result is written into a new layout.
        const auto saved = grid.columns;
        const auto savedSorts = grid.sorts;
        arrange();
        TSTColumnList* layout = layouts.AddLayout(name);
        layout->SetViewNumber(view);
        for (const auto& column : grid.columns) {
            TSTColumn& stored = layout->AddColumn();
            stored.SetName(column.name);
            stored.SetVisible(column.visible);
            stored.SetWidth(column.width);
            stored.SetGroupIndex(column.groupIndex);
        }
        // Sorts are stored by column position, not by name, and in the order in which they apply.
        for (const auto& [position, direction] : grid.sorts) {
            layout->SetSortOrder(position, direction);
        }
        // Assigning the lists directly puts the grid back without going through the methods that
        // report a change. Changes made by `arrange` itself can still set the controller's flag
        // when a view is already bound.
        grid.columns = saved;
        grid.sorts = savedSorts;
        return layout;
    }

    TSTColumnList* PlainLayout(const std::string& name, std::int32_t view = 0) {
        return LayoutOf(name, view, [] {});
    }

    std::vector<std::string> ChooserItems() const {
        std::vector<std::string> items;
        for (int i = 0; i < chooser.count(); ++i) {
            items.push_back(chooser.itemText(i).toStdString());
        }
        return items;
    }

    // The user rearranges the grid: the window marks the layout changed.
    void UserRearranges() {
        // Later positions refer to the order after the move. The sort on position 2, descending,
        // is the one stored as "2=2".
        grid.MoveColumn(0, 3);
        grid.SetColumnWidth(1, 222);
        grid.AddSortColumn(2, ColumnLayoutTarget::kDescending);
    }

    // Rebuilds the stored layout as a fake grid without a controller, so that a layout and a real
    // grid can be compared as equal strings. A sort line such as "3=2" is cut at the equals sign
    // into position 3 and direction 2; std::stoi would throw on a part that is not a number.
    static std::string Arrangement(const TSTColumnList& layout) {
        FakeColumnLayoutTarget shown({});
        for (std::int32_t i = 0; i < layout.GetColumnCount(); ++i) {
            const TSTColumn& c = *layout.GetColumn(i);
            shown.columns.push_back({c.GetName(), c.GetVisible(), c.GetWidth(), c.GetGroupIndex()});
        }
        for (const std::string& line : layout.GetSortOrders()) {
            const std::size_t equals = line.find('=');
            shown.sorts.emplace_back(std::stoi(line.substr(0, equals)), std::stoi(line.substr(equals + 1)));
        }
        return shown.Arrangement();
    }

    ScriptedPrompter prompter;
    TSTColumnListList layouts;
    FakeColumnLayoutTarget grid{kColumns};
    QComboBox chooser;
    // Declared after the prompter, layouts, grid and chooser, so it is destroyed while they still
    // exist.
    TTMColumnLayoutController controller{prompter};
    std::vector<std::string> proposedNames;
    std::deque<std::optional<std::string>> names;
};

TEST_F(ColumnLayoutControllerTest, AViewWithoutLayoutsGetsItsDefaultHoldingTheGridAsItIs) {
    struct Case {
        std::int32_t view;
        const char* name;
    };
    for (const Case& c : {Case{0, "Default Task View Layout"}, Case{1, "Default Resource View Layout"}}) {
        SCOPED_TRACE(c.name);
        // Drops the layout made in the round before, so each view starts with none and has to
        // create its default.
        layouts.Clear();
        grid.SetColumnVisible(4, false);
        grid.SetColumnGroupIndex(5, 0);
        // Taken before binding, because the new layout must copy the grid and the grid itself must
        // stay as it was.
        const std::string before = grid.Arrangement();

        controller.BindView(&grid, c.view);

        ASSERT_EQ(layouts.LayoutCount(c.view), 1);
        const TSTColumnList* layout = layouts.LayoutOfView(c.view, 0);
        EXPECT_EQ(layout->GetLayoutName(), c.name);
        EXPECT_EQ(layouts.MappedLayout(c.view), layout);
        EXPECT_EQ(Arrangement(*layout), before);
        EXPECT_EQ(grid.Arrangement(), before);
        EXPECT_EQ(ChooserItems(), std::vector<std::string>{c.name});
        EXPECT_EQ(chooser.currentIndex(), 0);
        EXPECT_FALSE(controller.IsChanged());
        EXPECT_TRUE(prompter.Messages().empty());
    }
}

TEST_F(ColumnLayoutControllerTest, WithoutAViewNothingIsMadeAndNothingFails) {
    // The layouts, the chooser and the asker are set, but no grid is. Each call must do nothing,
    // down to not asking for a name.
    controller.RefreshChooser();
    controller.SaveLayoutAs("Mine");
    controller.SaveCurrentLayoutAs();
    controller.MarkChanged();
    controller.SaveIfChanged(false);
    EXPECT_EQ(layouts.GetCount(), 0);
    EXPECT_FALSE(controller.CanSaveLayoutAs());
    EXPECT_FALSE(controller.CanDeleteLayout());
    EXPECT_TRUE(proposedNames.empty());
}

TEST_F(ColumnLayoutControllerTest, ApplyingACapturedLayoutRestoresOrderVisibilityWidthGroupingAndSorting) {
    // With a layout already stored, binding uses it and makes no default, so index 0 below is
    // "Plain".
    PlainLayout("Plain");
    controller.BindView(&grid, 0);
    grid.MoveColumn(5, 0);
    grid.SetColumnVisible(2, false);
    grid.SetColumnWidth(3, 321);
    grid.SetColumnGroupIndex(1, 0);
    grid.SetColumnGroupIndex(4, 1);
    grid.AddSortColumn(3, ColumnLayoutTarget::kDescending);
    grid.AddSortColumn(0, ColumnLayoutTarget::kAscending);
    const std::string arranged = grid.Arrangement();
    controller.CaptureLayout(0);

    // The grid is replaced in place, so the controller's pointer to it stays valid. The extra sort
    // on position 1 must be gone after applying, or the arrangements would differ.
    grid = FakeColumnLayoutTarget(kColumns);
    grid.AddSortColumn(1, ColumnLayoutTarget::kAscending);
    // Adding that sort was itself a change outside an update, so the counter is cleared to measure
    // ApplyLayout alone.
    grid.changesOutsideUpdate = 0;
    controller.ApplyLayout(0);

    EXPECT_EQ(grid.Arrangement(), arranged);
    EXPECT_EQ(grid.changesOutsideUpdate, 0);
    // The new grid object started without finished updates, so 1 means the whole layout was
    // applied in a single batch.
    EXPECT_EQ(grid.finishedUpdates, 1);
    // The sort lines keep the order in which the sort applies.
    EXPECT_EQ(layouts.LayoutOfView(0, 0)->GetSortOrders(), (TextLines{"3=2", "0=1"}));
}

TEST_F(ColumnLayoutControllerTest, ApplyingSkipsStoredColumnsAndSortPositionsTheGridLacks) {
    TSTColumnList* layout = layouts.AddLayout("Old");
    const auto add = [layout](const std::string& name, bool visible, int width, int group) {
        TSTColumn& c = layout->AddColumn();
        c.SetName(name);
        c.SetVisible(visible);
        c.SetWidth(width);
        c.SetGroupIndex(group);
    };
    add("colGone", true, 50, 0);
    add("colDone", false, 90, -1);
    add("colRemoved", true, 50, -1);
    add("colName", true, 300, 0);
    add("colPriority", true, -5, -1);
    // With six columns the valid positions are 0 to 5. "6=1" and "-1=1" fall outside, "x=1" has no
    // number, "2=7" has an unknown direction and "2" has none, which leaves "1=2" and "0=1".
    layout->SetSortOrders({"1=2", "6=1", "-1=1", "x=1", "2=7", "0=1", "2"});
    controller.Attach(&layouts);
    // Sets the grid without binding a view, so nothing is applied before the explicit call below.
    controller.SetView(&grid);
    const std::string untouched = "colStatus:80 colDueDate:90 colCategory:110 ";

    controller.ApplyLayout(0);

    // The known columns lead in their stored order; the others follow as they were. A width no column can
    // have leaves the column's own.
    EXPECT_EQ(grid.Arrangement(), "colDone(hidden):90 colName:300g0 colPriority:70 " + untouched + "| 1=2 0=1");
}

TEST_F(ColumnLayoutControllerTest, ChoosingALayoutAppliesItMakesItCurrentAndClearsTheChangedFlag) {
    PlainLayout("Plain");
    TSTColumnList* wide = LayoutOf("Wide", 0, [this] {
        grid.SetColumnWidth(0, 400);
        grid.MoveColumn(4, 1);
    });
    controller.BindView(&grid, 0);
    EXPECT_EQ(ChooserItems(), (std::vector<std::string>{"Plain", "Wide"}));
    const std::string plain = grid.Arrangement();
    // Sets the changed flag, so that the checks below can show that choosing a layout clears it.
    UserRearranges();
    EXPECT_TRUE(controller.IsChanged());

    chooser.setCurrentIndex(1);

    EXPECT_EQ(layouts.MappedLayout(0), wide);
    EXPECT_EQ(grid.Arrangement(), Arrangement(*wide));
    EXPECT_FALSE(controller.IsChanged()) << "the controller's own changes to the grid do not count";
    chooser.setCurrentIndex(0);
    EXPECT_EQ(grid.Arrangement(), plain);
    // Making a layout current from elsewhere shows it in the chooser and the grid.
    layouts.SetCurrentLayout(0, wide);
    // No controller method was called in between, so the controller has to follow the change of
    // the current layout made in the list.
    EXPECT_EQ(chooser.currentIndex(), 1);
    EXPECT_EQ(grid.Arrangement(), Arrangement(*wide));
}

TEST_F(ColumnLayoutControllerTest, DeletingIsOfferedOnlyWithTwoLayoutsAndTheOtherOneBecomesCurrent) {
    PlainLayout("Plain");
    controller.BindView(&grid, 0);
    EXPECT_FALSE(controller.CanDeleteLayout());
    TSTColumnList* wide = LayoutOf("Wide", 0, [this] { grid.SetColumnWidth(0, 400); });
    // A layout of the other view does not count.
    PlainLayout("Resources", 1);
    // "Wide" was added behind the controller's back, so the chooser is refilled before an entry is
    // selected. It lists the layouts of view 0, without "Resources".
    controller.RefreshChooser();
    chooser.setCurrentIndex(0);
    ASSERT_TRUE(controller.CanDeleteLayout());

    controller.DeleteSelectedLayout();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Are you sure you want to delete this layout?\r'Plain'"});
    // No answer was set, so the question counts as declined and both layouts remain.
    EXPECT_EQ(layouts.LayoutCount(0), 2) << "declined";

    prompter.SetNextAnswer(true);
    controller.DeleteSelectedLayout();
    EXPECT_EQ(layouts.LayoutCount(0), 1);
    EXPECT_EQ(layouts.CurrentLayout(0), wide);
    EXPECT_EQ(ChooserItems(), std::vector<std::string>{"Wide"});
    EXPECT_EQ(chooser.currentIndex(), 0);
    // The remaining layout is not just selected but applied: 400 is the width stored in "Wide".
    EXPECT_EQ(grid.columns[0].width, 400);
    EXPECT_FALSE(controller.CanDeleteLayout());
}

TEST_F(ColumnLayoutControllerTest, DeletingTakesTheSelectedLayoutEvenWhenAnotherViewsLayoutSharesItsName) {
    TSTColumnList* other = PlainLayout("Shared", 1);
    TSTColumnList* mine = PlainLayout("Mine");
    PlainLayout("Second");
    // Renaming afterwards gives the two views names that differ in letter case alone, so a lookup
    // by name could hit the wrong layout.
    mine->SetLayoutName("SHARED");
    controller.BindView(&grid, 0);
    chooser.setCurrentIndex(0);
    prompter.SetNextAnswer(true);

    controller.DeleteSelectedLayout();

    // The other view's layout is still found and view 0 went from two layouts to one, so the
    // selected layout was the one removed.
    EXPECT_EQ(layouts.FindLayout("Shared"), other);
    EXPECT_EQ(layouts.LayoutCount(0), 1);
}

TEST_F(ColumnLayoutControllerTest, SavingUnderANameOfThisViewInAnyLetterCaseAsksToReplaceIt) {
    TSTColumnList* wide = PlainLayout("Wide");
    controller.BindView(&grid, 0);
    const std::string stored = Arrangement(*wide);
    UserRearranges();

    // Names are compared without regard to letter case, so "WIDE" meets the stored "Wide". The
    // question quotes the name as typed.
    controller.SaveLayoutAs("WIDE");
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"The Layout with name 'WIDE' already exists.\rDo you want to replace it?"});
    EXPECT_EQ(Arrangement(*wide), stored) << "declined";
    // Declining leaves the user's changes unsaved, so the flag must stay set.
    EXPECT_TRUE(controller.IsChanged());

    prompter.SetNextAnswer(true);
    controller.SaveLayoutAs("wide");
    EXPECT_EQ(layouts.GetCount(), 1);
    // Replacing changes the content and keeps the stored spelling, although "wide" was typed.
    EXPECT_EQ(wide->GetLayoutName(), "Wide");
    EXPECT_EQ(Arrangement(*wide), grid.Arrangement());
    EXPECT_EQ(wide->GetSortOrders(), TextLines{"2=2"});
    EXPECT_FALSE(controller.IsChanged());
}

TEST_F(ColumnLayoutControllerTest, ANameOfTheOtherViewIsRefusedAndNothingChanges) {
    PlainLayout("Team", 1);
    TSTColumnList* plain = PlainLayout("Plain");
    controller.BindView(&grid, 0);
    UserRearranges();
    const std::string stored = Arrangement(*plain);

    controller.SaveLayoutAs("team");

    // Asserts the count first, since the lines below index the first message. A name held by
    // another view gives an error and no offer to replace it.
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Error);
    EXPECT_EQ(prompter.Messages()[0].text, "Layout with name 'team' already exists on another View.");
    EXPECT_EQ(layouts.GetCount(), 2);
    EXPECT_EQ(layouts.MappedLayout(0), plain);
    EXPECT_EQ(Arrangement(*plain), stored);
    EXPECT_EQ(ChooserItems(), std::vector<std::string>{"Plain"});
}

TEST_F(ColumnLayoutControllerTest, SavingANewNameAddsItToThisViewAndMakesItCurrent) {
    PlainLayout("Plain");
    controller.BindView(&grid, 0);
    UserRearranges();
    const std::string arranged = grid.Arrangement();
    // Queues the name the asker will return; the current layout's name, "Plain", is what it gets
    // proposed.
    names.push_back("Mine");

    controller.SaveCurrentLayoutAs();

    EXPECT_EQ(proposedNames, std::vector<std::string>{"Plain"});
    const TSTColumnList* mine = layouts.FindLayout("Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetViewNumber(), 0);
    EXPECT_EQ(layouts.MappedLayout(0), mine);
    EXPECT_EQ(ChooserItems(), (std::vector<std::string>{"Plain", "Mine"}));
    EXPECT_EQ(chooser.currentIndex(), 1);
    // Making the new layout current must not disturb the grid it was just taken from.
    EXPECT_EQ(grid.Arrangement(), arranged);
    EXPECT_FALSE(controller.IsChanged());
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(ColumnLayoutControllerTest, TheProposedNameCountsEveryLayoutWhenTheViewHasNoCurrentOne) {
    PlainLayout("A", 1);
    PlainLayout("B", 1);
    PlainLayout("C", 1);
    // Sets the grid and the view number separately, because BindView would create a default layout
    // and make it current, and its name would then be proposed.
    controller.SetView(&grid);
    controller.SetViewNumber(0);

    controller.SaveCurrentLayoutAs();

    // The number is the count of layouts over both views: view 0 has none, view 1 has three. No
    // answer is queued, so nothing is added.
    EXPECT_EQ(proposedNames, std::vector<std::string>{"ColumnLayout3"});
    EXPECT_EQ(layouts.GetCount(), 3) << "cancelled";
}

TEST_F(ColumnLayoutControllerTest, AChangedLayoutIsSavedSilentlyOrAfterAskingOnce) {
    TSTColumnList* plain = PlainLayout("Plain");
    controller.BindView(&grid, 0);
    const std::string stored = Arrangement(*plain);

    controller.SaveIfChanged(true);
    EXPECT_TRUE(prompter.Messages().empty()) << "nothing changed";

    UserRearranges();
    // The argument says whether to ask first: true puts the question, false saves without one.
    // Here the question is declined.
    controller.SaveIfChanged(true);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The Columns Layout was changed, do you want to save it?"});
    EXPECT_EQ(Arrangement(*plain), stored);
    // Declined: a later database save does not store it either.
    controller.SaveIfChanged(false);
    // Declining also cleared the flag, unlike declining to replace a layout, so the silent save
    // had nothing to store.
    EXPECT_EQ(Arrangement(*plain), stored);
    EXPECT_EQ(prompter.Messages().size(), 1U);

    // The flag has to be set again by a new change before a silent save has something to store.
    UserRearranges();
    controller.SaveIfChanged(false);
    EXPECT_EQ(prompter.Messages().size(), 1U);
    EXPECT_NE(Arrangement(*plain), stored);
    EXPECT_EQ(Arrangement(*plain), grid.Arrangement());
    EXPECT_EQ(layouts.MappedLayout(0), plain);
    EXPECT_FALSE(controller.IsChanged());

    UserRearranges();
    prompter.SetNextAnswer(true);
    controller.SaveIfChanged(true);
    // One message comes from the declined question and one from this one; the silent save in
    // between added none.
    EXPECT_EQ(prompter.Messages().size(), 2U);
    EXPECT_FALSE(controller.IsChanged());
}

TEST_F(ColumnLayoutControllerTest, AChangedLayoutGoesIntoTheCurrentLayoutEvenWhenAnotherViewsLayoutSharesItsName) {
    TSTColumnList* other = PlainLayout("Shared", 1);
    TSTColumnList* mine = PlainLayout("Mine");
    // Creates two layouts with the same name apart from letter case. A silent save that went by
    // name could write to the other view or be refused, so it must go straight to the current
    // layout.
    mine->SetLayoutName("SHARED");
    controller.BindView(&grid, 0);
    const std::string untouched = Arrangement(*other);
    UserRearranges();

    controller.SaveIfChanged(false);

    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(Arrangement(*mine), grid.Arrangement());
    EXPECT_EQ(Arrangement(*other), untouched);
}

TEST_F(ColumnLayoutControllerTest, SwitchingToTheOtherGridAsksOnceAboutAChangedLayoutAndNoKeepsItUnchanged) {
    TSTColumnList* plain = PlainLayout("Plain");
    // The second grid has columns of its own and view 1 has no layouts yet, so binding it creates
    // the default resource layout.
    FakeColumnLayoutTarget resources({"colResource", "colDepartment", "colEmail"});
    controller.BindView(&grid, 0);
    const std::string stored = Arrangement(*plain);
    UserRearranges();

    // The question has to come while the old grid and view are still bound, since the changed
    // arrangement belongs to them.
    controller.BindView(&resources, 1);

    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The Columns Layout was changed, do you want to save it?"});
    EXPECT_EQ(Arrangement(*plain), stored);
    EXPECT_EQ(ChooserItems(), std::vector<std::string>{"Default Resource View Layout"});
    EXPECT_FALSE(controller.IsChanged());
    controller.BindView(&grid, 0);
    // Going back asks nothing more: the count stays at 1 because the refusal settled the change.
    EXPECT_EQ(prompter.Messages().size(), 1U);
}

TEST_F(ColumnLayoutControllerTest, ACurrentNameThatMatchesNothingLeavesTheFirstLayoutToBeShown) {
    // A separate list is written to an archive, so that its bytes can be altered and then read
    // into the fixture's list.
    TSTColumnListList written;
    TSTColumnList* first = written.AddLayout("First");
    TSTColumnList* second = written.AddLayout("Second");
    for (TSTColumnList* layout : {first, second}) {
        layout->AddColumn().SetName("colDone");
    }
    // Different widths, 150 and 250, tell later which of the two layouts reached the grid.
    first->GetColumn(0)->SetWidth(150);
    second->GetColumn(0)->SetWidth(250);
    MemoryStream out;
    TTMArch writer(out, ArchiveMode::Write);
    written.WriteLayouts(writer);
    // No current layout was chosen in `written`, so the data ends with two empty names. Each is
    // just a four-byte length of zero, hence the 8 bytes cut off below.
    std::string bytes = out.TakeBytes();
    // The two current names at the end: "Nowhere" for the task view, none for the resource view.
    bytes.resize(bytes.size() - 8);
    // A name is stored as a four-byte length, low byte first, and then its characters: 4 + 7 gives
    // the 11 passed here. The count is needed because the literal contains zero bytes, at which
    // the string would otherwise end.
    for (const std::string& field : {std::string("\x07\0\0\0Nowhere", 11), std::string(4, '\0')}) {
        bytes += field;
    }
    MemoryStream in(bytes);
    TTMArch reader(in, ArchiveMode::Read);
    layouts.ReadLayouts(reader);
    ASSERT_EQ(layouts.GetCount(), 2);
    // A stored name that fits no layout reads as having no current layout, and reading does not
    // fail.
    EXPECT_EQ(layouts.MappedLayout(0), nullptr);

    controller.BindView(&grid, 0);

    EXPECT_EQ(layouts.MappedLayout(0), layouts.GetLayout(0));
    EXPECT_EQ(chooser.currentIndex(), 0);
    // colDone is the sole column stored, so it moves to the front, and the width of 150 shows that
    // it came from "First".
    EXPECT_EQ(grid.columns[0].name, "colDone");
    EXPECT_EQ(grid.columns[0].width, 150);
}

} // namespace
} // namespace listora::test
