#pragma once

// How the task grid orders and groups its rows: one key per record and column, compared without
// allocating.

#include "core/text_toolkit.h"
#include "ui/models/task_columns.h"
#include "ui/models/task_data_source.h"

#include "core/date_time.h"

#include <string_view>
#include <unordered_map>

namespace listora {

class ITMCategory;

// Due Date&Time, Due Date, Reminder Time and the four life-cycle dates.
bool IsDateColumn(ColumnId id);

// Empty before anything else, numbers by value, texts without regard to letter case.
int CompareKeys(const TaskCellKey& a, const TaskCellKey& b);

// A column's key as the grid sorts by it:
// - Time Left: due date-time minus now of every task, with or without due date;
// - Category: the category's position in the category tree (empty without a category or for one the
//   tree does not hold);
// - date columns, when the grid is grouped by the column: the whole day.
// Every other column: the row source's key.
class OrderKeyReader {
public:
    OrderKeyReader(const TTMTaskDataSource& source, ColumnId id, bool grouped);
    TaskCellKey Read(int record) const;

private:
    const TTMTaskDataSource& m_source;
    ColumnId m_id;
    bool m_wholeDays;
    DateTime m_now;
    std::unordered_map<const ITMCategory*, int> m_categoryPositions;
};

} // namespace listora
