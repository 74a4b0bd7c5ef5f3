/*
 * Works out what stands under the task columns in the footer and in group rows. PrepareColumns
 * derives from the kinds which columns have a summary and which of them need values, and the
 * second list fixes the stride of m_values. Compute reads those values flat, record after record,
 * and Aggregate folds them into totals, which FooterText and GroupText find by place and hand to
 * Text. The lists, the values and the totals must agree, so PrepareColumns has to run before
 * values are read or stored, and Aggregate after they change.
 */
#include "ui/models/task_grid_summaries.h"

#include "model/duration_text.h"
#include "ui/models/task_columns.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace listora {

namespace {

// A count comes from the number of tasks handed to Text, so such a column needs no values read for
// it.
bool CountsOnly(SummaryKind kind) {
    return kind == SummaryKind::Count || kind == SummaryKind::None;
}

// A sum stands bare, and Text writes the label of a count itself.
QString Prefix(SummaryKind kind) {
    switch (kind) {
    case SummaryKind::Min:
        return QStringLiteral("Min: ");
    case SummaryKind::Max:
        return QStringLiteral("Max: ");
    case SummaryKind::Average:
        return QStringLiteral("AVG: ");
    default:
        return {};
    }
}

} // namespace

TaskGridSummaries::TaskGridSummaries() {
    const auto& columns = TaskColumns();
    m_kinds.assign(columns.size(), SummaryKind::None);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].id == ColumnId::Name) {
            m_kinds[i] = SummaryKind::Count;
        } else if (columns[i].id == ColumnId::EstimatedTime || columns[i].id == ColumnId::ActualTime) {
            m_kinds[i] = SummaryKind::Sum;
        }
    }
}

// Changes the kind alone. The column lists and the totals stay as they were until PrepareColumns
// and Aggregate, or Compute, run again. The index is not checked, so it must be one of
// TaskColumns().
bool TaskGridSummaries::SetKind(int designIndex, SummaryKind kind) {
    SummaryKind& current = m_kinds[static_cast<std::size_t>(designIndex)];
    if (current == kind) {
        return false;
    }
    current = kind;
    return true;
}

bool TaskGridSummaries::PrepareColumns() {
    // Both lists are rebuilt in place, so the old ones are copied to tell afterwards whether
    // stored values still fit the stride and the columns.
    const std::vector<std::size_t> summedBefore = m_summedColumns;
    const std::vector<int> summaryBefore = m_summaryColumns;
    m_summaryColumns.clear();
    m_summedColumns.clear();
    for (std::size_t design = 0; design < m_kinds.size(); ++design) {
        if (m_kinds[design] != SummaryKind::None) {
            if (!CountsOnly(m_kinds[design])) {
                // Stores the place the column is about to take in m_summaryColumns, so this must
                // come before the push below. With Count at 0, Sum at 4 and Max at 6, the lists
                // become {0, 4, 6} and {1, 2}.
                m_summedColumns.push_back(m_summaryColumns.size());
            }
            m_summaryColumns.push_back(static_cast<int>(design));
        }
    }
    return summedBefore != m_summedColumns || summaryBefore != m_summaryColumns;
}

void TaskGridSummaries::ReadValues(const TTMTaskDataSource& source, int record, std::vector<double>& values) const {
    for (const std::size_t c : m_summedColumns) {
        const ColumnId id = TaskColumns()[static_cast<std::size_t>(m_summaryColumns[c])].id;
        const TaskCellKey key = source.Key(record, id);
        // NaN holds the place of an empty cell: each record must add exactly Stride() values, or
        // the offsets of all later records would shift. Aggregate skips it.
        values.push_back(key.kind == TaskCellKey::Kind::Number ? key.number : std::numeric_limits<double>::quiet_NaN());
    }
}

void TaskGridSummaries::SetOrderedValues(const std::vector<double>& values, const std::vector<std::int32_t>& order) {
    const std::size_t stride = Stride();
    // The argument must not be m_values itself, which is resized here before the copy. With a
    // stride of 2 and the order {2, 0}, values 4 and 5 go to places 0 and 1, and values 0 and 1 to
    // places 2 and 3.
    m_values.resize(order.size() * stride);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(from * stride), stride,
                    m_values.begin() + static_cast<std::ptrdiff_t>(i * stride));
    }
    m_values.shrink_to_fit();
}

// Later records move down one place, as they must in the caller's order. With a stride of 2, place
// 3 covers values 6 and 7. The totals are left alone until Aggregate runs.
void TaskGridSummaries::EraseValues(int place) {
    const auto stride = static_cast<std::ptrdiff_t>(Stride());
    m_values.erase(m_values.begin() + place * stride, m_values.begin() + (place + 1) * stride);
}

// The vector holds one record's values as ReadValues gives them, so its size serves as the stride.
// Without summed columns it is empty and nothing is inserted.
void TaskGridSummaries::InsertValues(int place, const std::vector<double>& values) {
    m_values.insert(m_values.begin() + place * static_cast<std::ptrdiff_t>(values.size()), values.begin(),
                    values.end());
}

void TaskGridSummaries::Compute(const TTMTaskDataSource& source, const std::vector<std::int32_t>& ordered,
                                const std::vector<TaskGridGroup>& groups) {
    PrepareColumns();
    m_values.clear();
    m_values.reserve(ordered.size() * m_summedColumns.size());
    for (const std::int32_t record : ordered) {
        ReadValues(source, record, m_values);
    }
    Aggregate(ordered.size(), groups);
}

void TaskGridSummaries::Aggregate(std::size_t rowCount, const std::vector<TaskGridGroup>& groups) {
    const std::size_t columns = m_summaryColumns.size();
    const std::size_t stride = m_summedColumns.size();
    m_footer.assign(columns, Totals{});
    // Columns that only count get an entry too, left at zero, so that one place number serves both
    // the footer and the groups.
    m_groupTotals.assign(groups.size() * columns, Totals{});
    for (std::size_t s = 0; s < stride; ++s) {
        auto add = [&](Totals& totals, int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const double value = m_values[static_cast<std::size_t>(i) * stride + s];
                if (std::isnan(value)) {
                    continue;
                }
                // The first value starts both bounds. Starting from the default 0 would give 3 and
                // 5 a minimum of 0.
                totals.min = totals.count == 0 ? value : std::min(totals.min, value);
                totals.max = totals.count == 0 ? value : std::max(totals.max, value);
                totals.sum += value;
                ++totals.count;
            }
        };
        const std::size_t c = m_summedColumns[s];
        add(m_footer[c], 0, static_cast<int>(rowCount));
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // Each group is added up from its own range of ordered records, begin included and end
            // not, without relying on the totals of other groups.
            add(m_groupTotals[g * columns + c], groups[g].begin, groups[g].end);
        }
    }
}

QString TaskGridSummaries::Text(int designIndex, const Totals& totals, int taskCount,
                                const TaskGridTexts& texts) const {
    const SummaryKind kind = m_kinds[static_cast<std::size_t>(designIndex)];
    if (kind == SummaryKind::None) {
        return {};
    }
    if (kind == SummaryKind::Count) {
        // Counts tasks, including those whose cell is empty, whereas totals.count has only the
        // cells with a value.
        return QStringLiteral("Count: ") + QString::number(taskCount);
    }
    // Without a value there is no least or greatest, and the average would divide by zero. A sum
    // goes on with 0.
    if (totals.count == 0 && kind != SummaryKind::Sum) {
        return {};
    }
    double value = totals.sum;
    if (kind == SummaryKind::Min) {
        value = totals.min;
    } else if (kind == SummaryKind::Max) {
        value = totals.max;
    } else if (kind == SummaryKind::Average) {
        value = totals.sum / totals.count;
    }
    const TaskColumnDesign& column = TaskColumns()[static_cast<std::size_t>(designIndex)];
    QString text;
    switch (column.shape) {
    case ColumnShape::Duration: {
        // Time Left keeps the default form, as in its cells; other durations follow the option for
        // estimated and actual time.
        const DurationForm form =
            column.id == ColumnId::TimeLeft ? DurationForm::Default : DurationFormOf(texts.Options().roundEA);
        text = QString::fromStdString(DurationText(value, form));
        break;
    }
    case ColumnShape::DateAndTime:
    case ColumnShape::Date:
        // A sum of dates means nothing.
        if (kind == SummaryKind::Sum) {
            return {};
        }
        text = texts.DateText(value, column.shape == ColumnShape::DateAndTime);
        break;
    default:
        // An average of 10 over 3 shows as 3.33, while a sum of 12 shows as 12, without trailing
        // zeros.
        text = kind == SummaryKind::Average ? QString::number(value, 'f', 2) : QString::number(value, 'g', 15);
        break;
    }
    // A value that formats to nothing must not leave a lone prefix behind.
    return text.isEmpty() ? text : Prefix(kind) + text;
}

int TaskGridSummaries::SummaryPlace(int designIndex) const {
    const auto found = std::find(m_summaryColumns.begin(), m_summaryColumns.end(), designIndex);
    return found == m_summaryColumns.end() ? -1 : static_cast<int>(found - m_summaryColumns.begin());
}

QString TaskGridSummaries::FooterText(int designIndex, int taskCount, const TaskGridTexts& texts) const {
    const int place = SummaryPlace(designIndex);
    if (designIndex < 0 || place < 0) {
        return {};
    }
    return Text(designIndex, m_footer[static_cast<std::size_t>(place)], taskCount, texts);
}

QString TaskGridSummaries::GroupText(int group, int designIndex, int taskCount, const TaskGridTexts& texts) const {
    const int place = SummaryPlace(designIndex);
    if (group < 0 || designIndex < 0 || place < 0) {
        return {};
    }
    // The groups lie one after another, each with an entry per summary column: with three such
    // columns, group 2 and place 1 give 2 * 3 + 1 = 7.
    const std::size_t at = static_cast<std::size_t>(group) * m_summaryColumns.size() + static_cast<std::size_t>(place);
    return Text(designIndex, m_groupTotals[at], taskCount, texts);
}

std::size_t TaskGridSummaries::MemoryBytes() const {
    return m_groupTotals.capacity() * sizeof(Totals) + m_values.capacity() * sizeof(double);
}

} // namespace listora
