#pragma once

#include "ui/models/task_columns.h"

namespace listora {

// A column's index in TaskColumns(): the grid's header sections are numbered so. -1 for none.
inline int TaskColumnIndex(const TaskColumnSpec* spec) {
    const auto& columns = TaskColumns();
    if (spec == nullptr || columns.empty() || spec < &columns.front() || spec > &columns.back()) {
        return -1;
    }
    return static_cast<int>(spec - &columns.front());
}

inline int TaskColumnIndex(ColumnId id) {
    return TaskColumnIndex(FindTaskColumn(id));
}

} // namespace listora
