#pragma once

// The task grid's view model: the row source's records filtered, sorted and grouped in one pass into
// the flat list of rows the grid draws (group rows and task rows), with the columns' arrangement,
// expansion, and the footer and group summaries. Knows no widget.
// The row lookup, expansion and snapshot are here, the row building in a file of its own
// (task_grid_row_building.cpp); the column arrangement is a TaskGridColumns, the cell texts a TaskGridTexts
// and the summaries a TaskGridSummaries that the model owns.
//
// THIS IS THE AGREED INTERFACE between the model and the view. Extend it as needed; change an
// existing signature only together with its callers.

#include "core/locale_formats.h"
#include "exchange/grid_snapshot.h"
#include "ui/models/column_layout_target.h"
#include "ui/models/task_columns.h"
#include "ui/models/task_grid_columns.h"
#include "ui/models/task_grid_group.h"
#include "ui/models/task_grid_summaries.h"
#include "ui/models/task_grid_texts.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace listora {

class ITMTask;

class OrderKeyReader;
class TTMTaskDataSource;

class TaskGridViewModel final : public QObject, public ColumnLayoutTarget {
    Q_OBJECT

public:
    // teamEdition: whether the Resources and Department columns exist for the user.
    TaskGridViewModel(TTMTaskDataSource& source, bool teamEdition, QObject* parent = nullptr);
    ~TaskGridViewModel() override;

    TTMTaskDataSource& Source() const;

    // --- Columns, in view order (ColumnLayoutTarget gives names, visibility, width, grouping, sorting).
    const TaskColumnDesign& Column(int position) const;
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
    // While held (the kernel is inside an update batch), changes of the arrangement that need the rows read
    // again leave them as they are: whoever holds them rebuilds once when letting go.
    void SetRowsHeld(bool held) { m_rowsHeld = held; }
    // Re-reads the source: filter, sort, group, flatten. Emits rowsReset.
    void Rebuild();
    // One task changed (it may pass the filter or not, move, change group): puts its record in its new
    // place without re-reading the other tasks, and recomputes the summaries. Rebuilds when the task count
    // changed or the task needs a group that is not there. Emits rowsReset.
    void RecordChanged(int record);
    int RowCount() const;
    bool IsGroupRow(int row) const;
    int RecordOfRow(int row) const;      // -1 for a group row or out of range
    int RowOfRecord(int record) const;   // -1 when filtered out or inside a collapsed group
    bool RecordPasses(int record) const; // the record passed the filter at the last Rebuild
    int DataRecordCount() const;         // records that passed the filter
    int GroupLevel(int row) const;       // 0.. for a group row, the grouping depth for a task row
    QString GroupRowText(int row) const; // "Caption: value (n)"-style text of a group row
    bool IsExpanded(int row) const;
    void SetExpanded(int row, bool expanded);
    void ExpandAll();
    void CollapseAll();
    void SetAlwaysExpand(bool always);
    bool AlwaysExpand() const;

    // --- Cells
    QVariant Value(int record, ColumnId id) const;      // typed value, null when empty
    QString DisplayText(int record, ColumnId id) const; // as the cell shows it
    bool IsOverdue(int record) const;                   // due date-time before now (red Time/Days Left)
    bool IsDone(int record) const;

    // --- Footer and group summaries
    QString FooterText(int position) const; // "Count: n" under Name, sums under the durations
    QString GroupSummaryText(int row, int position) const;

    // The kind of summary under a column (footer and group summaries alike). At first: Count under Name,
    // Sum under Estimated Time and Actual Time, None elsewhere. Takes effect at the next Rebuild.
    void SetFooterKind(int position, SummaryKind kind);
    SummaryKind FooterKind(int position) const;
    // Number of task rows in the group of a group row (0 for a task row).
    int GroupRecordCount(int row) const;
    // The group row a row belongs to (itself for a group row), -1 for an ungrouped task row.
    int GroupRowOf(int row) const;

    // Date and time formats of the display texts; those every window shows (DisplayLocaleFormats) at first.
    void SetLocaleFormats(const LocaleFormats& formats);
    const TaskGridTextOptions& TextOptions() const { return m_texts.Options(); }
    // Bytes held by the row mapping, groups and summaries (not the task model's), for the benchmarks.
    std::size_t MemoryBytes() const;

    // --- Snapshot for printing and exporting: visible columns, every row with groups expanded; with
    // `preview`, each task's note preview (UTF-8) as the grid shows it.
    GridSnapshot Snapshot(const std::string& title, const std::function<std::string(int record)>& preview = {}) const;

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

private:
    using Group = TaskGridGroup;
    using SortColumn = TaskGridColumns::SortColumn;

    // Filters, orders, groups and flattens the rows. With rearrange (only the columns' arrangement changed
    // since the last reading) the tasks that passed and their summed values are taken from that reading.
    void Build(bool rearrange);
    std::vector<OrderKeyReader> OrderKeyReaders(const std::vector<SortColumn>& columns) const;
    // Column arrangement changed: tells the view, marks the layout modified and, when rowsChange, rebuilds.
    // Inside a layout update all of it waits for the update's end.
    void Changed(bool rowsChange);
    void Flatten();
    int GroupOfRowIndex(int row) const;
    QString GroupText(int group) const;

    TTMTaskDataSource& m_source;
    TaskGridColumns m_columns;
    std::function<bool(const ITMTask*)> m_filter;
    TaskGridTexts m_texts;
    TaskGridSummaries m_summaries;
    bool m_alwaysExpand = false;
    bool m_built = false;
    bool m_rowsHeld = false;
    bool m_rowsRead = false; // m_ordered and the summaries' values hold a reading of every task
    int m_layoutUpdates = 0;
    bool m_layoutChangedInUpdate = false;

    // After Rebuild, 12 bytes per record: its place in m_ordered and m_rows, and m_recordRow; and the
    // summed values.
    std::vector<std::int32_t> m_ordered;   // records that pass, in the order drawn
    std::vector<std::int32_t> m_rows;      // the flat rows: a record, or -(group index + 1)
    std::vector<std::int32_t> m_recordRow; // per record: its row; -1 in a collapsed group; -2 filtered out
    std::vector<Group> m_groups;           // parents before their children, in the order drawn
    std::unordered_set<std::uint64_t> m_expandedPaths;
    int m_passCount = 0;
};

} // namespace listora
