/*
 * Presents one grid row, either a task row with a cell per shown column or a group row with a
 * single cell. The row keeps no cells of its own: it asks the table for them by row and index, and
 * a cell's column serves as its child index. Validity is checked before the model is read, because
 * the row number may have gone out of range since the object was made.
 */
#include "ui/views/task_grid/task_grid_accessible_row.h"

#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_accessible_cell.h"

namespace listora {

QAccessibleInterface* AccessibleGridRow::parent() const {
    return AccessibleTableOf(m_view);
}

int AccessibleGridRow::childCount() const {
    if (!isValid()) {
        return 0;
    }
    return IsGroup() ? 1 : static_cast<int>(Places().size());
}

QAccessibleInterface* AccessibleGridRow::child(int index) const {
    TaskGridAccessibleTable* grid = AccessibleTableOf(m_view);
    // An invalid row has a child count of 0, so this range check refuses it too.
    return grid != nullptr && index >= 0 && index < childCount() ? grid->cellAt(m_row, index) : nullptr;
}

int AccessibleGridRow::indexOfChild(const QAccessibleInterface* part) const {
    const auto* cell = dynamic_cast<const AccessibleGridCell*>(part);
    // A cell of another row gives -1, even if its column exists here.
    return cell != nullptr && cell->Row() == m_row ? cell->Column() : -1;
}

QString AccessibleGridRow::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    if (t == QAccessible::Name) {
        // A task row is named by its Name column alone; the other columns are read through their
        // cells.
        return IsGroup() ? Model().GroupRowText(m_row)
                         : Model().DisplayText(Model().RecordOfRow(m_row), ColumnId::Name);
    }
    if (t == QAccessible::Description && IsGroup()) {
        return Model().IsExpanded(m_row) ? QStringLiteral("Group row, expanded")
                                         : QStringLiteral("Group row, collapsed");
    }
    return {};
}

QRect AccessibleGridRow::rect() const {
    return isValid() ? Global(m_view->RowRect(m_row)) : QRect();
}

QAccessible::State AccessibleGridRow::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = !IsGroup();
    s.selected = Selected();
    // Tested on the viewport rectangle, before any mapping to the screen, since that is what
    // InSight() compares with.
    s.offscreen = !InSight(m_view->RowRect(m_row));
    AddGroupState(s);
    return s;
}

QStringList AccessibleGridRow::actionNames() const {
    if (!isValid()) {
        return {};
    }
    return IsGroup() ? QStringList{toggleAction()} : QStringList{pressAction(), setFocusAction()};
}

void AccessibleGridRow::doAction(const QString& name) {
    if (!isValid()) {
        return;
    }
    // Toggling returns early, so opening or closing a group does not move the focused row.
    if (IsGroup() && name == toggleAction()) {
        ToggleGroup();
        return;
    }
    // The edit request carries no row, so this row must have the focus before it is sent.
    FocusRow();
    if (name == pressAction()) {
        Q_EMIT m_view->editRequested();
    } else if (name == setFocusAction()) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace listora
