#pragma once

#include "ui/models/task_columns.h"

namespace listora {

// A column's index in TaskColumns(): the grid's header sections are numbered so. -1 for none.
inline int TaskColumnIndex(const TaskColumnDesign* design) {
    const auto& columns = TaskColumns();
    if (design == nullptr || columns.empty() || design < &columns.front() || design > &columns.back()) {
        return -1;
    }
    return static_cast<int>(design - &columns.front());
}

inline int TaskColumnIndex(ColumnId id) {
    return TaskColumnIndex(FindTaskColumn(id));
}

} // namespace listora
