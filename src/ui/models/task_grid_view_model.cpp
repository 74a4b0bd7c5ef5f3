/*
 * Presents the tasks as one flat list of rows, and leaves columns, texts and summaries to its
 * helpers. Group rows and record rows share m_rows, m_recordRow leads back from a record to its
 * row, and m_ordered and m_groups hold the records and their ranges whether or not they are shown.
 * Changes of column order, width, visibility, sorting and grouping go through Changed, which tells
 * the listeners and rebuilds when the rows depend on them, while expanding a group only calls
 * Flatten. Between BeginLayoutUpdate and EndLayoutUpdate these changes are noted and announced
 * once at the end.
 */
#include "ui/models/task_grid_view_model.h"

#include "ui/models/task_data_source.h"

#include <algorithm>

namespace listora {

// The source is held by reference and must outlive the model. It is given the note setting of the
// default text options at once, and SetTextOptions keeps the two in step later.
TaskGridViewModel::TaskGridViewModel(TTMTaskDataSource& source, bool teamEdition, QObject* parent)
    : QObject(parent), m_source(source), m_columns(teamEdition), m_texts(source) {
    m_source.SetNoteAsPlainText(m_texts.Options().noteAsPlainText);
}

TaskGridViewModel::~TaskGridViewModel() = default;

TTMTaskDataSource& TaskGridViewModel::Source() const {
    return m_source;
}

// --- Columns

const TaskColumnDesign& TaskGridViewModel::Column(int position) const {
    return m_columns.Column(position);
}

int TaskGridViewModel::PositionOf(ColumnId id) const {
    return m_columns.PositionOf(id);
}

std::vector<int> TaskGridViewModel::VisiblePositions() const {
    return m_columns.VisiblePositions();
}

std::vector<int> TaskGridViewModel::GroupingPositions() const {
    return m_columns.GroupingPositions();
}

SortOrder TaskGridViewModel::ColumnSort(int position) const {
    return m_columns.Sort(position);
}

void TaskGridViewModel::SortBy(int position, SortOrder order, bool add) {
    if (m_columns.SortBy(position, order, add)) {
        // Sorting moves records, so the rows have to be built again.
        Changed(true);
    }
}

bool TaskGridViewModel::IsSorted() const {
    return m_columns.IsSorted();
}

// --- ColumnLayoutTarget

int TaskGridViewModel::ColumnCount() const {
    return m_columns.Count();
}

std::string TaskGridViewModel::ColumnName(int position) const {
    return m_columns.Name(position);
}

int TaskGridViewModel::PositionOfColumn(const std::string& name) const {
    return m_columns.PositionOfName(name);
}

bool TaskGridViewModel::ColumnVisible(int position) const {
    return m_columns.Visible(position);
}

int TaskGridViewModel::ColumnWidth(int position) const {
    return m_columns.Width(position);
}

int TaskGridViewModel::ColumnGroupIndex(int position) const {
    return m_columns.GroupIndex(position);
}

void TaskGridViewModel::MoveColumn(int from, int to) {
    if (m_columns.Move(from, to)) {
        // Order, visibility and width of the columns leave the rows as they are, so nothing is
        // rebuilt.
        Changed(false);
    }
}

void TaskGridViewModel::SetColumnVisible(int position, bool visible) {
    if (m_columns.SetVisible(position, visible)) {
        Changed(false);
    }
}

void TaskGridViewModel::SetColumnWidth(int position, int width) {
    if (m_columns.SetWidth(position, width)) {
        Changed(false);
    }
}

void TaskGridViewModel::SetColumnGroupIndex(int position, int groupIndex) {
    if (m_layoutUpdates > 0) {
        // A layout gives every column its final index; they are put in order when the update ends.
        if (m_columns.SetGroupIndexLater(position, groupIndex)) {
            m_layoutChangedInUpdate = true;
        }
        return;
    }
    if (m_columns.SetGroupIndex(position, groupIndex)) {
        // The remembered paths belong to the grouping that has just been replaced. They must go
        // before Changed, which may build the groups anew.
        m_expandedPaths.clear();
        Changed(true);
    }
}

std::vector<std::pair<int, int>> TaskGridViewModel::SortOrders() const {
    return m_columns.SortOrders();
}

void TaskGridViewModel::ClearSorting() {
    if (m_columns.ClearSorting()) {
        Changed(true);
    }
}

void TaskGridViewModel::AddSortColumn(int position, int direction) {
    // Directions arrive as plain integers, and any value but the two known ones is ignored. The
    // column is added to those already sorted by, so a layout calls ClearSorting first if it is to
    // start afresh.
    if (direction != kAscending && direction != kDescending) {
        return;
    }
    SortBy(position, direction == kDescending ? SortOrder::Descending : SortOrder::Ascending, true);
}

void TaskGridViewModel::BeginLayoutUpdate() {
    // Updates may nest, so this is a counter and each begin needs its own end.
    ++m_layoutUpdates;
}

void TaskGridViewModel::EndLayoutUpdate() {
    // An end without a begin is ignored, which keeps the counter from falling below 0. With two
    // updates open, the first end takes it from 2 to 1 and returns; only the outermost one goes
    // on.
    if (m_layoutUpdates == 0 || --m_layoutUpdates > 0) {
        return;
    }
    // Brings the group indexes noted during the update into order, and has to happen before the
    // listeners read the columns and before the rows are built.
    if (m_columns.ApplyGroupIndexes()) {
        m_expandedPaths.clear();
    }
    if (m_layoutChangedInUpdate) {
        // A layout applied is the arrangement the user chose before: shown, but not a modification.
        m_layoutChangedInUpdate = false;
        Q_EMIT columnsChanged();
        // Before the first build there are no rows to renew, and while the rows are held they stay
        // as they are.
        if (m_built && !m_rowsHeld) {
            Build(true);
        }
    }
}

// Tells the listeners of a change to the columns, with rowsChange set when order or grouping of
// the rows depends on it. Within a layout update it only leaves a note, from which EndLayoutUpdate
// sends one columnsChanged for all changes.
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

// --- Options

void TaskGridViewModel::SetFilter(std::function<bool(const ITMTask*)> accepts) {
    m_filter = std::move(accepts);
    // Only marks the rows as not read. Nothing is filtered or built by this call itself.
    m_rowsRead = false;
}

void TaskGridViewModel::SetTextOptions(const TaskGridTextOptions& options) {
    m_texts.SetOptions(options);
    // The source has its own copy of this setting, because it too depends on how notes are read.
    // No signal is sent and no row is rebuilt here.
    m_source.SetNoteAsPlainText(options.noteAsPlainText);
}

void TaskGridViewModel::SetLocaleFormats(const LocaleFormats& formats) {
    m_texts.SetLocaleFormats(formats);
}

// --- Rows

int TaskGridViewModel::RowCount() const {
    return static_cast<int>(m_rows.size());
}

bool TaskGridViewModel::IsGroupRow(int row) const {
    // Records count from 0, so any negative entry stands for a group. The range is checked first,
    // and a row outside the list is simply no group row.
    return row >= 0 && row < RowCount() && m_rows[static_cast<std::size_t>(row)] < 0;
}

int TaskGridViewModel::GroupOfRowIndex(int row) const {
    // Group g is stored as -g - 1, because 0 is already a record: group 0 is -1 and group 2 is -3,
    // and -(-3) - 1 gives 2 again.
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
    // A record that the filter refuses is marked -2. Callers get -1 for it, as for any record
    // without a row, and ask RecordPasses for the difference.
    return std::max<std::int32_t>(m_recordRow[static_cast<std::size_t>(record)], -1);
}

bool TaskGridViewModel::RecordPasses(int record) const {
    // True also for a record that passes but has no row at present, whose entry is -1.
    return record >= 0 && record < static_cast<int>(m_recordRow.size()) &&
           m_recordRow[static_cast<std::size_t>(record)] != -2;
}

int TaskGridViewModel::DataRecordCount() const {
    return m_passCount;
}

int TaskGridViewModel::GroupLevel(int row) const {
    const int group = GroupOfRowIndex(row);
    // Records lie one level below the deepest groups: with two grouping columns the groups have
    // levels 0 and 1, and a record row has level 2.
    return group >= 0 ? m_groups[static_cast<std::size_t>(group)].level : static_cast<int>(m_columns.Grouping().size());
}

int TaskGridViewModel::GroupRecordCount(int row) const {
    const int group = GroupOfRowIndex(row);
    // Taken from the range of ordered records and not from the rows shown, so it does not depend
    // on the group being expanded.
    return group < 0 ? 0
                     : m_groups[static_cast<std::size_t>(group)].end - m_groups[static_cast<std::size_t>(group)].begin;
}

int TaskGridViewModel::GroupRowOf(int row) const {
    if (row < 0 || row >= RowCount() || m_groups.empty()) {
        return -1;
    }
    // Walks up to the nearest group row, which takes as many steps as there are record rows in
    // between. A group row answers with itself.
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
    // A record row has no group and is left alone. While groups are always expanded, only
    // collapsing is refused.
    if (group < 0 || (m_alwaysExpand && !expanded)) {
        return;
    }
    Group& g = m_groups[static_cast<std::size_t>(group)];
    if (g.expanded == expanded) {
        return;
    }
    g.expanded = expanded;
    if (expanded) {
        // The flag serves the present group and the path is what is remembered of it beyond that,
        // so both must change together, before Flatten makes the rows.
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
    // Checked before the paths are cleared, so that a refused call loses nothing.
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
        // Switching the option off collapses nothing; it only lets groups be collapsed again.
        ExpandAll();
    }
}

bool TaskGridViewModel::AlwaysExpand() const {
    return m_alwaysExpand;
}

// --- Cells

QVariant TaskGridViewModel::Value(int record, ColumnId id) const {
    return m_source.Value(record, id);
}

QString TaskGridViewModel::DisplayText(int record, ColumnId id) const {
    return m_texts.DisplayText(record, id);
}

bool TaskGridViewModel::IsOverdue(int record) const {
    return m_texts.IsOverdue(record);
}

bool TaskGridViewModel::IsDone(int record) const {
    return m_texts.IsDone(record);
}

// --- Footer and group summaries

void TaskGridViewModel::SetFooterKind(int position, SummaryKind kind) {
    const int design = m_columns.DesignIndex(position);
    // Stops when there is no such column or the kind is the same, so that no signal goes out
    // without a change.
    if (design < 0 || !m_summaries.SetKind(design, kind)) {
        return;
    }
    // Within a layout update the kind comes from the layout being applied and does not count as a
    // modification.
    if (m_layoutUpdates == 0) {
        Q_EMIT layoutModified();
    }
    if (m_built) {
        // Adding up again would not be enough: a new kind may change which columns have values,
        // and with them the stride, so the values are read afresh. Order and groups stay valid.
        m_summaries.Compute(m_source, m_ordered, m_groups);
        Q_EMIT rowsReset();
    }
}

SummaryKind TaskGridViewModel::FooterKind(int position) const {
    const int design = m_columns.DesignIndex(position);
    return design < 0 ? SummaryKind::None : m_summaries.Kind(design);
}

QString TaskGridViewModel::FooterText(int position) const {
    // A position without a column gives a negative index, for which the summaries return an empty
    // text.
    return m_summaries.FooterText(m_columns.DesignIndex(position), m_passCount, m_texts);
}

QString TaskGridViewModel::GroupSummaryText(int row, int position) const {
    const int group = GroupOfRowIndex(row);
    if (group < 0) {
        return {};
    }
    const Group& g = m_groups[static_cast<std::size_t>(group)];
    // The size of the group's range is the task count for a Count column, just as m_passCount is
    // for the footer.
    return m_summaries.GroupText(group, m_columns.DesignIndex(position), g.end - g.begin, m_texts);
}

// --- Group texts and the snapshot

QString TaskGridViewModel::GroupRowText(int row) const {
    const int group = GroupOfRowIndex(row);
    return group < 0 ? QString() : GroupText(group);
}

QString TaskGridViewModel::GroupText(int group) const {
    const Group& g = m_groups[static_cast<std::size_t>(group)];
    const int design = m_columns.Grouping()[static_cast<std::size_t>(g.level)];
    const std::string_view caption = TaskColumns()[static_cast<std::size_t>(design)].caption;
    // The first record speaks for the whole group. A caption Priority, a value High and a range
    // from 4 to 9 give "Priority: High (5)".
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) + QStringLiteral(": ") +
           m_texts.GroupValueText(design, g.firstRecord) + QStringLiteral(" (") + QString::number(g.end - g.begin) +
           QStringLiteral(")");
}

GridSnapshot TaskGridViewModel::Snapshot(const std::string& title,
                                         const std::function<std::string(int record)>& preview) const {
    GridSnapshot snapshot;
    snapshot.title = title;
    // Only visible columns are written. The columns, the ids and the footer are filled in the same
    // pass, so that the cells of each row line up with them.
    const std::vector<int> positions = VisiblePositions();
    std::vector<ColumnId> ids;
    for (const int position : positions) {
        const TaskColumnDesign& design = Column(position);
        GridSnapshotColumn column;
        column.name = std::string(design.name);
        column.caption = std::string(design.caption);
        column.width = ColumnWidth(position);
        switch (design.shape) {
        case ColumnShape::CheckBox:
        case ColumnShape::StatePicture:
            column.align = GridSnapshotColumn::Align::Center;
            break;
        case ColumnShape::Number:
        case ColumnShape::Duration:
            column.align = GridSnapshotColumn::Align::Right;
            break;
        default:
            break;
        }
        snapshot.columns.push_back(std::move(column));
        ids.push_back(design.id);
        snapshot.footer.push_back(FooterText(position).toStdString());
    }
    // Goes through the ordered records and not the rows shown, so the records of collapsed groups
    // are written too.
    auto addRecords = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int record = m_ordered[static_cast<std::size_t>(i)];
            GridSnapshotRow row;
            row.cells.reserve(ids.size());
            for (const ColumnId id : ids) {
                row.cells.push_back(m_texts.SnapshotCell(record, id));
            }
            snapshot.rows.push_back(std::move(row));
            if (preview) {
                // The previews run parallel to the rows. Resizing fills up to the row just added,
                // whose entry is the last one.
                snapshot.previews.resize(snapshot.rows.size());
                snapshot.previews.back() = preview(record);
            }
        }
    };
    if (m_groups.empty()) {
        snapshot.rows.reserve(m_ordered.size());
        addRecords(0, static_cast<int>(m_ordered.size()));
        return snapshot;
    }
    const int deepest = static_cast<int>(m_columns.Grouping().size()) - 1;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        GridSnapshotRow row;
        row.groupLevel = group.level;
        row.groupText = GroupText(static_cast<int>(g)).toStdString();
        snapshot.rows.push_back(std::move(row));
        if (preview) {
            // A group row gets an empty preview, which keeps both lists the same length.
            snapshot.previews.resize(snapshot.rows.size());
        }
        // The range of an outer group covers records that its inner groups list as well, so
        // writing them at each level would repeat them. With two grouping columns, only groups of
        // level 1 write records.
        if (group.level == deepest) {
            addRecords(group.begin, group.end);
        }
    }
    return snapshot;
}

std::size_t TaskGridViewModel::MemoryBytes() const {
    // An estimate that goes by capacity, not size, since reserved room takes memory too. The
    // helpers are members, so their own size is already in sizeof and they add what they hold
    // beyond it.
    std::size_t bytes = sizeof(*this);
    bytes += m_ordered.capacity() * sizeof(std::int32_t);
    bytes += m_rows.capacity() * sizeof(std::int32_t);
    bytes += m_recordRow.capacity() * sizeof(std::int32_t);
    bytes += m_groups.capacity() * sizeof(Group);
    bytes += m_summaries.MemoryBytes();
    // A node and a bucket per remembered group.
    bytes += m_expandedPaths.size() * (sizeof(std::uint64_t) + 2 * sizeof(void*)) +
             m_expandedPaths.bucket_count() * sizeof(void*);
    bytes += m_columns.MemoryBytes();
    return bytes;
}

} // namespace listora
