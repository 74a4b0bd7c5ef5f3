/*
 * Makes the words shown for a record in cells, group rows and snapshots. Many texts start from the
 * key the data source gives for a record and column, whose kind tells whether it holds a number or
 * a text; others are read from the task itself. GroupValueText and SnapshotCell fall back on
 * DisplayText and change only what their use needs. Texts are made at each call from the current
 * options and date formats, and none are kept here.
 */
#include "ui/models/task_grid_texts.h"

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/task_types.h"
#include "model/duration_text.h"
#include "ui/models/date_time_text.h"
#include "ui/models/task_data_source.h"
#include "ui/platform/display_text.h"
#include "ui/models/task_grid_keys.h"

namespace listora {

namespace {

// The size is passed on because a string view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Duration(double days, DurationForm form) {
    return QString::fromStdString(DurationText(days, form));
}

} // namespace

TaskGridTexts::TaskGridTexts(TTMTaskDataSource& source) : m_source(source), m_locale(DisplayLocaleFormats()) {}

QString TaskGridTexts::DateText(double value, bool withTime) const {
    return ToDisplayText(m_locale.FormatForDisplay(value, withTime));
}

bool TaskGridTexts::IsDone(int record) const {
    const ITMTask* task = m_source.Task(record);
    return task != nullptr && task->GetDone();
}

// Compares moments strictly, so a task due exactly now is not yet overdue. A task without a due
// date never is, and being done plays no part here.
bool TaskGridTexts::IsOverdue(int record) const {
    const ITMTask* task = m_source.Task(record);
    return task != nullptr && task->GetIsDueDate() && task->GetDueDate() < m_source.GetClock().Now();
}

QString TaskGridTexts::DisplayText(int record, ColumnId id) const {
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
        // These cells show no text; SnapshotCell still gives a value for a column whose shape is a
        // check box.
        return {};
    case ColumnId::Category: {
        const ITMCategory* category = task->GetCategory();
        return category != nullptr ? ToDisplayText(category->GetName()) : QString();
    }
    case ColumnId::Complete:
        return QString::number(task->GetComplete()) + QStringLiteral(" %");
    case ColumnId::DaysLeft:
        // The cast cuts the fraction off towards zero: 2.9 shows as 2 and -0.5 as 0.
        return key.kind == TaskCellKey::Kind::Number ? QString::number(static_cast<qint64>(key.number)) : QString();
    case ColumnId::TimeLeft:
        return key.kind == TaskCellKey::Kind::Number ? Duration(key.number, DurationForm::Default) : QString();
    case ColumnId::EstimatedTime:
    case ColumnId::ActualTime:
        return key.kind == TaskCellKey::Kind::Number ? Duration(key.number, DurationFormOf(m_options.roundEA))
                                                     : QString();
    case ColumnId::DueDate:
        // Shown without its time, unlike the date columns handled after the switch.
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, false) : QString();
    default:
        break;
    }
    if (IsDateColumn(id)) {
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, true) : QString();
    }
    // A key that holds a number in a column not handled above gives an empty text.
    return key.kind == TaskCellKey::Kind::Text ? ToDisplayText(key.text) : QString();
}

QString TaskGridTexts::GroupValueText(int designIndex, int record) const {
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(designIndex)].id;
    if (IsDateColumn(id)) {
        const TaskCellKey key = m_source.Key(record, id);
        // With the time left out, records due at 9:00 and at 17:00 on one day give the same group
        // text.
        return key.kind == TaskCellKey::Kind::Number ? DateText(key.number, false) : QString();
    }
    if (id == ColumnId::Category) {
        const ITMTask* task = m_source.Task(record);
        const ITMCategory* category = task != nullptr ? task->GetCategory() : nullptr;
        return category != nullptr ? ToDisplayText(category->GetDisplayPath()) : QString();
    }
    return DisplayText(record, id);
}

GridSnapshotCell TaskGridTexts::SnapshotCell(int record, ColumnId id) const {
    GridSnapshotCell cell;
    cell.text = DisplayText(record, id).toStdString();
    const TaskCellKey key = m_source.Key(record, id);
    const ColumnShape shape = FindTaskColumn(id)->shape;
    // Tested before the text is looked at, since a check box may have none and would otherwise end
    // up as an empty cell.
    if (shape == ColumnShape::CheckBox) {
        cell.kind = GridSnapshotCell::Kind::Boolean;
        cell.value = key.number != 0 ? 1 : 0;
        return cell;
    }
    // A number whose text is empty stays an empty cell, so the snapshot holds no value that the
    // grid does not show.
    if (key.kind == TaskCellKey::Kind::Number && !cell.text.empty()) {
        switch (shape) {
        case ColumnShape::DateAndTime:
            cell.kind = GridSnapshotCell::Kind::DateAndTime;
            cell.value = key.number;
            return cell;
        case ColumnShape::Date:
            cell.kind = GridSnapshotCell::Kind::Date;
            // The time is dropped from the value as well, so that a date cell carries a whole day.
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
    // Durations end here too: they have a number as key, but go into the snapshot as the text the
    // grid shows.
    cell.kind = cell.text.empty() ? GridSnapshotCell::Kind::Empty : GridSnapshotCell::Kind::Text;
    return cell;
}

} // namespace listora
