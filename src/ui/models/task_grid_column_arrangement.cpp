// The task grid's column arrangement: the columns' order, visibility, width, grouping and sorting, as the
// view and the column layouts (ColumnLayoutTarget) change them.

#include "ui/models/task_grid_view_model.h"

#include <algorithm>

namespace listora {

// --- Columns

int TaskGridViewModel::DesignIndex(int position) const {
    // A position is where a column stands now, a design index where it stands in TaskColumns().
    // m_columns, m_grouping and m_sorting all use design indexes, so moving a column leaves them
    // valid.
    if (position < 0 || position >= static_cast<int>(m_order.size())) {
        return -1;
    }
    return m_order[static_cast<std::size_t>(position)];
}

// Takes a design index, not a position, and does not check it; callers must rule out -1 first.
bool TaskGridViewModel::IsColumnHidden(int designIndex) const {
    return TaskColumns()[static_cast<std::size_t>(designIndex)].teamOnly && !m_teamEdition;
}

const TaskColumnDesign& TaskGridViewModel::Column(int position) const {
    const int design = DesignIndex(position);
    // A bad position falls back to the first designed column so that the reference is valid in any
    // case. The result does not reveal that this happened.
    return TaskColumns()[static_cast<std::size_t>(design < 0 ? 0 : design)];
}

int TaskGridViewModel::PositionOf(ColumnId id) const {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (TaskColumns()[static_cast<std::size_t>(m_order[i])].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<int> TaskGridViewModel::VisiblePositions() const {
    std::vector<int> positions;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (m_columns[static_cast<std::size_t>(m_order[i])].visible) {
            positions.push_back(static_cast<int>(i));
        }
    }
    return positions;
}

std::vector<int> TaskGridViewModel::GroupingPositions() const {
    std::vector<int> positions;
    for (const int design : m_grouping) {
        // Counts on each grouped design index being present in m_order; MoveColumn keeps this by
        // reinserting what it erases. A missing one would come out as m_order.size(), one past the
        // last position.
        positions.push_back(static_cast<int>(std::find(m_order.begin(), m_order.end(), design) - m_order.begin()));
    }
    return positions;
}

SortOrder TaskGridViewModel::ColumnSort(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? SortOrder::None : m_columns[static_cast<std::size_t>(design)].sort;
}

// m_sorting lists design indexes by priority. With [3] sorted, sorting 5 gives [5] without add and
// [3, 5] with it. Sorting 3 again with add only changes its direction and keeps its place, while
// None takes it out.
void TaskGridViewModel::SortBy(int position, SortOrder order, bool add) {
    const int design = DesignIndex(position);
    if (design < 0 || !TaskColumns()[static_cast<std::size_t>(design)].sortable) {
        return;
    }
    if (!add) {
        for (const int sorted : m_sorting) {
            m_columns[static_cast<std::size_t>(sorted)].sort = SortOrder::None;
        }
        m_sorting.clear();
    }
    const auto found = std::find(m_sorting.begin(), m_sorting.end(), design);
    if (order == SortOrder::None) {
        if (found != m_sorting.end()) {
            m_sorting.erase(found);
        }
    } else if (found == m_sorting.end()) {
        m_sorting.push_back(design);
    }
    m_columns[static_cast<std::size_t>(design)].sort = order;
    Changed(true);
}

bool TaskGridViewModel::IsSorted() const {
    return !m_sorting.empty();
}

// --- ColumnLayoutTarget

int TaskGridViewModel::ColumnCount() const {
    return static_cast<int>(m_order.size());
}

std::string TaskGridViewModel::ColumnName(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? std::string() : std::string(TaskColumns()[static_cast<std::size_t>(design)].name);
}

int TaskGridViewModel::PositionOfColumn(const std::string& name) const {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (TaskColumns()[static_cast<std::size_t>(m_order[i])].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TaskGridViewModel::ColumnVisible(int position) const {
    const int design = DesignIndex(position);
    return design >= 0 && m_columns[static_cast<std::size_t>(design)].visible;
}

int TaskGridViewModel::ColumnWidth(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? 0 : m_columns[static_cast<std::size_t>(design)].width;
}

int TaskGridViewModel::ColumnGroupIndex(int position) const {
    const int design = DesignIndex(position);
    const auto found = std::find(m_grouping.begin(), m_grouping.end(), design);
    return design < 0 || found == m_grouping.end() ? -1 : static_cast<int>(found - m_grouping.begin());
}

void TaskGridViewModel::MoveColumn(int from, int to) {
    const int count = ColumnCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    // The target is a place in the finished order: in [0, 1, 2, 3], moving 0 to 2 first leaves [1,
    // 2, 3] and then gives [1, 2, 0, 3]. The last position works as well, since it equals the end
    // of the shortened list.
    const int design = m_order[static_cast<std::size_t>(from)];
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, design);
    Changed(false);
}

void TaskGridViewModel::SetColumnVisible(int position, bool visible) {
    const int design = DesignIndex(position);
    // The validity test has to come first, as the others index by design. A team-only column
    // cannot be shown outside the team edition, not even by a saved layout.
    if (design < 0 || IsColumnHidden(design) || m_columns[static_cast<std::size_t>(design)].visible == visible) {
        return;
    }
    m_columns[static_cast<std::size_t>(design)].visible = visible;
    Changed(false);
}

void TaskGridViewModel::SetColumnWidth(int position, int width) {
    const int design = DesignIndex(position);
    // An unchanged width stops here too, so repeating it does not count as a layout modification.
    if (design < 0 || width <= 0 || !TaskColumns()[static_cast<std::size_t>(design)].resizable ||
        m_columns[static_cast<std::size_t>(design)].width == width) {
        return;
    }
    m_columns[static_cast<std::size_t>(design)].width = width;
    Changed(false);
}

void TaskGridViewModel::SetColumnGroupIndex(int position, int groupIndex) {
    const int design = DesignIndex(position);
    // A negative index means not grouped and is accepted for columns that cannot be grouped as
    // well.
    if (design < 0 || (groupIndex >= 0 && !TaskColumns()[static_cast<std::size_t>(design)].groupable)) {
        return;
    }
    if (m_layoutUpdates > 0) {
        // A layout gives every column its final index; they are put in order when the update ends.
        m_pendingGroups.emplace_back(design, groupIndex);
        m_layoutChangedInUpdate = true;
        return;
    }
    const std::vector<int> before = m_grouping;
    // Removing before inserting means the index counts without the column itself: in [2, 3, 8],
    // index 2 for design 2 leaves [3, 8] and gives [3, 8, 2]. The index is capped at the end of
    // the list, so 9 would simply append.
    m_grouping.erase(std::remove(m_grouping.begin(), m_grouping.end(), design), m_grouping.end());
    if (groupIndex >= 0) {
        m_grouping.insert(m_grouping.begin() +
                              std::min<std::size_t>(static_cast<std::size_t>(groupIndex), m_grouping.size()),
                          design);
    }
    if (m_grouping != before) {
        // The remembered expanded paths belong to the old grouping, so they are dropped before the
        // rows are rebuilt.
        m_expandedPaths.clear();
        Changed(true);
    }
}

std::vector<std::pair<int, int>> TaskGridViewModel::SortOrders() const {
    // Pairs come by sort priority, not by position, so passing them to AddSortColumn in this order
    // after ClearSorting restores the same sorting.
    std::vector<std::pair<int, int>> orders;
    for (const int design : m_sorting) {
        const int position = static_cast<int>(std::find(m_order.begin(), m_order.end(), design) - m_order.begin());
        orders.emplace_back(position, m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending
                                          ? kDescending
                                          : kAscending);
    }
    return orders;
}

void TaskGridViewModel::ClearSorting() {
    if (m_sorting.empty()) {
        return;
    }
    for (const int design : m_sorting) {
        m_columns[static_cast<std::size_t>(design)].sort = SortOrder::None;
    }
    m_sorting.clear();
    Changed(true);
}

void TaskGridViewModel::AddSortColumn(int position, int direction) {
    if (direction != kAscending && direction != kDescending) {
        return;
    }
    SortBy(position, direction == kDescending ? SortOrder::Descending : SortOrder::Ascending, true);
}

void TaskGridViewModel::BeginLayoutUpdate() {
    ++m_layoutUpdates;
}

void TaskGridViewModel::EndLayoutUpdate() {
    // Updates nest, and only the outermost end does the work. An end without a begin returns
    // before the counter is lowered, so it cannot go negative.
    if (m_layoutUpdates == 0 || --m_layoutUpdates > 0) {
        return;
    }
    if (!m_pendingGroups.empty()) {
        // Columns the layout did not touch keep their place among the grouping columns.
        std::vector<std::pair<int, int>> wanted;
        for (std::size_t i = 0; i < m_grouping.size(); ++i) {
            const int design = m_grouping[i];
            const bool touched = std::any_of(m_pendingGroups.begin(), m_pendingGroups.end(),
                                             [design](const auto& pending) { return pending.first == design; });
            if (!touched) {
                wanted.emplace_back(static_cast<int>(i), design);
            }
        }
        // A later request for the same column replaces the earlier one. Example as (index,
        // design): grouping [2, 7] with the indexes 0 for design 7 and 1 for design 3 starts from
        // (0, 2), grows to (0, 2), (0, 7), (1, 3) and ends as [2, 7, 3].
        for (const auto& [design, index] : m_pendingGroups) {
            wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                        [design = design](const auto& entry) { return entry.second == design; }),
                         wanted.end());
            if (index >= 0) {
                wanted.emplace_back(index, design);
            }
        }
        // The sort must be stable: at equal indexes the untouched column, entered first, stays
        // ahead, and requests keep the order they came in.
        std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> grouping;
        for (const auto& entry : wanted) {
            grouping.push_back(entry.second);
        }
        m_pendingGroups.clear();
        if (grouping != m_grouping) {
            m_grouping = std::move(grouping);
            m_expandedPaths.clear();
        }
    }
    if (m_layoutChangedInUpdate) {
        // A layout applied is the arrangement the user chose before: shown, but not a modification.
        m_layoutChangedInUpdate = false;
        Q_EMIT columnsChanged();
        // The flag does not record what changed, so a layout that only alters widths rebuilds the
        // rows too, but just once for the whole update.
        if (m_built && !m_rowsHeld) {
            Build(true);
        }
    }
}

// Sorting and grouping pass true because they rearrange the rows; column order, visibility and
// width pass false. During a layout update the call only sets the flag, and EndLayoutUpdate
// reports once for all changes.
void TaskGridViewModel::Changed(bool rowsChange) {
    if (m_layoutUpdates > 0) {
        m_layoutChangedInUpdate = true;
        return;
    }
    Q_EMIT columnsChanged();
    Q_EMIT layoutModified();
    if (rowsChange && m_built && !m_rowsHeld) {
        Build(true);
    }
}

} // namespace listora
