/*
 * Checks the grid's view model against lists of expected rows, with tasks made in a kernel whose
 * clock stands still until a test moves it. The tests set sorting, grouping, filter or text
 * options on the model, call Rebuild to read the tasks, and compare rows, totals and cell texts.
 * Records number the tasks in list order, filtered or not; rows number what is drawn, group rows
 * included, so one task can have a different number in each. After a reading, new sorting,
 * grouping or expansion must show without another Rebuild.
 */
#include "ui/models/task_grid_view_model.h"

#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "filter/filter_item_field_array.h"
#include "task_grid_model_fixture.h"

#include <functional>

namespace listora::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(TaskGridModelTest, UnsortedRowsFollowTheTaskList) {
    Add("b");
    Add("a");
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"b", "a"}));
    EXPECT_FALSE(model.IsSorted());
}

// The list order is apple, Banana, empty name. Of the cases below only Category descending expects
// that same order, so a sort that did nothing would fail in the others.
TEST_F(TaskGridModelTest, SortComparisonsPerColumn) {
    ITMCategory* top = Category("Zeta");
    ITMCategory* child = Category("Alpha", top);
    ITMCategory* second = Category("Beta");
    ITMTask* a = Add("apple", second);
    a->SetPriority(tpUrgent);
    ITMTask* b = Add("Banana", child);
    b->SetPriority(tpLowest);
    ITMTask* c = Add("", top);
    c->SetPriority(tpNormal);
    // Time Left orders by due date-time minus now even where the cell is empty: the task without due date
    // (its once-rule starts at its creation, now) comes between the overdue and the future one.
    Due(a, h.clock.Now() + 3.0);
    Due(b, h.clock.Now() - 1.0);
    // Being done does not take the task out of the Time Left order: Banana still counts with its
    // minus one day, below the empty name at about zero and apple at plus three.
    b->SetDone(true);
    struct Case {
        ColumnId id;
        SortOrder order;
        Names rows;
    };
    // With apple before Banana, names must compare without regard to case, since by character code
    // the capital B would come first. In the Done case apple and the empty name tie as not done,
    // and the tie keeps their task list order although the direction is descending.
    const Case cases[] = {
        {ColumnId::Name, SortOrder::Ascending, {"", "apple", "Banana"}},
        {ColumnId::Name, SortOrder::Descending, {"Banana", "apple", ""}},
        {ColumnId::Priority, SortOrder::Ascending, {"Banana", "", "apple"}},
        {ColumnId::Priority, SortOrder::Descending, {"apple", "", "Banana"}},
        {ColumnId::TimeLeft, SortOrder::Ascending, {"Banana", "", "apple"}},
        // Category in tree order: Zeta, its child Alpha, then Beta; not by name.
        {ColumnId::Category, SortOrder::Ascending, {"", "Banana", "apple"}},
        {ColumnId::Category, SortOrder::Descending, {"apple", "Banana", ""}},
        // Empty first when ascending.
        {ColumnId::DueDateTime, SortOrder::Ascending, {"", "Banana", "apple"}},
        {ColumnId::Done, SortOrder::Descending, {"Banana", "apple", ""}},
    };
    for (const Case& test : cases) {
        model.SortBy(Pos(test.id), test.order, false);
        model.Rebuild();
        EXPECT_EQ(Rows(), test.rows) << FindTaskColumn(test.id)->caption;
    }
    model.ClearSorting();
    EXPECT_EQ(Rows(), (Names{"apple", "Banana", ""})) << "clearing the sort returns to the task list order";
}

// SortBy with true as its last argument adds a sort column behind the present ones, or turns one
// that is already there without moving it. With false it drops the other columns first.
TEST_F(TaskGridModelTest, SeveralSortColumnsApplyInOrderAndShiftClickFlipsOne) {
    Add("b")->SetPriority(tpHigh);
    Add("a")->SetPriority(tpHigh);
    Add("c")->SetPriority(tpLow);
    model.Rebuild();
    model.SortBy(Pos(ColumnId::Priority), SortOrder::Descending, false);
    model.SortBy(Pos(ColumnId::Name), SortOrder::Ascending, true);
    EXPECT_EQ(Rows(), (Names{"a", "b", "c"}));
    model.SortBy(Pos(ColumnId::Name), SortOrder::Descending, true);
    EXPECT_EQ(Rows(), (Names{"b", "a", "c"}));
    EXPECT_EQ(model.SortOrders(),
              (std::vector<std::pair<int, int>>{{Pos(ColumnId::Priority), 2}, {Pos(ColumnId::Name), 2}}));
    // The rows alone would not show that Priority is gone: a, b, c is also what Priority and Name
    // gave together above. That is why the column's own state is asked first.
    model.SortBy(Pos(ColumnId::Name), SortOrder::Ascending, false);
    EXPECT_EQ(model.ColumnSort(Pos(ColumnId::Priority)), SortOrder::None);
    EXPECT_EQ(Rows(), (Names{"a", "b", "c"}));
    model.SortBy(Pos(ColumnId::Note), SortOrder::Ascending, false);
    EXPECT_EQ(model.ColumnSort(Pos(ColumnId::Note)), SortOrder::None) << "the note column is not sortable";
}

// Work leads in descending category order, so d is first. Within Home the Low task a precedes the
// High ones, Status is the same for all five and decides nothing, and Name descending puts c
// before the other two. A column that ties has to pass the decision on.
TEST_F(TaskGridModelTest, FourSortColumnsApplyInOrder) {
    ITMCategory* home = Category("Home");
    ITMCategory* work = Category("Work");
    Add("d", work)->SetPriority(tpLow);
    Add("c", home)->SetPriority(tpHigh);
    Add("B", home)->SetPriority(tpHigh);
    Add("a", home)->SetPriority(tpLow);
    Add("b", home)->SetPriority(tpHigh);
    model.Rebuild();
    model.SortBy(Pos(ColumnId::Category), SortOrder::Descending, false);
    model.SortBy(Pos(ColumnId::Priority), SortOrder::Ascending, true);
    model.SortBy(Pos(ColumnId::Status), SortOrder::Ascending, true);
    model.SortBy(Pos(ColumnId::Name), SortOrder::Descending, true);
    // "B" and "b" are equal without regard to case: they keep the task list order.
    EXPECT_EQ(Rows(), (Names{"d", "a", "c", "B", "b"}));
}

// The group key is the calendar day, so 17:00 and 8:00 on 20 March share a group, and inside it
// late stays before early as in the task list. A missing due date gives an empty value, hence the
// two spaces before the count.
TEST_F(TaskGridModelTest, GroupingByDueDateJoinsTheDayAndPutsTasksWithoutDueDateFirst) {
    Due(Add("late"), At(2026, 3, 20, 17, 0));
    Add("none 1");
    Due(Add("early"), At(2026, 3, 20, 8, 0));
    Due(Add("other day"), At(2026, 3, 22, 8, 0));
    Add("none 2");
    model.SetAlwaysExpand(true);
    model.SetColumnGroupIndex(Pos(ColumnId::DueDateTime), 0);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"[Due Date&Time:  (2)]", "none 1", "none 2", "[Due Date&Time: 3/20/2026 (2)]", "late",
                             "early", "[Due Date&Time: 3/22/2026 (1)]", "other day"}));
    // Sorting the grouped column descending turns the groups round; within a day the list order stays.
    model.SortBy(Pos(ColumnId::DueDateTime), SortOrder::Descending, false);
    EXPECT_EQ(Rows(), (Names{"[Due Date&Time: 3/22/2026 (1)]", "other day", "[Due Date&Time: 3/20/2026 (2)]", "late",
                             "early", "[Due Date&Time:  (2)]", "none 1", "none 2"}));
    // Ungrouped, the date column sorts by the whole date-time.
    model.SetColumnGroupIndex(Pos(ColumnId::DueDateTime), -1);
    model.SortBy(Pos(ColumnId::DueDateTime), SortOrder::Ascending, false);
    EXPECT_EQ(Rows(), (Names{"none 1", "none 2", "early", "late", "other day"}));
}

TEST_F(TaskGridModelTest, GroupRowTextsPerColumn) {
    ITMCategory* alpha = Category("Alpha");
    ITMCategory* beta = Category("Beta", alpha);
    ITMTask* task = Add("x", Category("D", beta));
    task->SetEstimatedTime(1.5);
    task->SetActualTime(10.0 / 1440.0);
    task->SetPriority(tpHigh);
    Due(task, h.clock.Now() + 1.0 / 24.0);
    task->SetStatus(tsOpen);
    struct Case {
        ColumnId id;
        int roundEA;
        std::string text;
    };
    // The number beside the column picks the duration form. For 1.5 days form 0 gives 1d 12h 0m
    // and form 1 counts the hours through, 36h 0m. Form 2 has no minutes, so 10 minutes read 0d
    // 0h. One hour in form 0 has no day part but keeps a leading space, which makes two spaces
    // after the caption.
    const Case cases[] = {
        {ColumnId::Category, 0, "Category: D    [ Alpha->Beta ] (1)"},
        {ColumnId::Priority, 0, "Priority: High (1)"},
        {ColumnId::Status, 0, "Status: Open (1)"},
        {ColumnId::TimeLeft, 0, "Time Left:  1h 0m (1)"},
        {ColumnId::EstimatedTime, 0, "Estimated Time: 1d 12h 0m (1)"},
        {ColumnId::EstimatedTime, 1, "Estimated Time: 36h 0m (1)"},
        {ColumnId::ActualTime, 2, "Actual Time: 0d 0h (1)"},
        {ColumnId::DueDate, 0, "Due Date: 3/19/2026 (1)"},
        {ColumnId::DateCreated, 0, "Date Created: 3/19/2026 (1)"},
        {ColumnId::DateCompleted, 0, "Date Completed:  (1)"},
        {ColumnId::Name, 0, "Name: x (1)"},
    };
    model.SetAlwaysExpand(true);
    for (const Case& c : cases) {
        model.SetTextOptions({c.roundEA, true});
        model.SetColumnGroupIndex(Pos(c.id), 0);
        model.Rebuild();
        ASSERT_EQ(model.RowCount(), 2);
        EXPECT_EQ(model.GroupRowText(0).toStdString(), c.text);
        EXPECT_EQ(model.GroupRowText(1), QString()) << "a task row has no group text";
        // Index 0 inserts in front of the grouping columns already there. A column left over from
        // this case would give the next one a second level and three rows instead of two.
        model.SetColumnGroupIndex(Pos(c.id), -1);
    }
}

// Home comes first by its place in the category tree, although the first task is in Work. Inside
// Work the Low group precedes High, so w2 stands above w1 against the list order.
TEST_F(TaskGridModelTest, TwoGroupingLevelsNestInOrder) {
    ITMCategory* home = Category("Home");
    ITMCategory* work = Category("Work");
    Add("w1", work)->SetPriority(tpHigh);
    Add("h1", home)->SetPriority(tpLow);
    Add("w2", work)->SetPriority(tpLow);
    Add("h2", home)->SetPriority(tpLow);
    model.SetColumnGroupIndex(Pos(ColumnId::Priority), 0);
    model.SetColumnGroupIndex(Pos(ColumnId::Category), 0); // inserted before Priority
    model.SetAlwaysExpand(true);
    model.Rebuild();
    EXPECT_EQ(model.GroupingPositions(), (std::vector<int>{Pos(ColumnId::Category), Pos(ColumnId::Priority)}));
    EXPECT_EQ(Rows(), (Names{"[Category: Home (2)]", "[Priority: Low (2)]", "h1", "h2", "[Category: Work (2)]",
                             "[Priority: Low (1)]", "w2", "[Priority: High (1)]", "w1"}));
    EXPECT_EQ(model.GroupLevel(0), 0);
    EXPECT_EQ(model.GroupLevel(1), 1);
    EXPECT_EQ(model.GroupLevel(2), 2);
}

TEST_F(TaskGridModelTest, ExpandingAndCollapsingMapsRowsAndRecords) {
    ITMCategory* home = Category("Home");
    ITMCategory* work = Category("Work");
    Add("w1", work);
    Add("h1", home);
    Add("w2", work);
    model.SetColumnGroupIndex(Pos(ColumnId::Category), 0);
    const auto resets = Count(model, &TaskGridViewModel::rowsReset);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"[Category: Home (1)]", "[Category: Work (2)]"})) << "groups start collapsed";
    // A record in a collapsed group has no row and still passes the filter, so a -1 from
    // RowOfRecord does not by itself mean that the task is filtered out.
    EXPECT_EQ(model.RowOfRecord(0), -1);
    EXPECT_TRUE(model.RecordPasses(0));
    model.SetExpanded(1, true);
    EXPECT_EQ(Rows(), (Names{"[Category: Home (1)]", "[Category: Work (2)]", "w1", "w2"}));
    EXPECT_TRUE(model.IsExpanded(1));
    EXPECT_EQ(model.RecordOfRow(1), -1);
    EXPECT_EQ(model.RowOfRecord(2), 3);
    EXPECT_EQ(model.GroupRowOf(3), 1);
    EXPECT_EQ(model.GroupRecordCount(1), 2);
    // The expansion outlives a rebuild, also when a category comes before the expanded one.
    ITMCategory* first = Category("First");
    // The new first group pushes Work from row 1 to row 2 and puts Home in row 1. Work alone must
    // be open afterwards, so the expansion has to belong to the group and not to a row number.
    h.kernel.GetCategoryManager()->GetRoot()->MoveChild(first->GetIndex(), 0);
    Add("f1", first);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"[Category: First (1)]", "[Category: Home (1)]", "[Category: Work (2)]", "w1", "w2"}));
    model.ExpandAll();
    EXPECT_EQ(model.RowCount(), 7);
    // Over 3 group rows and 4 task rows, RecordOfRow and RowOfRecord must undo each other, and a
    // negative record must mean a group row.
    for (int row = 0; row < model.RowCount(); ++row) {
        const int record = model.RecordOfRow(row);
        EXPECT_EQ(record < 0, model.IsGroupRow(row));
        if (record >= 0) {
            EXPECT_EQ(model.RowOfRecord(record), row);
        }
    }
    model.CollapseAll();
    EXPECT_EQ(model.RowCount(), 3);
    model.SetAlwaysExpand(true);
    EXPECT_EQ(model.RowCount(), 7);
    model.SetExpanded(0, false);
    model.CollapseAll();
    EXPECT_EQ(model.RowCount(), 7) << "Always Expand keeps every group open";
    EXPECT_GE(*resets, 5);
    EXPECT_EQ(model.RecordOfRow(99), -1);
    EXPECT_EQ(model.RowOfRecord(99), -1);
    EXPECT_EQ(model.RowOfRecord(-1), -1);
}

TEST_F(TaskGridModelTest, FooterAndGroupSummariesInTheThreeDurationForms) {
    ITMCategory* home = Category("Home");
    ITMCategory* work = Category("Work");
    ITMTask* a = Add("a", work);
    a->SetEstimatedTime(1.0);
    a->SetActualTime(10.0 / 1440.0);
    ITMTask* b = Add("b", work);
    b->SetEstimatedTime(0.5);
    b->SetActualTime(1.0 / 24.0);
    ITMTask* c = Add("c", home);
    c->SetEstimatedTime(23.75 / 24.0);
    struct Case {
        int roundEA;
        std::string estimated;
        std::string actual;
    };
    // The estimates are 24h, 12h and 23h 45m, together 59h 45m or 2d 11h 45m. Form 2 rounds to the
    // nearest hour, so 59.75 hours become 60 and read 2d 12h, while the actual 1h 10m goes down to
    // 0d 1h.
    const Case cases[] = {
        {0, "2d 11h 45m", " 1h 10m"},
        {1, "59h 45m", "1h 10m"},
        {2, "2d 12h", "0d 1h"},
    };
    for (const Case& test : cases) {
        model.SetTextOptions({test.roundEA, true});
        model.Rebuild();
        EXPECT_EQ(model.FooterText(Pos(ColumnId::Name)).toStdString(), "Count: 3");
        EXPECT_EQ(model.FooterText(Pos(ColumnId::EstimatedTime)).toStdString(), test.estimated);
        EXPECT_EQ(model.FooterText(Pos(ColumnId::ActualTime)).toStdString(), test.actual);
        EXPECT_EQ(model.FooterText(Pos(ColumnId::Priority)), QString());
    }
    model.SetTextOptions({0, true});
    model.SetColumnGroupIndex(Pos(ColumnId::Category), 0);
    model.SetFooterKind(Pos(ColumnId::ActualTime), SummaryKind::Max);
    model.SetFooterKind(Pos(ColumnId::EstimatedTime), SummaryKind::Average);
    model.SetFooterKind(Pos(ColumnId::Complete), SummaryKind::Min);
    model.SetFooterKind(Pos(ColumnId::Name), SummaryKind::None);
    model.SetFooterKind(Pos(ColumnId::Priority), SummaryKind::Count);
    ASSERT_EQ(Rows(), (Names{"[Category: Home (1)]", "[Category: Work (2)]"}));
    EXPECT_EQ(model.FooterText(Pos(ColumnId::ActualTime)).toStdString(), "Max:  1h 0m");
    // 59h 45m over three tasks is 19h 55m. The Work group has 36h over two tasks, so its own
    // average below is 18h.
    EXPECT_EQ(model.FooterText(Pos(ColumnId::EstimatedTime)).toStdString(), "AVG:  19h 55m");
    EXPECT_EQ(model.FooterText(Pos(ColumnId::Complete)).toStdString(), "Min: 0");
    EXPECT_EQ(model.FooterText(Pos(ColumnId::Name)), QString());
    EXPECT_EQ(model.FooterText(Pos(ColumnId::Priority)).toStdString(), "Count: 3");
    EXPECT_EQ(model.GroupSummaryText(1, Pos(ColumnId::EstimatedTime)).toStdString(), "AVG:  18h 0m");
    EXPECT_EQ(model.GroupSummaryText(1, Pos(ColumnId::Priority)).toStdString(), "Count: 2");
    EXPECT_EQ(model.GroupSummaryText(0, Pos(ColumnId::ActualTime)).toStdString(), "Max:  0m");
}

TEST_F(TaskGridModelTest, FilterDecidesWhichTasksAreRowsAndCounted) {
    Add("keep")->SetPriority(tpHigh);
    Add("drop")->SetPriority(tpLow);
    Add("keep too")->SetPriority(tpHigh);
    // The kernel's current filter, as the controller hands it over.
    ITMFilterItem* work = h.kernel.GetFilterManager()->GetWorkItem();
    auto* priority = dynamic_cast<TTMFilterItemField_Array*>(work->AddField("TTMFilterItemField_Array", "FPriority"));
    ASSERT_NE(priority, nullptr);
    priority->Add("3", "High");
    // TestTask leaves its verdict in pass, which starts as true. The model keeps this function and
    // calls it when it reads, so the filter item must live as long as the filter is set.
    model.SetFilter([work](const ITMTask* task) {
        bool pass = true;
        work->TestTask(task, pass);
        return pass;
    });
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"keep", "keep too"}));
    EXPECT_EQ(model.DataRecordCount(), 2);
    EXPECT_EQ(model.FooterText(Pos(ColumnId::Name)).toStdString(), "Count: 2");
    // Record numbers still count the filtered task: "drop" is record 1 without a row, and "keep
    // too" is record 2 in row 1.
    EXPECT_FALSE(model.RecordPasses(1));
    EXPECT_EQ(model.RowOfRecord(1), -1);
    EXPECT_EQ(model.RowOfRecord(2), 1);
    model.SetFilter(nullptr);
    model.Rebuild();
    EXPECT_EQ(model.RowCount(), 3);
}

TEST_F(TaskGridModelTest, DisplayTextsOfCells) {
    // The é is stored as the single byte E9. Alone that byte is not valid UTF-8, so names have to
    // be decoded one byte per character for the cell to read Café.
    ITMTask* task = Add("Caf\xE9", Category("Work"));
    Due(task, At(2026, 3, 20, 14, 5));
    task->SetPriority(tpUrgent);
    task->SetStatus(tsPutOnHold);
    task->SetEstimatedTime(1.5);
    task->SetComplete(30);
    task->SetURL("file:///tmp/x");
    model.SetTextOptions({1, true});
    model.Rebuild();
    struct Case {
        ColumnId id;
        QString text;
    };
    // From 19 March 9:30 to 20 March 14:05 is 1d 4h 35m. Duration form 1 turns the estimate into
    // 36h 0m but leaves Time Left with its days.
    const Case cases[] = {
        {ColumnId::Name, QStringLiteral(u"Café")},
        {ColumnId::DueDateTime, QStringLiteral("3/20/2026 2:05 PM")},
        {ColumnId::DueDate, QStringLiteral("3/20/2026")},
        {ColumnId::Priority, QStringLiteral("Urgent")},
        {ColumnId::Status, QStringLiteral("Put On Hold")},
        {ColumnId::EstimatedTime, QStringLiteral("36h 0m")},
        {ColumnId::TimeLeft, QStringLiteral("1d 4h 35m")},
        {ColumnId::DaysLeft, QStringLiteral("1")},
        {ColumnId::Category, QStringLiteral("Work")},
        {ColumnId::Complete, QStringLiteral("30 %")},
        {ColumnId::Hyperlink, QStringLiteral("file:///tmp/x")},
        {ColumnId::DateCompleted, QString()},
        {ColumnId::Done, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.DisplayText(0, c.id), c.text) << FindTaskColumn(c.id)->caption;
    }
    EXPECT_FALSE(model.IsOverdue(0));
    // At 21 March 9:30 the due time lies 19h 25m back. No Rebuild is called, so the overdue state
    // and the text must be worked out from the clock when they are asked for.
    h.clock.Advance(2.0);
    EXPECT_TRUE(model.IsOverdue(0));
    EXPECT_EQ(model.DisplayText(0, ColumnId::TimeLeft), QStringLiteral("- 19h 25m"));
}

TEST_F(TaskGridModelTest, TogglingDoneThroughTheSourceShowsAtTheNextRebuild) {
    ITMTask* task = Add("a");
    Due(task, h.clock.Now() + 1.0);
    model.SortBy(Pos(ColumnId::Done), SortOrder::Ascending, false);
    Add("b");
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"a", "b"}));
    ASSERT_TRUE(source.SetValue(0, ColumnId::Done, true));
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"b", "a"}));
    // DisplayText and IsDone take a record number, not a row: record 0 is still "a", although it
    // now stands in row 1.
    EXPECT_EQ(model.DisplayText(0, ColumnId::TimeLeft), QString()) << "a done task shows no time left";
    EXPECT_TRUE(model.IsDone(0));
}

} // namespace
} // namespace listora::test

namespace listora::test {
namespace {

// After any one task changes, putting its record in place gives the rows, groups and footer a full
// rebuild gives.
TEST_F(TaskGridModelTest, OneChangedRecordLandsWhereAFullRebuildPutsIt) {
    // Even records go to Home and odd ones to Work. The third category starts without tasks, so
    // that a later change has to create its group.
    std::vector<ITMCategory*> categories{Category("Home"), Category("Work"), Category("Empty")};
    for (int i = 0; i < 24; ++i) {
        ITMTask* task = Add("task " + std::to_string(i % 7), categories[static_cast<std::size_t>(i % 2)]);
        task->SetPriority(static_cast<TTaskPriority>(i % 4));
        task->SetEstimatedTime(i / 24.0);
    }
    const auto filter = [](const ITMTask* task) { return !task->GetDone(); };
    auto arrange = [&filter](TaskGridViewModel& grid) {
        grid.SetFilter(filter);
        grid.SetAlwaysExpand(true);
        grid.SetColumnGroupIndex(grid.PositionOf(ColumnId::Category), 0);
        grid.SortBy(grid.PositionOf(ColumnId::Priority), SortOrder::Descending, false);
        grid.SortBy(grid.PositionOf(ColumnId::Name), SortOrder::Ascending, true);
        grid.Rebuild();
    };
    arrange(model);
    // The changes pile up: each is applied to four records before the next begins, 28 steps in
    // all. Records 5, 11 and 23 are in Work from the start, so the move to categories[1] shifts
    // only record 0; for the others it checks that a change without effect disturbs nothing.
    const std::function<void(ITMTask*)> changes[] = {
        [](ITMTask* task) { task->SetDone(true); },               // filtered out
        [](ITMTask* task) { task->SetDone(false); },              // back in
        [](ITMTask* task) { task->SetPriority(tpUrgent); },       // moves within its group
        [&](ITMTask* task) { task->SetCategory(categories[1]); }, // to another group
        [&](ITMTask* task) { task->SetCategory(categories[2]); }, // to a group not there yet
        [](ITMTask* task) { task->SetName("A first"); },
        [](ITMTask* task) { task->SetEstimatedTime(3.0); },
    };
    int step = 0;
    for (const auto& change : changes) {
        for (const int record : {0, 5, 11, 23}) {
            change(source.Task(record));
            // The task has its new values before the model hears of it, so the model must take the
            // record out of its old row and totals without being told what it was like.
            model.RecordChanged(record);
            TaskGridViewModel fresh(source, true);
            fresh.SetLocaleFormats(LocaleFormats{});
            arrange(fresh);
            ASSERT_EQ(model.RowCount(), fresh.RowCount()) << "step " << step;
            for (int row = 0; row < model.RowCount(); ++row) {
                EXPECT_EQ(model.RecordOfRow(row), fresh.RecordOfRow(row)) << "step " << step << " row " << row;
                EXPECT_EQ(model.GroupRowText(row), fresh.GroupRowText(row)) << "step " << step << " row " << row;
                EXPECT_EQ(model.GroupSummaryText(row, model.PositionOf(ColumnId::EstimatedTime)),
                          fresh.GroupSummaryText(row, fresh.PositionOf(ColumnId::EstimatedTime)));
            }
            EXPECT_EQ(model.FooterText(Pos(ColumnId::EstimatedTime)), fresh.FooterText(Pos(ColumnId::EstimatedTime)));
            EXPECT_EQ(model.FooterText(Pos(ColumnId::Name)), fresh.FooterText(Pos(ColumnId::Name)));
            ++step;
        }
    }
}

TEST_F(TaskGridModelTest, ASortOrGroupingAfterAReadingShowsTheTasksAsTheyAreNow) {
    // Between the reading and the header click: nothing, one task changed in place, the filter changed,
    // a summary changed its kind. The rows and totals are those a fresh reading gives.
    enum class Between { Nothing, TaskChanged, FilterChanged, SummaryKind };
    struct Case {
        Between between;
        std::vector<std::string> rows;
        std::string estimated;
    };
    // In hours the estimates are a 12, b 4 and c 8. Their sum of 24 reads 1d 0m, with the zero
    // hours left out. Raising a to 20 gives 32, or 1d 8h 0m; without Home's c 16 remain; the
    // largest is 12.
    const Case cases[] = {
        {Between::Nothing, {"[Category: Work (2)]", "b", "a", "[Category: Home (1)]", "c"}, "1d 0m"},
        {Between::TaskChanged, {"[Category: Work (2)]", "b", "a", "[Category: Home (1)]", "c"}, "1d 8h 0m"},
        {Between::FilterChanged, {"[Category: Work (2)]", "b", "a"}, " 16h 0m"},
        {Between::SummaryKind, {"[Category: Work (2)]", "b", "a", "[Category: Home (1)]", "c"}, "Max:  12h 0m"},
    };
    for (const Case& test : cases) {
        h.kernel.Clear();
        ITMCategory* work = Category("Work");
        ITMCategory* home = Category("Home");
        ITMTask* a = Add("a", work);
        a->SetEstimatedTime(0.5);
        Add("b", work)->SetEstimatedTime(1.0 / 6.0);
        Add("c", home)->SetEstimatedTime(1.0 / 3.0);
        // The model is shared by the cases, so the filter, sorting, grouping and summary kind the
        // previous case left must be undone before this reading.
        model.SetFilter({});
        model.ClearSorting();
        model.SetColumnGroupIndex(Pos(ColumnId::Category), -1);
        model.SetFooterKind(Pos(ColumnId::EstimatedTime), SummaryKind::Sum);
        model.SetAlwaysExpand(true);
        model.Rebuild();
        switch (test.between) {
        case Between::Nothing:
            break;
        case Between::TaskChanged:
            a->SetEstimatedTime(5.0 / 6.0);
            model.RecordChanged(0);
            break;
        case Between::FilterChanged:
            model.SetFilter([home](const ITMTask* task) { return task->GetCategory() != home; });
            break;
        case Between::SummaryKind:
            model.SetFooterKind(Pos(ColumnId::EstimatedTime), SummaryKind::Max);
            break;
        }
        // No Rebuild follows these two calls. They must bring in whatever changed since the
        // reading, and the footer has to agree with the rows they give.
        model.SortBy(Pos(ColumnId::Name), SortOrder::Descending, false);
        model.SetColumnGroupIndex(Pos(ColumnId::Category), 0);
        EXPECT_EQ(Rows(), test.rows) << static_cast<int>(test.between);
        EXPECT_EQ(model.FooterText(Pos(ColumnId::EstimatedTime)).toStdString(), test.estimated)
            << static_cast<int>(test.between);
    }
}

} // namespace
} // namespace listora::test
