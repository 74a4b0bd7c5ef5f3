#pragma once

#include "ui/models/task_columns.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace listora {

enum class SortOrder { None, Ascending, Descending };

// The task grid's column arrangement: the columns' view order, visibility, widths, grouping and sorting.
// Positions count the view order; design indexes are indexes in TaskColumns(). The changers return whether
// anything changed; telling others is their caller's.
class TaskGridColumns {
public:
    // A column the rows are ordered by.
    struct SortColumn {
        ColumnId id;
        bool grouped;
        bool descending;
    };

    // teamEdition: whether the team-only columns exist for the user.
    explicit TaskGridColumns(bool teamEdition);

    int Count() const { return static_cast<int>(m_order.size()); }
    // -1 for a position out of range.
    int DesignIndex(int position) const;
    // A team-only column outside the team edition: never shown.
    bool IsHidden(int designIndex) const;
    const TaskColumnDesign& Column(int position) const;
    int PositionOf(ColumnId id) const;
    int PositionOfName(const std::string& name) const;
    std::string Name(int position) const;
    std::vector<int> VisiblePositions() const;
    std::vector<int> GroupingPositions() const;
    // Design indexes of the grouping columns, in grouping order.
    const std::vector<int>& Grouping() const { return m_grouping; }
    bool Visible(int position) const;
    int Width(int position) const;
    int GroupIndex(int position) const;
    SortOrder Sort(int position) const;
    bool IsSorted() const { return !m_sorting.empty(); }
    // (position, ColumnLayoutTarget's direction) of the sorted columns, in the order the sort applies.
    std::vector<std::pair<int, int>> SortOrders() const;
    // The columns rows are ordered by: the grouping columns, then the other sorted columns.
    std::vector<SortColumn> SortColumns() const;

    // Without `add` the column becomes the only sorted one; with it, it joins them. False for a column
    // that cannot be sorted.
    bool SortBy(int position, SortOrder order, bool add);
    bool ClearSorting();
    bool Move(int from, int to);
    bool SetVisible(int position, bool visible);
    bool SetWidth(int position, int width);
    // Puts the column at the index among the grouping columns (-1: out of them).
    bool SetGroupIndex(int position, int groupIndex);
    // Inside a layout update every column gets its final index; they are put in order by ApplyGroupIndexes.
    // False for a column that cannot be grouped.
    bool SetGroupIndexLater(int position, int groupIndex);
    // True when the grouping changed.
    bool ApplyGroupIndexes();

    std::size_t MemoryBytes() const;

private:
    struct ColumnState {
        bool visible = true;
        int width = 0;
        SortOrder sort = SortOrder::None;
    };

    bool m_teamEdition;
    std::vector<ColumnState> m_columns;               // by design index
    std::vector<int> m_order;                         // view order: design indexes
    std::vector<int> m_grouping;                      // design indexes, in grouping order
    std::vector<int> m_sorting;                       // design indexes, in the order the sort applies
    std::vector<std::pair<int, int>> m_pendingGroups; // (design index, group index) set during a layout update
};

} // namespace listora
