#pragma once

#include <string>
#include <utility>
#include <vector>

namespace listora {

// A grid view's column arrangement as a column layout reads and sets it. Positions count the view's
// columns in their current order, hidden ones included; names are the columns' component names.
class ColumnLayoutTarget {
public:
    // Sort directions, as a layout stores them.
    static constexpr int kAscending = 1;
    static constexpr int kDescending = 2;

    virtual ~ColumnLayoutTarget() = default;

    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int position) const = 0;
    // -1 when the view has no column of that name.
    virtual int PositionOfColumn(const std::string& name) const = 0;
    virtual bool ColumnVisible(int position) const = 0;
    virtual int ColumnWidth(int position) const = 0;
    // Position among the grouping columns, -1 when the view is not grouped by the column.
    virtual int ColumnGroupIndex(int position) const = 0;

    virtual void MoveColumn(int from, int to) = 0;
    virtual void SetColumnVisible(int position, bool visible) = 0;
    virtual void SetColumnWidth(int position, int width) = 0;
    virtual void SetColumnGroupIndex(int position, int groupIndex) = 0;

    // The sorted columns in the order the sort applies: (position, direction).
    virtual std::vector<std::pair<int, int>> SortOrders() const = 0;
    virtual void ClearSorting() = 0;
    // Appends the column to the sort, after those already sorted.
    virtual void AddSortColumn(int position, int direction) = 0;

    // Changes between these two are shown once, at the end.
    virtual void BeginLayoutUpdate() = 0;
    virtual void EndLayoutUpdate() = 0;
};

} // namespace listora
