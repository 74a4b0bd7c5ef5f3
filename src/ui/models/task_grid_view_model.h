#pragma once

// The task grid's view model: the row source's records filtered, sorted and grouped in one pass into
// the flat list of rows the grid draws (group rows and task rows), with the columns' arrangement,
// expansion, and the footer and group summaries. Knows no widget.
//
// THIS IS THE AGREED INTERFACE between the model and the view. Extend it as needed; change an
// existing signature only together with its callers.

#include "exchange/grid_snapshot.h"
#include "ui/control/column_layout_target.h"
#include "ui/models/task_columns.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class ITMTask;

namespace listora {

class TTMTaskDataSource;

enum class SortOrder { None, Ascending, Descending };

// The view options the model's texts depend on.
struct TaskGridTextOptions {
    int roundEA = 0;          // duration form of Estimated and Actual Time
    bool noteAsPlainText = true;
};

class TaskGridViewModel final : public QObject, public ColumnLayoutTarget {
    Q_OBJECT

public:
    // teamEdition: whether the Resources and Department columns exist for the user.
    TaskGridViewModel(TTMTaskDataSource& source, bool teamEdition, QObject* parent = nullptr);
    ~TaskGridViewModel() override;

    TTMTaskDataSource& Source() const;

    // --- Columns, in view order (ColumnLayoutTarget gives names, visibility, width, grouping, sorting).
    const TaskColumnSpec& Column(int position) const;
    int PositionOf(ColumnId id) const;
    // Positions of the visible columns in view order.
    std::vector<int> VisiblePositions() const;
    // Positions of the grouping columns in grouping order.
    std::vector<int> GroupingPositions() const;
    SortOrder ColumnSort(int position) const;
    // Clicking a header: without `add` the column becomes the only sorted one; with it (Shift) it is
    // appended or its direction flips.
    void SortBy(int position, SortOrder order, bool add);
    bool IsSorted() const;

    // --- Rows (after Rebuild). Row numbers count the flat list as drawn: group rows and the task rows of
    // expanded groups.
    void SetFilter(std::function<bool(const ITMTask*)> accepts); // none: every task passes
    void SetTextOptions(const TaskGridTextOptions& options);
    // Re-reads the source: filter, sort, group, flatten. Emits rowsReset.
    void Rebuild();
    int RowCount() const;
    bool IsGroupRow(int row) const;
    int RecordOfRow(int row) const;       // -1 for a group row or out of range
    int RowOfRecord(int record) const;    // -1 when filtered out or inside a collapsed group
    bool RecordPasses(int record) const;  // the record passed the filter at the last Rebuild
    int DataRecordCount() const;          // records that passed the filter
    int GroupLevel(int row) const;        // 0.. for a group row, the grouping depth for a task row
    QString GroupRowText(int row) const;  // "Caption: value (n)"-style text of a group row
    bool IsExpanded(int row) const;
    void SetExpanded(int row, bool expanded);
    void ExpandAll();
    void CollapseAll();
    void SetAlwaysExpand(bool always);
    bool AlwaysExpand() const;

    // --- Cells
    QVariant Value(int record, ColumnId id) const;             // typed value, null when empty
    QString DisplayText(int record, ColumnId id) const;        // as the cell shows it
    bool IsOverdue(int record) const;                          // due date-time before now (red Time/Days Left)
    bool IsDone(int record) const;

    // --- Footer and group summaries
    QString FooterText(int position) const;           // "Count: n" under Name, sums under the durations
    QString GroupSummaryText(int row, int position) const;

    // --- Snapshot for printing and exporting: visible columns, every row with groups expanded.
    GridSnapshot Snapshot(const std::string& title) const;

    // ColumnLayoutTarget
    int ColumnCount() const override;
    std::string ColumnName(int position) const override;
    int PositionOfColumn(const std::string& name) const override;
    bool ColumnVisible(int position) const override;
    int ColumnWidth(int position) const override;
    int ColumnGroupIndex(int position) const override;
    void MoveColumn(int from, int to) override;
    void SetColumnVisible(int position, bool visible) override;
    void SetColumnWidth(int position, int width) override;
    void SetColumnGroupIndex(int position, int groupIndex) override;
    std::vector<std::pair<int, int>> SortOrders() const override;
    void ClearSorting() override;
    void AddSortColumn(int position, int direction) override;
    void BeginLayoutUpdate() override;
    void EndLayoutUpdate() override;

Q_SIGNALS:
    // The flat row list was rebuilt or groups expanded/collapsed: rows are to be re-read.
    void rowsReset();
    // Order, visibility, width, grouping or sorting of the columns changed.
    void columnsChanged();
    // The user changed the arrangement (sorting, grouping, moving or sizing): the column layout is modified.
    void layoutModified();
};

} // namespace listora
