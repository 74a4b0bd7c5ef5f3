#pragma once

// How the task grid orders and groups its rows: one key per record and column, compared without
// allocating.

#include "ui/models/task_columns.h"
#include "ui/models/task_data_source.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace listora {

// Due Date&Time, Due Date, Reminder Time and the four life-cycle dates.
bool IsDateColumn(ColumnId id);

// Letter case of ASCII letters ignored; other bytes compared as unsigned values.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

// Empty before anything else, numbers by value, texts without regard to letter case.
int CompareKeys(const TaskCellKey& a, const TaskCellKey& b);

// The keys of one column for the given records (key i belongs to records[i]), as the grid sorts by the
// column:
// - Time Left: due date-time minus now of every task, with or without due date;
// - Category: the category's position in the category tree (empty without a category or for one the
//   tree no longer holds);
// - date columns, when the grid is grouped by the column: the whole day.
// Every other column: the row source's key.
std::vector<TaskCellKey> OrderKeys(const TTMTaskDataSource& source, ColumnId id, bool grouped,
                                   const std::vector<std::int32_t>& records);

} // namespace listora
