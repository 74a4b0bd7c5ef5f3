/*
 * Holds the fixed design of the task grid's columns and looks columns up in it by name or id.
 * MakeColumns builds the table once, on first use, with one Make call per column, and TaskColumns
 * then shares it read-only. A column's index in this table is its design index: the Qt model uses
 * it as the column number, and the grid's arrangement stores it for order, grouping and sorting.
 * Reordering the rows here therefore changes what those numbers mean.
 */
#include "ui/models/task_columns.h"

namespace listora {

namespace {

// The trailing arguments have defaults, so a row spells out only what differs from a resizable
// column without filter field, fixed width or edition limit. The string views are stored as given
// and must point to text that outlives the table, as the literals below do.
TaskColumnDesign Make(std::string_view name, std::string_view caption, ColumnId id, ColumnShape shape, bool visible,
                      bool sortable, bool groupable, std::string_view filterField = {}, int fixedWidth = 0,
                      bool resizable = true, bool teamOnly = false) {
    TaskColumnDesign design;
    design.name = name;
    design.caption = caption;
    design.id = id;
    design.shape = shape;
    design.fixedWidth = fixedWidth;
    design.resizable = resizable;
    design.visibleAtFirst = visible;
    design.teamOnly = teamOnly;
    design.sortable = sortable;
    design.groupable = groupable;
    design.filterField = filterField;
    return design;
}

std::vector<TaskColumnDesign> MakeColumns() {
    using S = ColumnShape;
    using I = ColumnId;
    // Read the Done row as visible, sortable, not groupable, no filter field, 55 wide, not
    // resizable. A row with a width but no filter field must pass {} for the field first, as Info
    // does before its 66. Names are matched character for character, so keep their spelling: a
    // layout saved under another name would no longer find its column.
    return {
        Make("gridTaskViewColumnTasksDone", "Done", I::Done, S::CheckBox, true, true, false, {}, 55, false),
        Make("gridTaskViewColumnTaskState", "Info", I::State, S::StatePicture, true, true, false, {}, 66),
        Make("gridTaskViewColumnTasksName", "Name", I::Name, S::Text, true, true, true),
        Make("gridTaskViewColumnTasksPriority", "Priority", I::Priority, S::Priority, true, true, true, "FPriority"),
        Make("gridTaskViewColumnTasksdue_date", "Due Date&Time", I::DueDateTime, S::DateAndTime, true, true, true,
             "FDueDate"),
        Make("gridTaskViewColumnTasksDueDateShort", "Due Date", I::DueDate, S::Date, false, true, true, "FDueDate"),
        Make("gridTaskViewColumnTasksLeftDaysShort", "Days Left", I::DaysLeft, S::Number, false, true, true),
        Make("gridTaskViewColumnTaskLeftTime", "Time Left", I::TimeLeft, S::Duration, true, true, true),
        Make("gridTaskViewColumnTaskStatus", "Status", I::Status, S::Status, true, true, true, "FStatus"),
        Make("gridTaskViewColumnTaskComplete", "Complete", I::Complete, S::Progress, true, true, false),
        Make("gridTaskViewColumnTasksReminderTime", "Reminder Time", I::ReminderTime, S::DateAndTime, false, true,
             true),
        // The note is shown as the preview line, not as a column of its own.
        Make("gridTaskViewColumnTasksdescription", "Note", I::Note, S::Note, false, false, true),
        Make("gridTaskViewColumnTaskGroupImage", "Category", I::Category, S::Category, true, true, true),
        Make("gridTaskViewColumnTaskFileURL", "Hyperlink", I::Hyperlink, S::Hyperlink, true, true, true),
        Make("gridTaskViewColumnTaskDateCreated", "Date Created", I::DateCreated, S::DateAndTime, false, true, true,
             "FDateCreated"),
        Make("gridTaskViewColumnTaskDateOpened", "Date Opened", I::DateOpened, S::DateAndTime, false, true, true,
             "FDateOpened"),
        Make("gridTaskViewColumnTaskDateComplleted", "Date Completed", I::DateCompleted, S::DateAndTime, false, true,
             true, "FDateCompletted"),
        Make("gridTaskViewColumnTaskDateLastModified", "Date Last Modified", I::DateModified, S::DateAndTime, true,
             true, true, "FDateModified"),
        Make("gridTaskViewColumnTaskResources", "Resources", I::Resources, S::Text, true, true, true, "FAssignment", 64,
             true, true),
        Make("gridTaskViewColumnTaskResourcesDepartment", "Department", I::Department, S::Text, true, true, true, {}, 0,
             true, true),
        Make("gridTaskViewColumnTaskEstimatedTime", "Estimated Time", I::EstimatedTime, S::Duration, true, true, true),
        Make("gridTaskViewColumnTaskActualTime", "Actual Time", I::ActualTime, S::Duration, false, true, true),
    };
}

} // namespace

const std::vector<TaskColumnDesign>& TaskColumns() {
    // Initialised on the first call, once even when threads race for it, and not changed
    // afterwards, so pointers and references to its entries stay valid.
    static const std::vector<TaskColumnDesign> columns = MakeColumns();
    return columns;
}

const TaskColumnDesign* FindTaskColumn(std::string_view name) {
    for (const TaskColumnDesign& column : TaskColumns()) {
        if (column.name == name) {
            return &column;
        }
    }
    return nullptr;
}

// CategoryName, HasReminder and Unused10 have no row in the table and give nullptr, although the
// row source does answer the first two.
const TaskColumnDesign* FindTaskColumn(ColumnId id) {
    for (const TaskColumnDesign& column : TaskColumns()) {
        if (column.id == id) {
            return &column;
        }
    }
    return nullptr;
}

} // namespace listora
