// The task grid's footer and group summaries.

#include "ui/models/task_grid_view_model.h"

#include "model/duration_text.h"
#include "ui/models/task_data_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace listora {

namespace {

bool CountsOnly(SummaryKind kind) {
    return kind == SummaryKind::Count || kind == SummaryKind::None;
}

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

void TaskGridViewModel::SetFooterKind(int position, SummaryKind kind) {
    const int design = DesignIndex(position);
    if (design < 0 || m_columns[static_cast<std::size_t>(design)].summary == kind) {
        return;
    }
    m_columns[static_cast<std::size_t>(design)].summary = kind;
    if (m_layoutUpdates == 0) {
        Q_EMIT layoutModified();
    }
    if (m_built) {
        ComputeSummaries();
        Q_EMIT rowsReset();
    }
}

SummaryKind TaskGridViewModel::FooterKind(int position) const {
    const int design = DesignIndex(position);
    return design < 0 ? SummaryKind::None : m_columns[static_cast<std::size_t>(design)].summary;
}

void TaskGridViewModel::PrepareSummaryColumns() {
    m_summaryColumns.clear();
    m_summedColumns.clear();
    for (std::size_t design = 0; design < m_columns.size(); ++design) {
        if (m_columns[design].summary != SummaryKind::None) {
            if (!CountsOnly(m_columns[design].summary)) {
                m_summedColumns.push_back(m_summaryColumns.size());
            }
            m_summaryColumns.push_back(static_cast<int>(design));
        }
    }
}

void TaskGridViewModel::ReadSummaryValues(int record, std::vector<double>& values) const {
    for (const std::size_t c : m_summedColumns) {
        const ColumnId id = TaskColumns()[static_cast<std::size_t>(m_summaryColumns[c])].id;
        const TaskCellKey key = m_source.Key(record, id);
        values.push_back(key.kind == TaskCellKey::Kind::Number ? key.number : std::numeric_limits<double>::quiet_NaN());
    }
}

void TaskGridViewModel::ComputeSummaries() {
    PrepareSummaryColumns();
    m_summaryValues.clear();
    m_summaryValues.reserve(m_ordered.size() * m_summedColumns.size());
    for (const std::int32_t record : m_ordered) {
        ReadSummaryValues(record, m_summaryValues);
    }
    AggregateSummaries();
}

void TaskGridViewModel::AggregateSummaries() {
    const std::size_t columns = m_summaryColumns.size();
    const std::size_t stride = m_summedColumns.size();
    m_footer.assign(columns, Aggregate{});
    m_groupSummaries.assign(m_groups.size() * columns, Aggregate{});
    for (std::size_t s = 0; s < stride; ++s) {
        auto add = [&](Aggregate& aggregate, int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const double value = m_summaryValues[static_cast<std::size_t>(i) * stride + s];
                if (std::isnan(value)) {
                    continue;
                }
                aggregate.min = aggregate.count == 0 ? value : std::min(aggregate.min, value);
                aggregate.max = aggregate.count == 0 ? value : std::max(aggregate.max, value);
                aggregate.sum += value;
                ++aggregate.count;
            }
        };
        const std::size_t c = m_summedColumns[s];
        add(m_footer[c], 0, static_cast<int>(m_ordered.size()));
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            add(m_groupSummaries[g * columns + c], m_groups[g].begin, m_groups[g].end);
        }
    }
}

QString TaskGridViewModel::SummaryText(int designIndex, const Aggregate& aggregate, int taskCount) const {
    const SummaryKind kind = m_columns[static_cast<std::size_t>(designIndex)].summary;
    if (kind == SummaryKind::None) {
        return {};
    }
    if (kind == SummaryKind::Count) {
        return QStringLiteral("Count: ") + QString::number(taskCount);
    }
    if (aggregate.count == 0 && kind != SummaryKind::Sum) {
        return {};
    }
    double value = aggregate.sum;
    if (kind == SummaryKind::Min) {
        value = aggregate.min;
    } else if (kind == SummaryKind::Max) {
        value = aggregate.max;
    } else if (kind == SummaryKind::Average) {
        value = aggregate.sum / aggregate.count;
    }
    const TaskColumnDesign& column = TaskColumns()[static_cast<std::size_t>(designIndex)];
    QString text;
    switch (column.shape) {
    case ColumnShape::Duration: {
        const DurationForm form =
            column.id == ColumnId::TimeLeft ? DurationForm::Default : DurationFormOf(m_textOptions.roundEA);
        text = QString::fromStdString(DurationText(value, form));
        break;
    }
    case ColumnShape::DateAndTime:
    case ColumnShape::Date:
        // A sum of dates means nothing.
        if (kind == SummaryKind::Sum) {
            return {};
        }
        text = DateText(value, column.shape == ColumnShape::DateAndTime);
        break;
    default:
        text = kind == SummaryKind::Average ? QString::number(value, 'f', 2) : QString::number(value, 'g', 15);
        break;
    }
    return text.isEmpty() ? text : Prefix(kind) + text;
}

QString TaskGridViewModel::FooterText(int position) const {
    const int design = DesignIndex(position);
    const auto found = std::find(m_summaryColumns.begin(), m_summaryColumns.end(), design);
    if (design < 0 || found == m_summaryColumns.end()) {
        return {};
    }
    return SummaryText(design, m_footer[static_cast<std::size_t>(found - m_summaryColumns.begin())], m_passCount);
}

QString TaskGridViewModel::GroupSummaryText(int row, int position) const {
    const int group = GroupOfRowIndex(row);
    const int design = DesignIndex(position);
    const auto found = std::find(m_summaryColumns.begin(), m_summaryColumns.end(), design);
    if (group < 0 || design < 0 || found == m_summaryColumns.end()) {
        return {};
    }
    const Group& g = m_groups[static_cast<std::size_t>(group)];
    const std::size_t at = static_cast<std::size_t>(group) * m_summaryColumns.size() +
                           static_cast<std::size_t>(found - m_summaryColumns.begin());
    return SummaryText(design, m_groupSummaries[at], g.end - g.begin);
}

} // namespace listora
