/*
 * Shared ground for rows, cells and headers: finding the window and the table, checking a row
 * against the model, mapping rectangles, and focusing or expanding a row. The parts store only a
 * guarded view pointer and numbers, so a part can outlast the row it was made for and its row has
 * to be checked before use.
 */
#include "ui/views/task_grid/task_grid_accessible_part.h"

#include "ui/models/task_grid_selection.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_accessible_children.h"
#include "ui/views/task_grid/task_grid_input.h"

#include <QWindow>

namespace listora {

QWindow* AccessibleWindowOf(const QWidget* widget) {
    const QWidget* top = widget != nullptr ? widget->window() : nullptr;
    return top != nullptr ? top->windowHandle() : nullptr;
}

TaskGridAccessibleTable* AccessibleTableOf(TaskGridView* view) {
    if (view == nullptr) {
        return nullptr;
    }
    // The table is the accessible object of the viewport; the cast gives null if that object is of
    // another kind.
    return dynamic_cast<TaskGridAccessibleTable*>(QAccessible::queryAccessibleInterface(view->viewport()));
}

bool AccessibleRowSelected(const TaskGridView& view, int row) {
    const int record = view.Model().RecordOfRow(row);
    // A negative record means the row holds no task, so it cannot be selected.
    return record >= 0 && view.Controller().Selection().Contains(record);
}

QWindow* AccessibleGridPart::window() const {
    return AccessibleWindowOf(m_view);
}

void* AccessibleGridPart::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QAccessibleInterface* AccessibleGridPart::childAt(int x, int y) const {
    return AccessibleChildAt(*this, x, y);
}

bool AccessibleGridPart::RowValid() const {
    // Compared with the present row count: with 7 rows, row 6 is valid and row 7 is not.
    return m_view != nullptr && m_row >= 0 && m_row < Model().RowCount();
}

bool AccessibleGridPart::IsGroup() const {
    return Model().IsGroupRow(m_row);
}

QRect AccessibleGridPart::Global(const QRect& local) const {
    // An empty rectangle stays empty; mapping it would give it a place on the screen.
    return local.isEmpty() ? QRect() : QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

bool AccessibleGridPart::InSight(const QRect& local) const {
    // Partly visible counts as in sight.
    return local.intersects(m_view->viewport()->rect());
}

void AccessibleGridPart::FocusRow() const {
    // A row that already has the focus is left alone, so the controller does not handle a second
    // focus change.
    if (m_view->Controller().FocusedRow() != m_row) {
        m_view->Controller().FocusRowByUser(m_row, false, false);
    }
}

void AccessibleGridPart::AddGroupState(QAccessible::State& state) const {
    if (IsGroup()) {
        state.expandable = true;
        state.expanded = Model().IsExpanded(m_row);
        // Set together with expanded as its opposite; on a task row neither is set, as it cannot
        // expand.
        state.collapsed = !state.expanded;
    }
}

void AccessibleGridPart::ToggleGroup() const {
    Model().SetExpanded(m_row, !Model().IsExpanded(m_row));
}

} // namespace listora
