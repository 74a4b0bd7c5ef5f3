/*
 * Tests the grid's view model without a widget: storing and applying column layouts, hidden team
 * columns, snapshots, and tasks with damaged values. Capture reads a layout through
 * ColumnLayoutTarget into plain structs and Apply plays it back through the same interface, so
 * comparing two captures shows whether anything was lost. Positions change whenever columns move,
 * which is why columns are identified by name in a stored layout and looked up again at each step.
 */
#include "ui/models/task_grid_view_model.h"

#include "task_grid_model_fixture.h"

#include <cmath>
#include <limits>

namespace listora::test {
namespace {

// A column layout as it is stored: the columns in view order, then the sorted columns.
struct StoredColumn {
    std::string name;
    bool visible;
    int width;
    int groupIndex;
    bool operator==(const StoredColumn&) const = default;
};
struct StoredLayout {
    std::vector<StoredColumn> columns;
    // Each pair is a column's position in view order and its direction. The position only makes
    // sense once the columns stand in the stored order.
    std::vector<std::pair<int, int>> sortOrders;
    bool operator==(const StoredLayout&) const = default;
};

StoredLayout Capture(const ColumnLayoutTarget& view) {
    StoredLayout layout;
    for (int i = 0; i < view.ColumnCount(); ++i) {
        layout.columns.push_back(
            {view.ColumnName(i), view.ColumnVisible(i), view.ColumnWidth(i), view.ColumnGroupIndex(i)});
    }
    layout.sortOrders = view.SortOrders();
    return layout;
}

// Moves come first, then the column settings, then the sorting, whose positions refer to the
// finished order. Names the view does not know give a negative position and are skipped. The begin
// and end calls make the view report the whole layout as one change.
void Apply(const StoredLayout& layout, ColumnLayoutTarget& view) {
    view.BeginLayoutUpdate();
    // Filling places from the left keeps those already filled in order: once place 0 is taken, a
    // later move brings a column from further right and leaves place 0 alone.
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const int at = view.PositionOfColumn(layout.columns[i].name);
        if (at >= 0) {
            view.MoveColumn(at, static_cast<int>(i));
        }
    }
    for (const StoredColumn& column : layout.columns) {
        const int at = view.PositionOfColumn(column.name);
        if (at >= 0) {
            view.SetColumnGroupIndex(at, column.groupIndex);
            view.SetColumnVisible(at, column.visible);
            view.SetColumnWidth(at, column.width);
        }
    }
    // AddSortColumn appends, so a sort the view already had would otherwise stay in front of the
    // stored one.
    view.ClearSorting();
    for (const auto& [position, direction] : layout.sortOrders) {
        view.AddSortColumn(position, direction);
    }
    view.EndLayoutUpdate();
}

TEST_F(TaskGridModelTest, ColumnLayoutRoundTrip) {
    const auto modified = Count(model, &TaskGridViewModel::layoutModified);
    model.MoveColumn(Pos(ColumnId::Name), 0);
    model.SetColumnVisible(Pos(ColumnId::DueDate), true);
    model.SetColumnVisible(Pos(ColumnId::Hyperlink), false);
    model.SetColumnWidth(Pos(ColumnId::Name), 250);
    model.SetColumnWidth(Pos(ColumnId::Done), 90); // fixed: stays 55
    model.SetColumnGroupIndex(Pos(ColumnId::Category), 0);
    model.SetColumnGroupIndex(Pos(ColumnId::Priority), 1);
    model.SortBy(Pos(ColumnId::Name), SortOrder::Descending, false);
    model.AddSortColumn(Pos(ColumnId::DateCreated), ColumnLayoutTarget::kAscending);
    // Nine calls but eight changes: one move, two visibility changes, one width, two groupings and
    // two sorts. Setting the width of the fixed Done column changes nothing and is not counted.
    EXPECT_EQ(*modified, 8) << "every change the user makes marks the layout modified";
    EXPECT_EQ(model.ColumnName(0), "gridTaskViewColumnTasksName");
    EXPECT_EQ(model.ColumnWidth(Pos(ColumnId::Done)), 55);
    const StoredLayout stored = Capture(model);

    // A second kernel and model share nothing with the first, so whatever arrives in the target
    // came through the stored layout.
    FacadeHarness other;
    TTMTaskDataSource otherSource(*other.kernel.GetTaskManager(), other.clock);
    TaskGridViewModel target(otherSource, true);
    // Both counters are connected before Apply, so they see what it triggers: no modified signal,
    // which would mark a freshly loaded layout as edited, and one columnsChanged in place of one
    // per column.
    const auto targetModified = Count(target, &TaskGridViewModel::layoutModified);
    const auto targetColumns = Count(target, &TaskGridViewModel::columnsChanged);
    Apply(stored, target);
    EXPECT_EQ(Capture(target), stored);
    EXPECT_EQ(*targetModified, 0) << "applying a layout is not a change of the user's";
    EXPECT_EQ(*targetColumns, 1) << "the view hears of a layout once, at its end";
    EXPECT_EQ(target.GroupingPositions(),
              (std::vector<int>{target.PositionOf(ColumnId::Category), target.PositionOf(ColumnId::Priority)}));
}

TEST_F(TaskGridModelTest, LayoutGroupIndexesGiveTheGroupingOrderWhateverTheColumnOrder) {
    StoredLayout layout = Capture(model);
    // Edits the captured copy by column name; the model stays untouched until Apply.
    auto set = [&layout](ColumnId id, int groupIndex) {
        for (StoredColumn& column : layout.columns) {
            if (column.name == FindTaskColumn(id)->name) {
                column.groupIndex = groupIndex;
            }
        }
    };
    // In column order Priority, Status, Category: the layout groups by Category, Status, Priority.
    set(ColumnId::Priority, 2);
    set(ColumnId::Status, 1);
    set(ColumnId::Category, 0);
    // Apply walks the columns from left to right, so it sets index 2 for Priority before 1 and 0
    // exist. The result must still be ordered by index, not by arrival, and reading the layout
    // back must give 0, 1 and 2 again.
    Apply(layout, model);
    EXPECT_EQ(model.GroupingPositions(),
              (std::vector<int>{Pos(ColumnId::Category), Pos(ColumnId::Status), Pos(ColumnId::Priority)}));
    EXPECT_EQ(Capture(model), layout);
}

TEST_F(TaskGridModelTest, TeamColumnsStayHiddenOutsideTheTeamEdition) {
    TaskGridViewModel single(source, false);
    const int resources = single.PositionOf(ColumnId::Resources);
    EXPECT_FALSE(single.ColumnVisible(resources));
    // Outside the team edition the request to show the column is ignored, so a layout stored by a
    // team user cannot bring it up. The column still exists and is found by name, which keeps
    // positions alike in both editions.
    single.SetColumnVisible(resources, true);
    EXPECT_FALSE(single.ColumnVisible(resources));
    EXPECT_TRUE(model.ColumnVisible(Pos(ColumnId::Resources)));
    EXPECT_EQ(single.PositionOfColumn("gridTaskViewColumnTaskResourcesDepartment"),
              single.PositionOf(ColumnId::Department));
    EXPECT_EQ(single.PositionOfColumn("nothing"), -1);
}

TEST_F(TaskGridModelTest, SnapshotOfAGroupedGridHasEveryRowExpanded) {
    ITMCategory* home = Category("Home");
    ITMCategory* work = Category("Work");
    ITMTask* report = Add("Report", work);
    Due(report, At(2026, 3, 20, 14, 0));
    report->SetComplete(50);
    ITMTask* dishes = Add("Dishes", home);
    dishes->SetDone(true);
    model.SetColumnGroupIndex(Pos(ColumnId::Category), 0);
    model.Rebuild();
    ASSERT_EQ(model.RowCount(), 2) << "collapsed on screen";

    const GridSnapshot snapshot = model.Snapshot("Listora");
    EXPECT_EQ(snapshot.title, "Listora");
    // The snapshot lists only visible columns, in this order, so an index into this vector is also
    // an index into columns, cells and footer.
    const std::vector<int> visible = model.VisiblePositions();
    ASSERT_EQ(snapshot.columns.size(), visible.size());
    EXPECT_EQ(snapshot.columns[0].caption, "Done");
    EXPECT_EQ(snapshot.columns[0].width, 55);
    // Home, Dishes, Work, Report: two group rows with one task each, though the grid itself shows
    // two collapsed rows.
    ASSERT_EQ(snapshot.rows.size(), 4u);
    EXPECT_EQ(snapshot.rows[0].groupLevel, 0);
    EXPECT_EQ(snapshot.rows[0].groupText, "Category: Home (1)");
    EXPECT_TRUE(snapshot.rows[0].cells.empty());
    EXPECT_EQ(snapshot.rows[2].groupText, "Category: Work (1)");

    // Goes from column id to position and from there to the index among the visible columns. A
    // hidden column would give an index past the end, where at() throws instead of reading a wrong
    // cell.
    auto cell = [&](std::size_t row, ColumnId id) {
        const auto at = std::find(visible.begin(), visible.end(), model.PositionOf(id)) - visible.begin();
        return snapshot.rows[row].cells.at(static_cast<std::size_t>(at));
    };
    // Level -1 marks a task row; group rows count from 0 and have a text but no cells.
    EXPECT_EQ(snapshot.rows[1].groupLevel, -1);
    EXPECT_EQ(cell(1, ColumnId::Done).kind, GridSnapshotCell::Kind::Boolean);
    EXPECT_EQ(cell(1, ColumnId::Done).value, 1);
    EXPECT_EQ(cell(3, ColumnId::Done).value, 0);
    EXPECT_EQ(cell(3, ColumnId::Name).text, "Report");
    EXPECT_EQ(cell(3, ColumnId::Name).kind, GridSnapshotCell::Kind::Text);
    EXPECT_EQ(cell(3, ColumnId::DueDateTime).kind, GridSnapshotCell::Kind::DateAndTime);
    // A date cell carries the raw number beside the formatted text, so an export can keep it as a
    // real date.
    EXPECT_EQ(cell(3, ColumnId::DueDateTime).value, At(2026, 3, 20, 14, 0));
    EXPECT_EQ(cell(3, ColumnId::DueDateTime).text, "3/20/2026 2:00 PM");
    EXPECT_EQ(cell(3, ColumnId::Complete).kind, GridSnapshotCell::Kind::Number);
    EXPECT_EQ(cell(3, ColumnId::Complete).value, 50);
    // Dishes has no due date, and that is its own kind, not a date of zero.
    EXPECT_EQ(cell(1, ColumnId::DueDateTime).kind, GridSnapshotCell::Kind::Empty);
    EXPECT_EQ(cell(3, ColumnId::Priority).text, "Normal");
    ASSERT_EQ(snapshot.footer.size(), visible.size());
    const auto nameAt = std::find(visible.begin(), visible.end(), Pos(ColumnId::Name)) - visible.begin();
    EXPECT_EQ(snapshot.footer[static_cast<std::size_t>(nameAt)], "Count: 2");
}

// Feeds the model values no editor would produce and expects blanks or readable text, no crash.
// Records count in creation order: 0 has an empty name, 1 the bad bytes, 2 the odd dates.
TEST_F(TaskGridModelTest, DamagedAndHugeValuesShowCleanly) {
    FacadeHarness elsewhere;
    ITMCategory* foreign = elsewhere.kernel.GetCategoryManager()->GetRoot()->AddChild();
    foreign->SetName("Foreign");
    ITMCategory* doomed = Category("Doomed");
    Add("", Category("Kept"));
    // These bytes are not valid UTF-8, so each is shown as the Latin-1 character of its value:
    // 0xFF becomes U+00FF, which is C3 BF in UTF-8, and the stray C3 at the end becomes U+00C3.
    ITMTask* huge = Add(std::string("bad \xFF\xFE bytes \xC3"), foreign);
    // One line of 1,048,576 characters; the display text must come back uncut.
    huge->SetNote({std::string(1 << 20, 'n')});
    ITMTask* odd = Add("odd dates");
    odd->SetDateCreated(1e12);
    odd->SetEstimatedTime(std::numeric_limits<double>::infinity());
    odd->SetActualTime(-1e300);
    Due(odd, -1e9);
    odd->SetPriority(static_cast<TTaskPriority>(200));
    odd->SetStatus(static_cast<TTaskStatus>(77));
    odd->SetDateModified(std::numeric_limits<double>::quiet_NaN());
    Add("in doomed", doomed);
    // Four tasks were added and the one in this category goes with it, which leaves three.
    doomed->GetParent()->DeleteChild(doomed->GetIndex());
    ASSERT_EQ(h.kernel.GetTaskManager()->GetCount(), 3) << "deleting a category deletes its tasks";

    // With groups kept open, the loop below reaches the task rows under each group and not just
    // the group rows.
    model.SetAlwaysExpand(true);
    model.Rebuild();
    EXPECT_EQ(model.DisplayText(1, ColumnId::Name), QString::fromUtf8("bad \xC3\xBF\xC3\xBE bytes \xC3\x83"));
    EXPECT_EQ(model.DisplayText(1, ColumnId::Category), QStringLiteral("Foreign"));
    EXPECT_EQ(model.DisplayText(1, ColumnId::Note).size(), 1 << 20);
    // Dates beyond the displayable range, NaN and an infinite duration show as empty text; for NaN
    // the value itself is an invalid QVariant too.
    EXPECT_EQ(model.DisplayText(2, ColumnId::DateCreated), QString());
    EXPECT_EQ(model.DisplayText(2, ColumnId::DateModified), QString());
    EXPECT_EQ(model.DisplayText(2, ColumnId::DueDateTime), QString());
    EXPECT_EQ(model.DisplayText(2, ColumnId::EstimatedTime), QString());
    EXPECT_EQ(model.Value(2, ColumnId::DateModified), QVariant());

    // Every column sorts and groups without fault, and every cell has a text.
    for (int position = 0; position < model.ColumnCount(); ++position) {
        const TaskColumnDesign& column = model.Column(position);
        model.SortBy(position, SortOrder::Descending, false);
        if (column.groupable) {
            // Not each column can be grouped; the others are only sorted.
            model.SetColumnGroupIndex(position, 0);
        }
        model.Rebuild();
        EXPECT_EQ(model.DataRecordCount(), 3) << column.name;
        for (int row = 0; row < model.RowCount(); ++row) {
            if (model.IsGroupRow(row)) {
                EXPECT_FALSE(model.GroupRowText(row).isEmpty());
                // A group row has no record, so asking for cell texts would have no task to read.
                continue;
            }
            // Goes through the full column design, so hidden columns are formatted too.
            for (const TaskColumnDesign& each : TaskColumns()) {
                model.DisplayText(model.RecordOfRow(row), each.id);
            }
        }
        // The snapshot expands groups and here the grid does as well, so the row counts must
        // agree.
        EXPECT_EQ(model.Snapshot("x").rows.size(), static_cast<std::size_t>(model.RowCount()));
        // Removes the grouping again, so the next column is grouped alone and not nested under
        // this one.
        model.SetColumnGroupIndex(position, -1);
    }
}

} // namespace
} // namespace listora::test
