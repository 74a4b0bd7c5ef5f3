#include "ui/models/task_grid_view_model.h"

#include "core/itm_task.h"
#include "ui/models/key_order.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_keys.h"
#include "ui/models/date_time_text.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace listora {

namespace {

// The width of a column that shares the view's width, until the view or a layout sets one.
constexpr int kSharedColumnWidth = 100;

// FNV-1a over the group's key, chained to its parent's: names a group across rebuilds.
std::uint64_t Chain(std::uint64_t hash, const TaskCellKey& key) {
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    const auto kind = static_cast<unsigned char>(key.kind);
    mix(&kind, 1);
    if (key.kind == TaskCellKey::Kind::Number) {
        mix(&key.number, sizeof key.number);
    } else if (key.kind == TaskCellKey::Kind::Text) {
        // Groups hold texts equal without regard to ASCII letter case.
        for (const char c : key.text) {
            const char folded = FoldAsciiCase(c);
            mix(&folded, 1);
        }
    }
    const unsigned char end = 0xff;
    mix(&end, 1);
    return hash;
}

constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

// A number as an unsigned key of the same order, above 0 (which stands for empty).
std::uint64_t NumberKey(double value) {
    if (value == 0) {
        value = 0.0; // -0 and +0 are one value
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = 1ull << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

} // namespace

// The texts of the order keys, folded to lower case into one block, each then replaced by its rank.
class TaskGridViewModel::TextBlock {
public:
    // expected: how many keys each column will have at most.
    TextBlock(std::size_t width, std::size_t expected) : m_width(width), m_expected(expected), m_spans(width) {}

    // The key as a number of the right order; a text for now as 1 + its place among its column's texts.
    std::uint64_t Encode(std::size_t column, const TaskCellKey& key) {
        switch (key.kind) {
        case TaskCellKey::Kind::Number:
            return NumberKey(key.number);
        case TaskCellKey::Kind::Text: {
            auto& spans = m_spans[column];
            if (spans.capacity() == 0) {
                spans.reserve(m_expected);
            }
            const std::size_t offset = m_block.size();
            spans.push_back({offset, key.text.size()});
            m_block.resize(offset + key.text.size());
            std::transform(key.text.begin(), key.text.end(), m_block.begin() + static_cast<std::ptrdiff_t>(offset),
                           FoldAsciiCase);
            return spans.size();
        }
        case TaskCellKey::Kind::Empty:
        default:
            return 0;
        }
    }

    // Replaces every text's place by 1 + its rank among its column's texts (equal texts, equal ranks).
    void RankTexts(std::vector<std::uint64_t>& keys) const {
        for (std::size_t column = 0; column < m_width; ++column) {
            const auto& spans = m_spans[column];
            if (spans.empty()) {
                continue;
            }
            std::vector<std::string_view> texts;
            texts.reserve(spans.size());
            for (const Span& span : spans) {
                texts.push_back(Text(span));
            }
            const std::vector<std::uint64_t> rank = listora::RankTexts(texts);
            for (std::size_t i = column; i < keys.size(); i += m_width) {
                if (keys[i] != 0) {
                    keys[i] = rank[keys[i] - 1];
                }
            }
        }
    }

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };
    std::string_view Text(const Span& span) const { return {m_block.data() + span.offset, span.length}; }

    std::size_t m_width;
    std::size_t m_expected;
    std::vector<std::vector<Span>> m_spans;
    std::vector<char> m_block;
};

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

// --- Columns

int TaskGridViewModel::DesignIndex(int position) const {
    if (position < 0 || position >= static_cast<int>(m_order.size())) {
        return -1;
    }
    return m_order[static_cast<std::size_t>(position)];
}

bool TaskGridViewModel::IsColumnHidden(int designIndex) const {
    return TaskColumns()[static_cast<std::size_t>(designIndex)].teamOnly && !m_teamEdition;
}

const TaskColumnDesign& TaskGridViewModel::Column(int position) const {
    const int design = DesignIndex(position);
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
        positions.push_back(static_cast<int>(std::find(m_order.begin(), m_order.end(), design) - m_order.begin()));
    }
    return positions;
}

SortOrder TaskGridViewModel::ColumnSort(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? SortOrder::None : m_columns[static_cast<std::size_t>(design)].sort;
}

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
    const int design = m_order[static_cast<std::size_t>(from)];
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, design);
    Changed(false);
}

void TaskGridViewModel::SetColumnVisible(int position, bool visible) {
    const int design = DesignIndex(position);
    if (design < 0 || IsColumnHidden(design) || m_columns[static_cast<std::size_t>(design)].visible == visible) {
        return;
    }
    m_columns[static_cast<std::size_t>(design)].visible = visible;
    Changed(false);
}

void TaskGridViewModel::SetColumnWidth(int position, int width) {
    const int design = DesignIndex(position);
    if (design < 0 || width <= 0 || !TaskColumns()[static_cast<std::size_t>(design)].resizable ||
        m_columns[static_cast<std::size_t>(design)].width == width) {
        return;
    }
    m_columns[static_cast<std::size_t>(design)].width = width;
    Changed(false);
}

void TaskGridViewModel::SetColumnGroupIndex(int position, int groupIndex) {
    const int design = DesignIndex(position);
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
    m_grouping.erase(std::remove(m_grouping.begin(), m_grouping.end(), design), m_grouping.end());
    if (groupIndex >= 0) {
        m_grouping.insert(m_grouping.begin() +
                              std::min<std::size_t>(static_cast<std::size_t>(groupIndex), m_grouping.size()),
                          design);
    }
    if (m_grouping != before) {
        m_expandedPaths.clear();
        Changed(true);
    }
}

std::vector<std::pair<int, int>> TaskGridViewModel::SortOrders() const {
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
        for (const auto& [design, index] : m_pendingGroups) {
            wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                        [design = design](const auto& entry) { return entry.second == design; }),
                         wanted.end());
            if (index >= 0) {
                wanted.emplace_back(index, design);
            }
        }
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
        if (m_built && !m_rowsHeld) {
            Build(true);
        }
    }
}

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

// --- Rows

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

std::vector<TaskGridViewModel::SortColumn> TaskGridViewModel::SortColumns() const {
    // The grouping columns order first (ascending unless sorted otherwise), then the sorted columns.
    std::vector<SortColumn> columns;
    for (const int design : m_grouping) {
        columns.push_back({TaskColumns()[static_cast<std::size_t>(design)].id, true,
                           m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending});
    }
    for (const int design : m_sorting) {
        if (std::find(m_grouping.begin(), m_grouping.end(), design) == m_grouping.end()) {
            columns.push_back({TaskColumns()[static_cast<std::size_t>(design)].id, false,
                               m_columns[static_cast<std::size_t>(design)].sort == SortOrder::Descending});
        }
    }
    return columns;
}

void TaskGridViewModel::Rebuild() {
    Build(false);
}

void TaskGridViewModel::Build(bool rearrange) {
    m_built = true;
    const int count = m_source.RecordCount();
    const std::vector<SortColumn> sortColumns = SortColumns();
    const std::size_t width = sortColumns.size();
    std::vector<OrderKeyReader> readers;
    readers.reserve(width);
    for (const SortColumn& column : sortColumns) {
        readers.emplace_back(m_source, column.id, column.grouped);
    }
    const std::vector<std::size_t> summedBefore = m_summedColumns;
    const std::vector<int> summaryBefore = m_summaryColumns;
    PrepareSummaryColumns();
    const std::size_t stride = m_summedColumns.size();

    std::vector<std::int32_t> records;
    records.reserve(static_cast<std::size_t>(count));
    std::vector<std::uint64_t> keys;
    keys.reserve(static_cast<std::size_t>(count) * width);
    std::vector<double> values;
    TextBlock texts(width, static_cast<std::size_t>(count));
    if (rearrange && m_rowsRead && count == static_cast<int>(m_recordRow.size()) && summedBefore == m_summedColumns &&
        summaryBefore == m_summaryColumns) {
        // Only the arrangement changed: the tasks that passed the filter and their summed values are those
        // of the last reading; only the order keys are read.
        std::vector<std::int32_t> placeOf(static_cast<std::size_t>(count), -1);
        for (std::size_t i = 0; i < m_ordered.size(); ++i) {
            placeOf[static_cast<std::size_t>(m_ordered[i])] = static_cast<std::int32_t>(i);
        }
        values.reserve(m_ordered.size() * stride);
        for (int record = 0; record < count; ++record) {
            const std::int32_t place = placeOf[static_cast<std::size_t>(record)];
            if (place < 0) {
                continue;
            }
            records.push_back(record);
            for (std::size_t k = 0; k < width; ++k) {
                keys.push_back(texts.Encode(k, readers[k].Read(record)));
            }
            const auto from =
                m_summaryValues.begin() + static_cast<std::ptrdiff_t>(place) * static_cast<std::ptrdiff_t>(stride);
            values.insert(values.end(), from, from + static_cast<std::ptrdiff_t>(stride));
        }
    } else {
        // One pass over the tasks, each read once while it is in the cache: the filter, the order keys (texts
        // for now as places in a block of folded texts) and the summed values.
        values.reserve(static_cast<std::size_t>(count) * stride);
        for (int record = 0; record < count; ++record) {
            if (m_filter && !m_filter(m_source.Task(record))) {
                continue;
            }
            records.push_back(record);
            for (std::size_t k = 0; k < width; ++k) {
                keys.push_back(texts.Encode(k, readers[k].Read(record)));
            }
            ReadSummaryValues(record, values);
        }
    }
    m_rowsRead = true;
    m_passCount = static_cast<int>(records.size());
    texts.RankTexts(keys);
    for (std::size_t k = 0; k < width; ++k) {
        if (sortColumns[k].descending) {
            for (std::size_t i = k; i < keys.size(); i += width) {
                keys[i] = ~keys[i];
            }
        }
    }
    const std::vector<std::int32_t> order = OrderByKeys(keys, width, records.size());

    // Groups, each level's runs of equal keys within its parent, in the order they are drawn.
    m_groups.clear();
    const std::size_t levels = m_grouping.size();
    if (levels > 0 && !order.empty()) {
        std::vector<int> open(levels, -1);
        std::vector<std::uint64_t> hashes(levels, kHashSeed);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto at = static_cast<std::size_t>(order[i]);
            std::size_t first = levels; // the first level whose key changes here
            if (i == 0) {
                first = 0;
            } else {
                const auto before = static_cast<std::size_t>(order[i - 1]);
                for (std::size_t level = 0; level < levels; ++level) {
                    if (keys[at * width + level] != keys[before * width + level]) {
                        first = level;
                        break;
                    }
                }
            }
            for (std::size_t level = first; level < levels; ++level) {
                if (open[level] >= 0) {
                    m_groups[static_cast<std::size_t>(open[level])].end = static_cast<int>(i);
                }
                Group group;
                group.level = static_cast<int>(level);
                group.parent = level == 0 ? -1 : open[level - 1];
                group.begin = static_cast<int>(i);
                group.end = static_cast<int>(order.size());
                group.firstRecord = records[at];
                // A category is named by its id, which stays when categories are added before it.
                const ColumnId id = sortColumns[level].id;
                const TaskCellKey name =
                    id == ColumnId::Category ? m_source.Key(records[at], id) : readers[level].Read(records[at]);
                hashes[level] = Chain(level == 0 ? kHashSeed : hashes[level - 1], name);
                group.path = hashes[level];
                group.expanded = m_alwaysExpand || m_expandedPaths.count(group.path) > 0;
                open[level] = static_cast<int>(m_groups.size());
                m_groups.push_back(group);
            }
        }
    }

    m_ordered.resize(order.size());
    m_summaryValues.resize(order.size() * stride);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        m_ordered[i] = records[from];
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(from * stride), stride,
                    m_summaryValues.begin() + static_cast<std::ptrdiff_t>(i * stride));
    }
    m_ordered.shrink_to_fit();
    m_summaryValues.shrink_to_fit();
    AggregateSummaries();
    Flatten();
}

void TaskGridViewModel::RecordChanged(int record) {
    if (!m_built) {
        return;
    }
    const int count = m_source.RecordCount();
    if (record < 0 || record >= count || count != static_cast<int>(m_recordRow.size())) {
        Rebuild();
        return;
    }
    // Out of its old place.
    if (m_recordRow[static_cast<std::size_t>(record)] != -2) {
        const auto found = std::find(m_ordered.begin(), m_ordered.end(), record);
        if (found == m_ordered.end()) {
            Rebuild();
            return;
        }
        const auto at = static_cast<int>(found - m_ordered.begin());
        m_ordered.erase(found);
        const auto stride = static_cast<std::ptrdiff_t>(m_summedColumns.size());
        m_summaryValues.erase(m_summaryValues.begin() + at * stride, m_summaryValues.begin() + (at + 1) * stride);
        --m_passCount;
        for (Group& group : m_groups) {
            group.begin -= group.begin > at ? 1 : 0;
            group.end -= group.end > at ? 1 : 0;
            if (group.begin == group.end) {
                Rebuild(); // its group is gone
                return;
            }
        }
    }
    // Into its new place, found by halving with the keys read afresh.
    if (!m_filter || m_filter(m_source.Task(record))) {
        const std::vector<SortColumn> sortColumns = SortColumns();
        std::vector<OrderKeyReader> readers;
        std::vector<TaskCellKey> keys;
        for (const SortColumn& column : sortColumns) {
            readers.emplace_back(m_source, column.id, column.grouped);
            keys.push_back(readers.back().Read(record));
        }
        const auto before = [&](std::int32_t other) {
            for (std::size_t k = 0; k < readers.size(); ++k) {
                const int c = CompareKeys(readers[k].Read(other), keys[k]);
                if (c != 0) {
                    return sortColumns[k].descending ? c > 0 : c < 0;
                }
            }
            return other < record;
        };
        const auto at =
            static_cast<int>(std::partition_point(m_ordered.begin(), m_ordered.end(), before) - m_ordered.begin());
        if (!m_groups.empty()) {
            // It joins the deepest group of a neighbour with the same group keys; a new group needs a rebuild.
            const std::size_t levels = m_grouping.size();
            const auto sameGroup = [&](int position) {
                if (position < 0 || position >= static_cast<int>(m_ordered.size())) {
                    return false;
                }
                for (std::size_t level = 0; level < levels; ++level) {
                    if (CompareKeys(readers[level].Read(m_ordered[static_cast<std::size_t>(position)]), keys[level]) !=
                        0) {
                        return false;
                    }
                }
                return true;
            };
            const int neighbour = sameGroup(at - 1) ? at - 1 : (sameGroup(at) ? at : -1);
            int leaf = -1;
            for (std::size_t g = 0; g < m_groups.size() && neighbour >= 0; ++g) {
                const Group& group = m_groups[g];
                if (group.level == static_cast<int>(levels) - 1 && group.begin <= neighbour && neighbour < group.end) {
                    leaf = static_cast<int>(g);
                }
            }
            if (leaf < 0) {
                Rebuild();
                return;
            }
            std::vector<char> joins(m_groups.size(), 0);
            for (int g = leaf; g >= 0; g = m_groups[static_cast<std::size_t>(g)].parent) {
                joins[static_cast<std::size_t>(g)] = 1;
            }
            for (std::size_t g = 0; g < m_groups.size(); ++g) {
                Group& group = m_groups[g];
                if (joins[g] != 0) {
                    ++group.end;
                } else if (group.begin >= at) {
                    ++group.begin;
                    ++group.end;
                }
            }
        }
        m_ordered.insert(m_ordered.begin() + at, record);
        std::vector<double> values;
        ReadSummaryValues(record, values);
        m_summaryValues.insert(m_summaryValues.begin() + at * static_cast<std::ptrdiff_t>(values.size()),
                               values.begin(), values.end());
        ++m_passCount;
    }
    for (Group& group : m_groups) {
        group.firstRecord = m_ordered[static_cast<std::size_t>(group.begin)];
    }
    AggregateSummaries();
    Flatten();
}

void TaskGridViewModel::Flatten() {
    const int count = m_source.RecordCount();
    m_recordRow.assign(static_cast<std::size_t>(count), -2);
    for (const std::int32_t record : m_ordered) {
        m_recordRow[static_cast<std::size_t>(record)] = -1;
    }
    m_rows.clear();
    auto emitRecords = [this](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const std::int32_t record = m_ordered[static_cast<std::size_t>(i)];
            m_recordRow[static_cast<std::size_t>(record)] = static_cast<std::int32_t>(m_rows.size());
            m_rows.push_back(record);
        }
    };
    if (m_groups.empty()) {
        m_rows.reserve(m_ordered.size());
        emitRecords(0, static_cast<int>(m_ordered.size()));
    } else {
        const int deepest = static_cast<int>(m_grouping.size()) - 1;
        // Groups come parent first, so whether a group is shown is known when it is reached.
        std::vector<char> shown(m_groups.size(), 0);
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const Group& group = m_groups[g];
            const bool parentOpen = group.parent < 0 || (shown[static_cast<std::size_t>(group.parent)] != 0 &&
                                                         m_groups[static_cast<std::size_t>(group.parent)].expanded);
            shown[g] = parentOpen ? 1 : 0;
            if (!parentOpen) {
                continue;
            }
            m_rows.push_back(-static_cast<std::int32_t>(g) - 1);
            if (group.level == deepest && group.expanded) {
                emitRecords(group.begin, group.end);
            }
        }
    }
    m_rows.shrink_to_fit();
    Q_EMIT rowsReset();
}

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
