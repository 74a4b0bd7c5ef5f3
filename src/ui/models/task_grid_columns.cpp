/*
 * Keeps the task grid's column arrangement as plain state, without signals or rows. m_order maps a
 * position to a design index, the column's index in TaskColumns(); width, visibility and sort
 * direction are stored per design index, and grouping and sorting are lists of design indexes by
 * priority. Moving a column therefore touches m_order alone. The changing methods return a bool,
 * and it is up to the caller to refresh what depends on the arrangement. A layout can queue its
 * group indexes with SetGroupIndexLater and put them into effect together with ApplyGroupIndexes.
 */
#include "ui/models/task_grid_columns.h"

#include "ui/models/column_layout_target.h"

#include <algorithm>
#include <numeric>

namespace listora {

namespace {

// The width of a column that shares the view's width, until the view or a layout sets one.
constexpr int kSharedColumnWidth = 100;

} // namespace

// At the start a column's position equals its design index. Name has no fixed width and gets 100,
// Done gets its 55; Resources is designed visible but starts hidden outside the team edition.
TaskGridColumns::TaskGridColumns(bool teamEdition) : m_teamEdition(teamEdition) {
    const auto& columns = TaskColumns();
    m_columns.resize(columns.size());
    m_order.resize(columns.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnState& state = m_columns[i];
        state.visible = columns[i].visibleAtFirst && !IsHidden(static_cast<int>(i));
        state.width = columns[i].fixedWidth > 0 ? columns[i].fixedWidth : kSharedColumnWidth;
    }
}

int TaskGridColumns::DesignIndex(int position) const {
    if (position < 0 || position >= static_cast<int>(m_order.size())) {
        return -1;
    }
    return m_order[static_cast<std::size_t>(position)];
}

bool TaskGridColumns::IsHidden(int designIndex) const {
    return TaskColumns()[static_cast<std::size_t>(designIndex)].teamOnly && !m_teamEdition;
}

const TaskColumnDesign& TaskGridColumns::Column(int position) const {
    const int design = DesignIndex(position);
    return TaskColumns()[static_cast<std::size_t>(design < 0 ? 0 : design)];
}

int TaskGridColumns::PositionOf(ColumnId id) const {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (TaskColumns()[static_cast<std::size_t>(m_order[i])].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TaskGridColumns::PositionOfName(const std::string& name) const {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (TaskColumns()[static_cast<std::size_t>(m_order[i])].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TaskGridColumns::Name(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? std::string() : std::string(TaskColumns()[static_cast<std::size_t>(design)].name);
}

std::vector<int> TaskGridColumns::VisiblePositions() const {
    std::vector<int> positions;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (m_columns[static_cast<std::size_t>(m_order[i])].visible) {
            positions.push_back(static_cast<int>(i));
        }
    }
    return positions;
}

std::vector<int> TaskGridColumns::GroupingPositions() const {
    std::vector<int> positions;
    for (const int design : m_grouping) {
        // The search finds a hit because m_order holds each design index exactly once from
        // construction on, and Move keeps it so.
        positions.push_back(static_cast<int>(std::find(m_order.begin(), m_order.end(), design) - m_order.begin()));
    }
    return positions;
}

bool TaskGridColumns::Visible(int position) const {
    const int design = DesignIndex(position);
    return design >= 0 && m_columns[static_cast<std::size_t>(design)].visible;
}

int TaskGridColumns::Width(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? 0 : m_columns[static_cast<std::size_t>(design)].width;
}

int TaskGridColumns::GroupIndex(int position) const {
    const int design = DesignIndex(position);
    const auto found = std::find(m_grouping.begin(), m_grouping.end(), design);
    return design < 0 || found == m_grouping.end() ? -1 : static_cast<int>(found - m_grouping.begin());
}

SortOrder TaskGridColumns::Sort(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? SortOrder::None : m_columns[static_cast<std::size_t>(design)].sort;
}

std::vector<std::pair<int, int>> TaskGridColumns::SortOrders() const {
    std::vector<std::pair<int, int>> orders;
    for (const int design : m_sorting) {
        const int position = static_cast<int>(std::find(m_order.begin(), m_order.end(), design) - m_order.begin());
        orders.emplace_back(position, m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending
                                          ? ColumnLayoutTarget::kDescending
                                          : ColumnLayoutTarget::kAscending);
    }
    return orders;
}

std::vector<TaskGridColumns::SortColumn> TaskGridColumns::SortColumns() const {
    // The grouping columns order first (ascending unless sorted otherwise), then the sorted columns.
    std::vector<SortColumn> columns;
    for (const int design : m_grouping) {
        columns.push_back({TaskColumns()[static_cast<std::size_t>(design)].id, true,
                           m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending});
    }
    for (const int design : m_sorting) {
        // A column both grouped and sorted is listed once, as a grouping column. With grouping [8]
        // and sorting [2, 8] the result is 8, then 2.
        if (std::find(m_grouping.begin(), m_grouping.end(), design) == m_grouping.end()) {
            columns.push_back({TaskColumns()[static_cast<std::size_t>(design)].id, false,
                               m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending});
        }
    }
    return columns;
}

// True means the request was accepted, not that the sorting differs from before. Passing None
// without add clears the sorting of all columns.
bool TaskGridColumns::SortBy(int position, SortOrder order, bool add) {
    const int design = DesignIndex(position);
    if (design < 0 || !TaskColumns()[static_cast<std::size_t>(design)].sortable) {
        return false;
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
    // Set last, because the clearing above may have reset this very column to None.
    m_columns[static_cast<std::size_t>(design)].sort = order;
    return true;
}

bool TaskGridColumns::ClearSorting() {
    if (m_sorting.empty()) {
        return false;
    }
    // The directions must be reset while the list still names the columns; clearing the list first
    // would leave them behind in m_columns.
    for (const int design : m_sorting) {
        m_columns[static_cast<std::size_t>(design)].sort = SortOrder::None;
    }
    m_sorting.clear();
    return true;
}

bool TaskGridColumns::Move(int from, int to) {
    const int count = Count();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return false;
    }
    const int design = m_order[static_cast<std::size_t>(from)];
    // The erase makes the list one shorter, so the target counts in the finished order: moving
    // position 3 of [0, 1, 2, 3] to 1 gives [0, 3, 1, 2].
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, design);
    return true;
}

bool TaskGridColumns::SetVisible(int position, bool visible) {
    const int design = DesignIndex(position);
    if (design < 0 || IsHidden(design) || m_columns[static_cast<std::size_t>(design)].visible == visible) {
        return false;
    }
    m_columns[static_cast<std::size_t>(design)].visible = visible;
    return true;
}

bool TaskGridColumns::SetWidth(int position, int width) {
    const int design = DesignIndex(position);
    // Zero and negative widths are refused, and a column designed as not resizable keeps the width
    // the constructor gave it.
    if (design < 0 || width <= 0 || !TaskColumns()[static_cast<std::size_t>(design)].resizable ||
        m_columns[static_cast<std::size_t>(design)].width == width) {
        return false;
    }
    m_columns[static_cast<std::size_t>(design)].width = width;
    return true;
}

bool TaskGridColumns::SetGroupIndex(int position, int groupIndex) {
    const int design = DesignIndex(position);
    if (design < 0 || (groupIndex >= 0 && !TaskColumns()[static_cast<std::size_t>(design)].groupable)) {
        return false;
    }
    // The copy tells a real change from a move onto the same place: with [2, 3], index 0 for
    // design 2 removes and reinserts it, and the result is false.
    const std::vector<int> before = m_grouping;
    m_grouping.erase(std::remove(m_grouping.begin(), m_grouping.end(), design), m_grouping.end());
    if (groupIndex >= 0) {
        m_grouping.insert(m_grouping.begin() +
                              std::min<std::size_t>(static_cast<std::size_t>(groupIndex), m_grouping.size()),
                          design);
    }
    return m_grouping != before;
}

bool TaskGridColumns::SetGroupIndexLater(int position, int groupIndex) {
    const int design = DesignIndex(position);
    if (design < 0 || (groupIndex >= 0 && !TaskColumns()[static_cast<std::size_t>(design)].groupable)) {
        return false;
    }
    // Stored by design index, so columns may still move before ApplyGroupIndexes runs. True means
    // queued; the grouping itself is unchanged so far.
    m_pendingGroups.emplace_back(design, groupIndex);
    return true;
}

// Inserting requests one at a time would let later ones shift earlier ones: index 2 for design 5,
// 1 for 3 and 0 for 4, applied singly to an empty grouping, give [4, 5, 3]. Collecting them and
// sorting by index gives the wanted [4, 3, 5].
bool TaskGridColumns::ApplyGroupIndexes() {
    if (m_pendingGroups.empty()) {
        return false;
    }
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
    for (const auto& [design, index] : m_pendingGroups) {
        // Drops an earlier entry for this column, so the last request wins and a negative index
        // simply removes it. The capture copies design under its own name because C++17 does not
        // allow capturing a structured binding directly.
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                    [design = design](const auto& entry) { return entry.second == design; }),
                     wanted.end());
        if (index >= 0) {
            wanted.emplace_back(index, design);
        }
    }
    // Untouched columns were entered first, so at equal indexes a stable sort keeps them before
    // the requested ones.
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> grouping;
    for (const auto& entry : wanted) {
        grouping.push_back(entry.second);
    }
    // Emptied before the comparison, so that requests which change nothing do not linger until the
    // next layout.
    m_pendingGroups.clear();
    if (grouping == m_grouping) {
        return false;
    }
    m_grouping = std::move(grouping);
    return true;
}

std::size_t TaskGridColumns::MemoryBytes() const {
    // Uses capacity instead of size, since reserved but unfilled room takes memory as well. The
    // sum covers the column states and the order.
    return m_columns.capacity() * sizeof(ColumnState) + m_order.capacity() * sizeof(int);
}

} // namespace listora
