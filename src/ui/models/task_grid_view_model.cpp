#include "ui/models/task_grid_view_model.h"

#include "ui/models/date_time_text.h"
#include "ui/models/task_data_source.h"

#include <algorithm>
#include <numeric>

namespace listora {

namespace {

// The width of a column that shares the view's width, until the view or a layout sets one.
constexpr int kSharedColumnWidth = 100;

} // namespace

TaskGridViewModel::TaskGridViewModel(TTMTaskDataSource& source, bool teamEdition, QObject* parent)
    : QObject(parent), m_source(source), m_teamEdition(teamEdition), m_locale(DisplayLocaleFormats()) {
    const auto& columns = TaskColumns();
    m_columns.resize(columns.size());
    m_order.resize(columns.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnState& state = m_columns[i];
        state.visible = columns[i].visibleAtFirst && !IsColumnHidden(static_cast<int>(i));
        state.width = columns[i].fixedWidth > 0 ? columns[i].fixedWidth : kSharedColumnWidth;
        if (columns[i].id == ColumnId::Name) {
            state.summary = SummaryKind::Count;
        } else if (columns[i].id == ColumnId::EstimatedTime || columns[i].id == ColumnId::ActualTime) {
            state.summary = SummaryKind::Sum;
        }
    }
    m_source.SetNoteAsPlainText(m_textOptions.noteAsPlainText);
}

TaskGridViewModel::~TaskGridViewModel() = default;

TTMTaskDataSource& TaskGridViewModel::Source() const {
    return m_source;
}

// --- Options

void TaskGridViewModel::SetFilter(std::function<bool(const ITMTask*)> accepts) {
    m_filter = std::move(accepts);
    m_rowsRead = false;
}

void TaskGridViewModel::SetTextOptions(const TaskGridTextOptions& options) {
    m_textOptions = options;
    m_source.SetNoteAsPlainText(options.noteAsPlainText);
}

void TaskGridViewModel::SetLocaleFormats(const LocaleFormats& formats) {
    m_locale = formats;
}

// --- Rows

int TaskGridViewModel::RowCount() const {
    return static_cast<int>(m_rows.size());
}

bool TaskGridViewModel::IsGroupRow(int row) const {
    return row >= 0 && row < RowCount() && m_rows[static_cast<std::size_t>(row)] < 0;
}

int TaskGridViewModel::GroupOfRowIndex(int row) const {
    return IsGroupRow(row) ? -m_rows[static_cast<std::size_t>(row)] - 1 : -1;
}

int TaskGridViewModel::RecordOfRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        return -1;
    }
    const std::int32_t value = m_rows[static_cast<std::size_t>(row)];
    return value < 0 ? -1 : value;
}

int TaskGridViewModel::RowOfRecord(int record) const {
    if (record < 0 || record >= static_cast<int>(m_recordRow.size())) {
        return -1;
    }
    return std::max<std::int32_t>(m_recordRow[static_cast<std::size_t>(record)], -1);
}

bool TaskGridViewModel::RecordPasses(int record) const {
    return record >= 0 && record < static_cast<int>(m_recordRow.size()) &&
           m_recordRow[static_cast<std::size_t>(record)] != -2;
}

int TaskGridViewModel::DataRecordCount() const {
    return m_passCount;
}

int TaskGridViewModel::GroupLevel(int row) const {
    const int group = GroupOfRowIndex(row);
    return group >= 0 ? m_groups[static_cast<std::size_t>(group)].level : static_cast<int>(m_grouping.size());
}

int TaskGridViewModel::GroupRecordCount(int row) const {
    const int group = GroupOfRowIndex(row);
    return group < 0 ? 0
                     : m_groups[static_cast<std::size_t>(group)].end - m_groups[static_cast<std::size_t>(group)].begin;
}

int TaskGridViewModel::GroupRowOf(int row) const {
    if (row < 0 || row >= RowCount() || m_groups.empty()) {
        return -1;
    }
    while (row >= 0 && !IsGroupRow(row)) {
        --row;
    }
    return row;
}

bool TaskGridViewModel::IsExpanded(int row) const {
    const int group = GroupOfRowIndex(row);
    return group >= 0 && m_groups[static_cast<std::size_t>(group)].expanded;
}

void TaskGridViewModel::SetExpanded(int row, bool expanded) {
    const int group = GroupOfRowIndex(row);
    if (group < 0 || (m_alwaysExpand && !expanded)) {
        return;
    }
    Group& g = m_groups[static_cast<std::size_t>(group)];
    if (g.expanded == expanded) {
        return;
    }
    g.expanded = expanded;
    if (expanded) {
        m_expandedPaths.insert(g.path);
    } else {
        m_expandedPaths.erase(g.path);
    }
    Flatten();
}

void TaskGridViewModel::ExpandAll() {
    for (Group& group : m_groups) {
        group.expanded = true;
        m_expandedPaths.insert(group.path);
    }
    Flatten();
}

void TaskGridViewModel::CollapseAll() {
    if (m_alwaysExpand) {
        return;
    }
    m_expandedPaths.clear();
    for (Group& group : m_groups) {
        group.expanded = false;
    }
    Flatten();
}

void TaskGridViewModel::SetAlwaysExpand(bool always) {
    m_alwaysExpand = always;
    if (always) {
        ExpandAll();
    }
}

bool TaskGridViewModel::AlwaysExpand() const {
    return m_alwaysExpand;
}

std::size_t TaskGridViewModel::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    bytes += m_ordered.capacity() * sizeof(std::int32_t);
    bytes += m_rows.capacity() * sizeof(std::int32_t);
    bytes += m_recordRow.capacity() * sizeof(std::int32_t);
    bytes += m_groups.capacity() * sizeof(Group);
    bytes += m_groupSummaries.capacity() * sizeof(Aggregate);
    bytes += m_summaryValues.capacity() * sizeof(double);
    // A node and a bucket per remembered group.
    bytes += m_expandedPaths.size() * (sizeof(std::uint64_t) + 2 * sizeof(void*)) +
             m_expandedPaths.bucket_count() * sizeof(void*);
    bytes += m_columns.capacity() * sizeof(ColumnState) + m_order.capacity() * sizeof(int);
    return bytes;
}

} // namespace listora
