/*
 * Answers a screen reader's questions about one grid place, a row number plus an index among the
 * shown columns, and carries out its actions. Nothing is cached: each question looks the column's
 * design up again, checks it together with the row, and only then reads the model or the view. A
 * group row takes the same path with a null design and column 0. Results in viewport coordinates
 * are turned into global ones last, and actions go through the view, its controller or the model.
 */
#include "ui/views/task_grid/task_grid_accessible_cell.h"

#include "core/itm_task.h"
#include "core/task_types.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_input.h"

#include <algorithm>

namespace listora {

namespace {

// What the Info column's pictures mean, in the order they are drawn.
QString IndicatorText(std::uint8_t indicators) {
    static const std::pair<std::uint8_t, const char*> kMeanings[] = {{kIndicatorNote, "Has a note"},
                                                                     {kIndicatorReminder, "Has a reminder"},
                                                                     {kIndicatorRecurrence, "Recurring"},
                                                                     {kIndicatorLink, "Has a link"}};
    QStringList parts;
    // Bits are tested in table order, so a task with a note and a link reads "Has a note, Has a
    // link"; no bits give an empty text.
    for (const auto& [bit, meaning] : kMeanings) {
        if ((indicators & bit) != 0) {
            parts << QString::fromLatin1(meaning);
        }
    }
    return parts.join(QStringLiteral(", "));
}

// A cell's text as a screen reader reads it: what the cell shows, pictures by their meaning.
QString CellName(const TaskGridViewModel& model, int record, const TaskColumnDesign& design) {
    switch (design.shape) {
    case ColumnShape::CheckBox:
        return {}; // told by the checked state
    case ColumnShape::StatePicture: {
        // A record without a task counts as having no indicators, so the name is empty.
        const ITMTask* task = model.Source().Task(record);
        return IndicatorText(task != nullptr ? task->GetIndicators() : 0);
    }
    case ColumnShape::Progress:
        // Clamped so that an out-of-range value still reads as a percentage: 130 becomes "100%"
        // and -5 becomes "0%".
        return QString::number(std::clamp(model.Value(record, design.id).toInt(), 0, 100)) + QLatin1Char('%');
    case ColumnShape::Note:
        // Only the first line is read. Cutting at the line feed leaves a carriage return behind,
        // so "Call\r\nBob" becomes "Call\r" and then "Call".
        return model.DisplayText(record, design.id).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    default:
        return model.DisplayText(record, design.id);
    }
}

} // namespace

bool AccessibleGridCell::isValid() const {
    // A group row's cell has no design to look up; Valid() judges it by its column instead.
    return Valid(IsGroup() ? nullptr : Design());
}

QAccessibleInterface* AccessibleGridCell::parent() const {
    TaskGridAccessibleTable* grid = AccessibleTableOf(m_view);
    return grid != nullptr ? grid->Row(m_row) : nullptr;
}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        // The cast picks the table-cell base inside the object. The result travels as void*, so
        // returning plain `this` would hand the caller the wrong base.
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return AccessibleGridPart::interface_cast(type);
}

QString AccessibleGridCell::text(QAccessible::Text t) const {
    const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
    if (!Valid(design)) {
        return {};
    }
    const int record = Model().RecordOfRow(m_row);
    if (t == QAccessible::Name) {
        // Valid() has passed, so a null design here can only mean a group row.
        return design == nullptr ? Model().GroupRowText(m_row) : CellName(Model(), record, *design);
    }
    // The priority is given a second time as a description with the word added, for example "High"
    // as "High priority"; an empty priority gives no description.
    if (t == QAccessible::Description && design != nullptr && design->shape == ColumnShape::Priority) {
        const QString priority = Model().DisplayText(record, design->id);
        return priority.isEmpty() ? QString() : priority + QStringLiteral(" priority");
    }
    return {};
}

QRect AccessibleGridCell::LocalRect(const TaskColumnDesign* design) const {
    return design == nullptr ? m_view->RowRect(m_row) : m_view->CellRect(m_row, design->id);
}

QRect AccessibleGridCell::rect() const {
    const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
    if (!Valid(design)) {
        return {};
    }
    return Global(LocalRect(design));
}

QAccessible::State AccessibleGridCell::state() const {
    QAccessible::State s;
    const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
    if (!Valid(design)) {
        s.invalid = true;
        return s;
    }
    s.selectable = !IsGroup();
    s.selected = Selected();
    s.focusable = true;
    TaskGridAccessibleTable* grid = AccessibleTableOf(m_view);
    // Compared by address, so this relies on the table handing out the same object for the same
    // cell. The view must hold the keyboard focus as well.
    s.focused = m_view->hasFocus() && grid != nullptr && grid->FocusedCell() == this;
    s.offscreen = !InSight(LocalRect(design));
    if (design != nullptr && design->shape == ColumnShape::CheckBox) {
        s.checkable = true;
        s.checked = Model().IsDone(Model().RecordOfRow(m_row));
    }
    AddGroupState(s);
    return s;
}

int AccessibleGridCell::columnExtent() const {
    // A group cell spans the shown columns, 5 of them giving 5, and still reports 1 when no column
    // is shown.
    return IsGroup() ? std::max<int>(1, static_cast<int>(Places().size())) : 1;
}

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const {
    TaskGridAccessibleTable* grid = AccessibleTableOf(m_view);
    // The header is looked up by the same shown-column index the cell uses. A group row's cell
    // belongs to no single column, so its list stays empty.
    QAccessibleInterface* header = grid != nullptr && !IsGroup() ? grid->Header(m_column) : nullptr;
    return header != nullptr ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* AccessibleGridCell::table() const {
    return AccessibleTableOf(m_view);
}

QStringList AccessibleGridCell::actionNames() const {
    const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
    if (!Valid(design)) {
        return {};
    }
    // Must come before the shape test below, because the design is null for a group row.
    if (IsGroup()) {
        return {toggleAction()};
    }
    if (design->shape == ColumnShape::CheckBox) {
        return {toggleAction(), setFocusAction()};
    }
    return {pressAction(), setFocusAction()};
}

void AccessibleGridCell::doAction(const QString& name) {
    const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
    if (!Valid(design)) {
        return;
    }
    if (IsGroup()) {
        if (name == toggleAction()) {
            ToggleGroup();
        }
        return;
    }
    // Neither ToggleDone() nor editRequested() is given a row, so the focus has to be on this row
    // before they run.
    FocusRow();
    if (name == toggleAction() && design->shape == ColumnShape::CheckBox) {
        m_view->Controller().ToggleDone();
    } else if (name == pressAction()) {
        Q_EMIT m_view->editRequested();
    } else if (name == setFocusAction()) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
}

const TaskColumnDesign* AccessibleGridCell::Design() const {
    const std::vector<TaskGridColumnPlace> places = Places();
    // The index counts shown columns, so after a column is hidden the same cell may stand for
    // another one, and the last index for none. The returned pointer is the one stored in the
    // place, not one into the local list, so it does not dangle when the list goes.
    return m_column >= 0 && m_column < static_cast<int>(places.size())
               ? places[static_cast<std::size_t>(m_column)].design
               : nullptr;
}

bool AccessibleGridCell::Valid(const TaskColumnDesign* design) const {
    return RowValid() && (IsGroup() ? m_column == 0 : design != nullptr);
}

} // namespace listora
