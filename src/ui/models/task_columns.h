#pragma once

#include <string_view>
#include <vector>

namespace listora {

// The id a task grid column asks the row source by. 6, 7 and 10 belong to no column.
enum class ColumnId : int {
    Name = 1,
    Note = 2,
    Priority = 3,
    DueDateTime = 4,
    Done = 5,
    CategoryName = 6,
    HasReminder = 7,
    ReminderTime = 8,
    Category = 9,
    Unused10 = 10,
    Complete = 11,
    TimeLeft = 12,
    Status = 13,
    Hyperlink = 14,
    DateCreated = 15,
    DateOpened = 16,
    DateCompleted = 17,
    DateModified = 18,
    Resources = 19,
    Department = 20,
    State = 21,
    DueDate = 22,
    DaysLeft = 23,
    EstimatedTime = 24,
    ActualTime = 25,
};

// How a column's cells are drawn.
enum class ColumnShape {
    CheckBox,     // Done
    StatePicture, // Info: one of 16 pictures, no text
    Text,
    Priority,    // picture and name
    Status,      // picture and name
    Category,    // picture and name
    DateAndTime, // date and time
    Date,        // date only
    Number,
    Duration,
    Progress,
    Hyperlink,
    Note,
};

// One column of the task grid as designed. The component name is stored in saved column layouts.
struct TaskColumnDesign {
    std::string_view name;
    std::string_view caption;
    ColumnId id;
    ColumnShape shape;
    int fixedWidth = 0; // 0: shares the width left by the fixed columns
    bool resizable = true;
    bool visibleAtFirst = true;
    bool teamOnly = false; // hidden, and left out of the column chooser, outside the team edition
    bool sortable = true;
    bool groupable = true;
    // The field of the current filter its header drop-down edits ("FPriority"...); empty: no drop-down.
    std::string_view filterField;
};

// Every column, in the grid's designed order.
const std::vector<TaskColumnDesign>& TaskColumns();
// None for an unknown name.
const TaskColumnDesign* FindTaskColumn(std::string_view name);
const TaskColumnDesign* FindTaskColumn(ColumnId id);

} // namespace listora
