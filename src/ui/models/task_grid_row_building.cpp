// The task grid's row building: the records filtered, ordered by the grouping and sorted columns, gathered
// into groups and flattened into the rows drawn; and one changed record moved to its new place.

#include "ui/models/task_grid_view_model.h"

#include "core/text_toolkit.h"
#include "core/itm_task.h"
#include "ui/models/key_order.h"
#include "ui/models/sort_key_encoder.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_keys.h"

#include <algorithm>

namespace listora {

namespace {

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
    // The kind goes in first, so that keys of different kinds with the same bytes give different
    // input to the hash.
    mix(&kind, 1);
    if (key.kind == TaskCellKey::Kind::Number) {
        mix(&key.number, sizeof key.number);
    } else if (key.kind == TaskCellKey::Kind::Text) {
        // Groups hold texts equal without regard to ASCII letter case.
        for (const char c : key.text) {
            const char folded = LowerAscii(c);
            mix(&folded, 1);
        }
    }
    // Closes the key, so that "ab" followed by "c" on the next level does not feed the same bytes
    // as "a" followed by "bc".
    const unsigned char end = 0xff;
    mix(&end, 1);
    return hash;
}

// Where the chain of a top-level group starts; deeper groups start from their parent's hash. With
// another value, paths collected earlier in m_expandedPaths would no longer match their groups.
constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

} // namespace

void TaskGridViewModel::Rebuild() {
    Build(false);
}

// The readers stand in the order of the columns, so readers[k] belongs to columns[k]; Build and
// RecordChanged both index the two lists together.
std::vector<OrderKeyReader> TaskGridViewModel::OrderKeyReaders(const std::vector<SortColumn>& columns) const {
    std::vector<OrderKeyReader> readers;
    readers.reserve(columns.size());
    for (const SortColumn& column : columns) {
        readers.emplace_back(m_source, column.id, column.grouped);
    }
    return readers;
}

// Reads keys and summed values of the passing records, sorts them, cuts the result into groups,
// aggregates the summaries and lets Flatten produce the rows. With `rearrange` the caller vouches
// that neither the records nor the filter have changed since the last reading; only a differing
// record count is noticed here.
void TaskGridViewModel::Build(bool rearrange) {
    m_built = true;
    const int count = m_source.RecordCount();
    const std::vector<SortColumn> sortColumns = m_columns.SortColumns();
    const std::size_t width = sortColumns.size();
    const std::vector<OrderKeyReader> readers = OrderKeyReaders(sortColumns);
    const bool summaryColumnsChanged = m_summaries.PrepareColumns();
    const std::size_t stride = m_summaries.Stride();

    std::vector<std::int32_t> records;
    records.reserve(static_cast<std::size_t>(count));
    std::vector<std::uint64_t> keys;
    // One flat table, `width` keys per passing record: key k of the record at place i is keys[i *
    // width + k]. With two columns, place 3 owns keys[6] and keys[7].
    keys.reserve(static_cast<std::size_t>(count) * width);
    std::vector<double> values;
    SortKeyEncoder texts(width, static_cast<std::size_t>(count));
    // One pass over the tasks, each read once while it is in the cache: whether it passes, its order keys
    // (texts for now as places in a block of folded texts) and its summed values.
    const auto readRecords = [&](auto passes, auto readValues) {
        for (int record = 0; record < count; ++record) {
            if (!passes(record)) {
                continue;
            }
            records.push_back(record);
            for (std::size_t k = 0; k < width; ++k) {
                keys.push_back(texts.Encode(k, readers[k].Read(record)));
            }
            readValues(record);
        }
    };
    // m_recordRow has one entry per record as of the last Flatten, so its size tells whether
    // records have come or gone. Changed summary columns also force a full reading, as the kept
    // values were laid out for the old ones.
    if (rearrange && m_rowsRead && count == static_cast<int>(m_recordRow.size()) && !summaryColumnsChanged) {
        // Only the arrangement changed: the tasks that passed the filter and their summed values are those
        // of the last reading; only the order keys are read.
        std::vector<std::int32_t> placeOf(static_cast<std::size_t>(count), -1);
        // Inverts m_ordered, which still holds the last arrangement: {7, 2, 5} gives placeOf[7] =
        // 0, placeOf[2] = 1 and placeOf[5] = 2. Records left at -1 did not pass the filter.
        for (std::size_t i = 0; i < m_ordered.size(); ++i) {
            placeOf[static_cast<std::size_t>(m_ordered[i])] = static_cast<std::int32_t>(i);
        }
        values.reserve(m_ordered.size() * stride);
        readRecords([&](int record) { return placeOf[static_cast<std::size_t>(record)] >= 0; },
                    [&](int record) {
                        // The kept values lie in the old drawn order, `stride` numbers per record.
                        // They are copied in ascending record order, to match `records`.
                        const auto from = m_summaries.Values().begin() +
                                          static_cast<std::ptrdiff_t>(placeOf[static_cast<std::size_t>(record)]) *
                                              static_cast<std::ptrdiff_t>(stride);
                        values.insert(values.end(), from, from + static_cast<std::ptrdiff_t>(stride));
                    });
    } else {
        values.reserve(static_cast<std::size_t>(count) * stride);
        readRecords([&](int record) { return !m_filter || m_filter(m_source.Task(record)); },
                    [&](int record) { m_summaries.ReadValues(m_source, record, values); });
    }
    m_rowsRead = true;
    m_passCount = static_cast<int>(records.size());
    // Has to come before the inversion below: until the texts are ranked, their keys are places in
    // a block and say nothing about order.
    texts.RankTexts(keys);
    for (std::size_t k = 0; k < width; ++k) {
        if (sortColumns[k].descending) {
            for (std::size_t i = k; i < keys.size(); i += width) {
                // The complement reverses the order of unsigned numbers: 3 < 5, but ~3 > ~5. Equal
                // keys stay equal, so the runs that form groups are not affected.
                keys[i] = ~keys[i];
            }
        }
    }
    // Holds places in `records`, not record numbers. With records {2, 5, 7} and order {2, 0, 1},
    // m_ordered becomes {7, 2, 5}.
    const std::vector<std::int32_t> order = OrderByKeys(keys, width, records.size());

    // Groups, each level's runs of equal keys within its parent, in the order they are drawn.
    m_groups.clear();
    const std::size_t levels = m_columns.Grouping().size();
    if (levels > 0 && !order.empty()) {
        // `open` holds the current group of each level. SortColumns puts the grouping columns
        // first, so key `level` is that level's own. Ordered keys (A,1), (A,2), (B,2) give A
        // [0,2), A1 [0,1), A2 [1,2), B [2,3) and B2 [2,3).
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
            // A change on one level also starts new groups on all deeper ones, even where their
            // own key is the same as before. Going downwards puts a parent into m_groups ahead of
            // its children, which Flatten depends on.
            for (std::size_t level = first; level < levels; ++level) {
                if (open[level] >= 0) {
                    m_groups[static_cast<std::size_t>(open[level])].end = static_cast<int>(i);
                }
                Group group;
                group.level = static_cast<int>(level);
                group.parent = level == 0 ? -1 : open[level - 1];
                group.begin = static_cast<int>(i);
                // Provisional: the next group opened on this level sets the real end, and the last
                // one keeps this value.
                group.end = static_cast<int>(order.size());
                group.firstRecord = records[at];
                // A category is named by its id, which stays when categories are added before it.
                const ColumnId id = sortColumns[level].id;
                const TaskCellKey name =
                    id == ColumnId::Category ? m_source.Key(records[at], id) : readers[level].Read(records[at]);
                hashes[level] = Chain(level == 0 ? kHashSeed : hashes[level - 1], name);
                group.path = hashes[level];
                // A rebuild makes new groups with new indexes; the path is what carries the
                // expanded state over.
                group.expanded = m_alwaysExpand || m_expandedPaths.count(group.path) > 0;
                open[level] = static_cast<int>(m_groups.size());
                m_groups.push_back(group);
            }
        }
    }

    m_ordered.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        m_ordered[i] = records[static_cast<std::size_t>(order[i])];
    }
    m_ordered.shrink_to_fit();
    // The values were read in the order of `records`, so `order` goes along to bring them into
    // line with m_ordered. Aggregating needs both these values and the finished group ranges.
    m_summaries.SetOrderedValues(values, order);
    m_summaries.Aggregate(m_ordered.size(), m_groups);
    Flatten();
}

// Takes the record out of m_ordered and puts it back where its present keys belong, without
// sorting the rest. Whenever groups would have to appear or vanish it falls back to Rebuild, which
// recomputes all that was changed halfway.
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
        // Searched one by one, because the record's keys may have changed and no longer lead to
        // its old place.
        const auto found = std::find(m_ordered.begin(), m_ordered.end(), record);
        if (found == m_ordered.end()) {
            Rebuild();
            return;
        }
        const auto at = static_cast<int>(found - m_ordered.begin());
        m_ordered.erase(found);
        m_summaries.EraseValues(at);
        --m_passCount;
        for (Group& group : m_groups) {
            // With at = 4, [5,8) becomes [4,7), [2,5) becomes [2,4), and [0,4) stays as it is.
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
        const std::vector<SortColumn> sortColumns = m_columns.SortColumns();
        // New readers take a later time than the last build did, but that shifts all Time Left
        // keys alike, so m_ordered is still in order by them.
        const std::vector<OrderKeyReader> readers = OrderKeyReaders(sortColumns);
        std::vector<TaskCellKey> keys;
        for (const OrderKeyReader& reader : readers) {
            keys.push_back(reader.Read(record));
        }
        const auto before = [&](std::int32_t other) {
            for (std::size_t k = 0; k < readers.size(); ++k) {
                const int c = CompareKeys(readers[k].Read(other), keys[k]);
                if (c != 0) {
                    return sortColumns[k].descending ? c > 0 : c < 0;
                }
            }
            // With all keys equal the lower record number goes first, which gives the record one
            // definite place.
            return other < record;
        };
        const auto at =
            static_cast<int>(std::partition_point(m_ordered.begin(), m_ordered.end(), before) - m_ordered.begin());
        if (!m_groups.empty()) {
            // It joins the deepest group of a neighbour with the same group keys; a new group needs a rebuild.
            const std::size_t levels = m_columns.Grouping().size();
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
            // Records of one group stand side by side, so if the record's group exists, one of the
            // two neighbours of its new place is in it. Positions and ranges here do not count the
            // record yet.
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
            // The record also lengthens every group above the leaf, up to the top level.
            for (int g = leaf; g >= 0; g = m_groups[static_cast<std::size_t>(g)].parent) {
                joins[static_cast<std::size_t>(g)] = 1;
            }
            for (std::size_t g = 0; g < m_groups.size(); ++g) {
                Group& group = m_groups[g];
                // Joined groups are tested first: when the record becomes the first of its group,
                // that group also begins at `at`, yet only its end may move. With at = 4, a joined
                // [4,7) becomes [4,8), while a following [7,9) becomes [8,10).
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
        m_summaries.ReadValues(m_source, record, values);
        // Goes in at the same index as the record in m_ordered, as the two lists run in parallel.
        m_summaries.InsertValues(at, values);
        ++m_passCount;
    }
    for (Group& group : m_groups) {
        // The record may have left the front of a group or come to it. No group is empty here, so
        // `begin` is a valid index.
        group.firstRecord = m_ordered[static_cast<std::size_t>(group.begin)];
    }
    m_summaries.Aggregate(m_ordered.size(), m_groups);
    Flatten();
}

// Derives m_rows and its inverse m_recordRow from m_ordered and m_groups. In m_recordRow, -2 means
// filtered out, -1 passed but not drawn, and anything from 0 up is the record's row.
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
        const int deepest = static_cast<int>(m_columns.Grouping().size()) - 1;
        // Groups come parent first, so whether a group is shown is known when it is reached.
        std::vector<char> shown(m_groups.size(), 0);
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const Group& group = m_groups[g];
            // Asking for the parent to be shown as well as expanded hides everything below a
            // collapsed group, even under an expanded child of it.
            const bool parentOpen = group.parent < 0 || (shown[static_cast<std::size_t>(group.parent)] != 0 &&
                                                         m_groups[static_cast<std::size_t>(group.parent)].expanded);
            shown[g] = parentOpen ? 1 : 0;
            if (!parentOpen) {
                continue;
            }
            // Groups are stored as negative numbers beside the records: group 0 is -1, group 3 is
            // -4. The extra 1 keeps group 0 apart from record 0.
            m_rows.push_back(-static_cast<std::int32_t>(g) - 1);
            // Records are listed only under the deepest level; a group above it covers the same
            // records and would draw them twice.
            if (group.level == deepest && group.expanded) {
                emitRecords(group.begin, group.end);
            }
        }
    }
    m_rows.shrink_to_fit();
    // Sent last, when rows, groups and summaries agree with one another, since receivers may read
    // them at once.
    Q_EMIT rowsReset();
}

} // namespace listora
