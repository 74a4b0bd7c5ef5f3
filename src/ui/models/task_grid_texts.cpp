// The task grid's cell, group row and snapshot texts.

#include "ui/models/task_grid_view_model.h"

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/task_types.h"
#include "model/duration_text.h"
#include "ui/platform/display_text.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_keys.h"

namespace listora {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Duration(double days, DurationForm form) {
    return QString::fromStdString(DurationText(days, form));
}

} // namespace

QString TaskGridViewModel::DateText(double value, bool withTime) const {
    return ToDisplayText(m_locale.FormatForDisplay(value, withTime));
}

QVariant TaskGridViewModel::Value(int record, ColumnId id) const {
    return m_source.Value(record, id);
}

bool TaskGridViewModel::IsDone(int record) const {
    const ITMTask* task = m_source.Task(record);
    return task != nullptr && task->GetDone();
}

bool TaskGridViewModel::IsOverdue(int record) const {
    const ITMTask* task = m_source.Task(record);
    return task != nullptr && task->GetIsDueDate() && task->GetDueDate() < m_source.GetClock().Now();
}

QString TaskGridViewModel::DisplayText(int record, ColumnId id) const {
    ITMTask* task = m_source.Task(record);
    if (task == nullptr) {
        return {};
    }
    const TaskCellKey key = m_source.Key(record, id);
    switch (id) {
    case ColumnId::Priority:
        return FromUtf8(PriorityText(task->GetPriority()));
    case ColumnId::Status:
        return FromUtf8(StatusText(task->GetStatus()));
    case ColumnId::State:
        return FromUtf8(task->GetIndicatorText());
    case ColumnId::Done:
    case ColumnId::HasReminder:
    case ColumnId::Unused10:
        return {};
    case ColumnId::Category: {
        const ITMCategory* category = task->GetCategory();
        return category != nullptr ? ToDisplayText(category->GetName()) : QString();
    }
    case ColumnId::Complete:
        return QString::number(task->GetComplete()) + QStringLiteral(" %");
    case ColumnId::DaysLeft:
        return key.kind == TaskCellKey::Kind::Number ? QString::number(static_cast<qint64>(key.number)) : QString();
    case ColumnId::TimeLeft:
        return key.kind == TaskCellKey::Kind::Number ? Duration(key.number, DurationForm::Default) : QString();
    case ColumnId::EstimatedTime:
    case ColumnId::ActualTime:
        return key.kind == TaskCellKey::Kind::Number ? Duration(key.number, DurationFormOf(m_textOptions.roundEA))
                                                     : QString();
    case ColumnId::DueDate:
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, false) : QString();
    default:
        break;
    }
    if (IsDateColumn(id)) {
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, true) : QString();
    }
    return key.kind == TaskCellKey::Kind::Text ? ToDisplayText(key.text) : QString();
}

QString TaskGridViewModel::GroupValueText(int designIndex, int record) const {
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(designIndex)].id;
    if (IsDateColumn(id)) {
        const TaskCellKey key = m_source.Key(record, id);
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, false) : QString();
    }
    if (id == ColumnId::Category) {
        const ITMTask* task = m_source.Task(record);
        const ITMCategory* category = task != nullptr ? task->GetCategory() : nullptr;
        return category != nullptr ? ToDisplayText(category->GetDisplayPath()) : QString();
    }
    return DisplayText(record, id);
}

QString TaskGridViewModel::GroupRowText(int row) const {
    const int group = GroupOfRowIndex(row);
    return group < 0 ? QString() : GroupText(group);
}

QString TaskGridViewModel::GroupText(int group) const {
    const Group& g = m_groups[static_cast<std::size_t>(group)];
    const int design = m_grouping[static_cast<std::size_t>(g.level)];
    return FromUtf8(TaskColumns()[static_cast<std::size_t>(design)].caption) + QStringLiteral(": ") +
           GroupValueText(design, g.firstRecord) + QStringLiteral(" (") + QString::number(g.end - g.begin) +
           QStringLiteral(")");
}

GridSnapshotCell TaskGridViewModel::SnapshotCell(int record, ColumnId id) const {
    GridSnapshotCell cell;
    cell.text = DisplayText(record, id).toStdString();
    const TaskCellKey key = m_source.Key(record, id);
    const ColumnShape shape = FindTaskColumn(id)->shape;
    if (shape == ColumnShape::CheckBox) {
        cell.kind = GridSnapshotCell::Kind::Boolean;
        cell.value = key.number != 0 ? 1 : 0;
        return cell;
    }
    if (key.kind == TaskCellKey::Kind::Number && !cell.text.empty()) {
        switch (shape) {
        case ColumnShape::DateTime:
            cell.kind = GridSnapshotCell::Kind::DateTime;
            cell.value = key.number;
            return cell;
        case ColumnShape::Date:
            cell.kind = GridSnapshotCell::Kind::Date;
            cell.value = DatePart(key.number);
            return cell;
        case ColumnShape::Number:
        case ColumnShape::Progress:
            cell.kind = GridSnapshotCell::Kind::Number;
            cell.value = key.number;
            return cell;
        default:
            break;
        }
    }
    cell.kind = cell.text.empty() ? GridSnapshotCell::Kind::Empty : GridSnapshotCell::Kind::Text;
    return cell;
}

GridSnapshot TaskGridViewModel::Snapshot(const std::string& title,
                                         const std::function<std::string(int record)>& preview) const {
    GridSnapshot snapshot;
    snapshot.title = title;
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
    auto addRecords = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int record = m_ordered[static_cast<std::size_t>(i)];
            GridSnapshotRow row;
            row.cells.reserve(ids.size());
            for (const ColumnId id : ids) {
                row.cells.push_back(SnapshotCell(record, id));
            }
            snapshot.rows.push_back(std::move(row));
            if (preview) {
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
    const int deepest = static_cast<int>(m_grouping.size()) - 1;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        GridSnapshotRow row;
        row.groupLevel = group.level;
        row.groupText = GroupText(static_cast<int>(g)).toStdString();
        snapshot.rows.push_back(std::move(row));
        if (preview) {
            snapshot.previews.resize(snapshot.rows.size());
        }
        if (group.level == deepest) {
            addRecords(group.begin, group.end);
        }
    }
    return snapshot;
}

} // namespace listora
