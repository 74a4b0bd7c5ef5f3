/*
 * Pins down the task grid's column table and the cell values its data source derives from tasks.
 * The first test needs nothing but the static table. The others use the fixture's kernel, clock
 * and source: they add tasks, change them directly, and read cells by record number and column id,
 * or through the Qt model interface. Expected times come from the fixture's clock, so they can be
 * compared exactly.
 */
#include "ui/models/task_data_source.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "task_grid_model_fixture.h"

#include <set>

namespace listora::test {
namespace {

TEST(TaskColumnsTest, EveryColumnOnceWithItsStoredNameAndFixedParts) {
    const auto& columns = TaskColumns();
    ASSERT_EQ(columns.size(), 22u);
    // Sets drop duplicates, so a size of 22 after the loop proves that no name and no id occurs
    // twice.
    std::set<std::string_view> names;
    std::set<ColumnId> ids;
    for (const TaskColumnDesign& column : columns) {
        names.insert(column.name);
        ids.insert(column.id);
        // The addresses are compared, not the contents: both lookups must return the entry inside
        // the table itself. Finding a column's position by pointer subtraction, as a later test
        // does, depends on this.
        EXPECT_EQ(FindTaskColumn(column.name), &column);
        EXPECT_EQ(FindTaskColumn(column.id), &column);
    }
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(ids.size(), 22u);
    // These ids have no column in the table, yet the data source still accepts them, as the value
    // tests below show for all three.
    for (const ColumnId unbound : {ColumnId::CategoryName, ColumnId::HasReminder, ColumnId::Unused10}) {
        EXPECT_EQ(FindTaskColumn(unbound), nullptr);
    }
    // Names are matched letter for letter. The table's own spelling is the one with a double l,
    // listed below, so this one finds nothing.
    EXPECT_EQ(FindTaskColumn("gridTaskViewColumnTaskDateCompleted"), nullptr);

    struct Expected {
        std::string_view name;
        ColumnId id;
        int width;
        bool resizable;
        bool visible;
        bool teamOnly;
        bool sortable;
        bool groupable;
        std::string_view filterField;
    };
    // The stored names and filter fields are compared exactly as spelt here, so changing a
    // spelling in the table breaks this test. Two columns may share one filter field: both due
    // date columns use FDueDate.
    const Expected expected[] = {
        {"gridTaskViewColumnTasksDone", ColumnId::Done, 55, false, true, false, true, false, ""},
        {"gridTaskViewColumnTaskState", ColumnId::State, 66, true, true, false, true, false, ""},
        {"gridTaskViewColumnTasksPriority", ColumnId::Priority, 0, true, true, false, true, true, "FPriority"},
        {"gridTaskViewColumnTasksdue_date", ColumnId::DueDateTime, 0, true, true, false, true, true, "FDueDate"},
        {"gridTaskViewColumnTasksDueDateShort", ColumnId::DueDate, 0, true, false, false, true, true, "FDueDate"},
        {"gridTaskViewColumnTaskComplete", ColumnId::Complete, 0, true, true, false, true, false, ""},
        {"gridTaskViewColumnTasksdescription", ColumnId::Note, 0, true, false, false, false, true, ""},
        {"gridTaskViewColumnTaskDateComplleted", ColumnId::DateCompleted, 0, true, false, false, true, true,
         "FDateCompletted"},
        {"gridTaskViewColumnTaskResources", ColumnId::Resources, 64, true, true, true, true, true, "FAssignment"},
        {"gridTaskViewColumnTaskResourcesDepartment", ColumnId::Department, 0, true, true, true, true, true, ""},
        {"gridTaskViewColumnTaskActualTime", ColumnId::ActualTime, 0, true, false, false, true, true, ""},
    };
    for (const Expected& e : expected) {
        const TaskColumnDesign* column = FindTaskColumn(e.name);
        // Stops the test on a missing column, since the checks after it dereference the pointer.
        ASSERT_NE(column, nullptr) << e.name;
        EXPECT_EQ(column->id, e.id) << e.name;
        EXPECT_EQ(column->fixedWidth, e.width) << e.name;
        EXPECT_EQ(column->resizable, e.resizable) << e.name;
        EXPECT_EQ(column->visibleAtFirst, e.visible) << e.name;
        EXPECT_EQ(column->teamOnly, e.teamOnly) << e.name;
        EXPECT_EQ(column->sortable, e.sortable) << e.name;
        EXPECT_EQ(column->groupable, e.groupable) << e.name;
        EXPECT_EQ(column->filterField, e.filterField) << e.name;
    }
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class TaskDataSourceTest : public TaskGridModelTest {};

TEST_F(TaskDataSourceTest, ValueOfEveryColumnForAFullTask) {
    ITMCategory* work = Category("Work");
    ITMTask* task = Add("Write report", work);
    const DateTime due = At(2026, 3, 21, 15, 0);
    Due(task, due);
    task->SetPriority(tpHigh);
    task->SetStatus(tsOpen);
    task->SetComplete(40);
    task->SetURL("https://example.org");
    // The trailing blanks are there on purpose: the plain note is expected as two lines joined by
    // CR LF with nothing after "second".
    task->SetNote({"first line", "second   "});
    task->SetNoteRTF({"{\\rtf1 x}"});
    task->SetEstimatedTime(1.5);
    task->SetActualTime(0.25);
    task->SetIsReminder(true);
    // Date and time of the reminder are stored apart, the time as 8:00 on 30 December 1899.
    // RecomputeReminder joins them, and ReminderTime then reads 20 March 2026, 8:00.
    task->SetReminderDate(At(2026, 3, 20));
    task->SetReminderTime(At(1899, 12, 30, 8, 0));
    task->RecomputeReminder();
    // The created and opened dates are expected to equal this value, although the task was made
    // and opened earlier in the test. That works because the fixture's clock stands still between
    // the calls.
    const DateTime now = h.clock.Now();

    struct Case {
        ColumnId id;
        QVariant value;
    };
    // An absent value is an empty QVariant, as for the completion date of an open task. The
    // resource texts differ: with nobody assigned they are an empty string, which QVariant does
    // not treat as equal to an empty variant. State combines one bit for the note, one for the
    // reminder and one for the link.
    const Case cases[] = {
        {ColumnId::Name, QStringLiteral("Write report")},
        {ColumnId::Note, QStringLiteral("first line\r\nsecond")},
        {ColumnId::Priority, 3},
        {ColumnId::DueDateTime, due},
        {ColumnId::DueDate, due},
        {ColumnId::Done, false},
        {ColumnId::CategoryName, QStringLiteral("Work")},
        {ColumnId::HasReminder, true},
        {ColumnId::ReminderTime, At(2026, 3, 20, 8, 0)},
        {ColumnId::Category, QString::fromStdString(work->GetId())},
        {ColumnId::Unused10, QVariant()},
        {ColumnId::Complete, 40},
        {ColumnId::TimeLeft, due - now},
        {ColumnId::Status, 1},
        {ColumnId::Hyperlink, QStringLiteral("https://example.org")},
        {ColumnId::DateCreated, now},
        {ColumnId::DateOpened, now},
        {ColumnId::DateCompleted, QVariant()},
        {ColumnId::DateModified, task->GetDateModified()},
        {ColumnId::Resources, QString()},
        {ColumnId::Department, QString()},
        {ColumnId::State, kIndicatorNote | kIndicatorReminder | kIndicatorLink},
        {ColumnId::DaysLeft, 2},
        {ColumnId::EstimatedTime, 1.5},
        {ColumnId::ActualTime, 0.25},
    };
    for (const Case& c : cases) {
        const QVariant value = source.Value(0, c.id);
        EXPECT_EQ(value, c.value) << static_cast<int>(c.id) << ": " << value.toString().toStdString();
    }
    // The same column now gives the RTF lines. Here the line break after the last line is kept,
    // while the plain text above ended without one.
    source.SetNoteAsPlainText(false);
    EXPECT_EQ(source.Value(0, ColumnId::Note), QStringLiteral("{\\rtf1 x}\r\n"));
    EXPECT_EQ(source.RecordId(0), task->GetId());
}

TEST_F(TaskDataSourceTest, ValuesThatDependOnTheTasksState) {
    // Records are numbered in the order of adding: 0 has no due date, 1 is done, 2 is overdue. The
    // numbers 3 and -1 in the table lie just outside the list.
    ITMTask* plain = Add("no due date, created");
    ITMTask* done = Add("done and overdue");
    Due(done, h.clock.Now() - 2.0);
    done->SetDone(true);
    ITMTask* overdue = Add("overdue");
    Due(overdue, h.clock.Now() - 1.5);
    struct Case {
        int record;
        ColumnId id;
        QVariant value;
    };
    // A done task has no time left to show, even though its due date has passed. For the overdue
    // one, 1.5 days late gives -1.5 as time left but the whole number -2 as days left. A record
    // out of range gives an empty value for whatever column is asked.
    const Case cases[] = {
        {0, ColumnId::DueDateTime, QVariant()},
        {0, ColumnId::DueDate, QVariant()},
        {0, ColumnId::TimeLeft, QVariant()},
        {0, ColumnId::DaysLeft, QVariant()},
        {0, ColumnId::DateOpened, QVariant()},
        {0, ColumnId::ReminderTime, QVariant()},
        {0, ColumnId::Category, QVariant()},
        {0, ColumnId::CategoryName, QVariant()},
        {1, ColumnId::TimeLeft, QVariant()},
        {1, ColumnId::DaysLeft, QVariant()},
        {1, ColumnId::DateCompleted, h.clock.Now()},
        {1, ColumnId::Done, true},
        {2, ColumnId::DaysLeft, -2},
        {2, ColumnId::TimeLeft, -1.5},
        {3, ColumnId::Name, QVariant()},
        {-1, ColumnId::Done, QVariant()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(source.Value(c.record, c.id), c.value) << c.record << " id " << static_cast<int>(c.id);
    }
    EXPECT_EQ(source.RecordId(3), "");
    (void)plain;
}

TEST_F(TaskDataSourceTest, OnlyDoneIsWrittenAndEveryWriteMarksModified) {
    ITMTask* task = Add("a");
    // A refused write must leave both the task and the modified flag alone, so the flag is checked
    // before the first write that succeeds.
    EXPECT_FALSE(source.SetValue(0, ColumnId::Name, QStringLiteral("b")));
    EXPECT_FALSE(source.Modified());
    EXPECT_EQ(task->GetName(), "a");
    // Done can be written, but record 5 does not exist, so the answer is again false.
    EXPECT_FALSE(source.SetValue(5, ColumnId::Done, true));
    EXPECT_TRUE(source.SetValue(0, ColumnId::Done, true));
    EXPECT_TRUE(task->GetDone());
    EXPECT_TRUE(source.Modified());

    // The model's columns follow the order of TaskColumns(), so the distance of the found entry
    // from the start of that array is the column number the model index needs.
    const int doneColumn = static_cast<int>(FindTaskColumn(ColumnId::Done) - TaskColumns().data());
    // The check box takes another way in than SetValue, through Qt's check state role, and must
    // reach the same task field.
    EXPECT_TRUE(source.setData(source.index(0, doneColumn), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(source.data(source.index(0, doneColumn), Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(source.flags(source.index(0, doneColumn)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(source.flags(source.index(0, doneColumn + 2)) & Qt::ItemIsEditable);
}

TEST_F(TaskDataSourceTest, ResourceTextsAreRebuiltWhenTheTaskIsMarkedDirty) {
    ITMTask* task = Add("shared");
    ITMResource* ann = h.kernel.GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    ann->SetDepartment("Sales");
    ITMResource* bob = h.kernel.GetResourceManager()->CreateResource();
    bob->SetName("Bob");
    h.kernel.GetAssignmentManager()->Assign(task, ann);
    h.kernel.GetAssignmentManager()->Assign(task, bob);
    // The source reads resource texts that are cached with the task. The test marks them dirty
    // after the assignments, and again after the rename, before it reads the new text.
    task->SetAssignmentCacheDirty(true);
    EXPECT_EQ(source.Value(0, ColumnId::Resources), QStringLiteral("Ann, Bob"));
    // Bob has no department, and his empty text adds no separator: the result is "Sales" alone.
    EXPECT_EQ(source.Value(0, ColumnId::Department), QStringLiteral("Sales"));
    bob->SetName("Robert");
    task->SetAssignmentCacheDirty(true);
    EXPECT_EQ(source.Value(0, ColumnId::Resources), QStringLiteral("Ann, Robert"));
}

} // namespace
} // namespace listora::test
