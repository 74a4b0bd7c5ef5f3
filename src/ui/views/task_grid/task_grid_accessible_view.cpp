/*
 * Builds the grid's list of accessible children from its widgets, leaving out missing and hidden
 * ones. The list is made again at each question, so an index holds only until a part is shown or
 * hidden.
 */
#include "ui/views/task_grid/task_grid_accessible_view.h"

#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QScrollBar>

namespace listora {

AccessibleGridView::AccessibleGridView(TaskGridView* view) : QAccessibleWidget(view, QAccessible::Client) {}

QAccessibleInterface* AccessibleGridView::child(int index) const {
    const QList<QWidget*> parts = Parts();
    return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
}

int AccessibleGridView::indexOfChild(const QAccessibleInterface* part) const {
    // A part without a widget casts to null, which the list never contains, so the answer is -1.
    return part != nullptr ? static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(part->object()))) : -1;
}

QList<QWidget*> AccessibleGridView::Parts() const {
    auto* view = static_cast<TaskGridView*>(widget());
    QList<QWidget*> parts;
    for (QWidget* part :
         {static_cast<QWidget*>(view->GroupBox()), view->viewport(), static_cast<QWidget*>(view->Footer()),
          view->horizontalScrollBar()->parentWidget(), view->verticalScrollBar()->parentWidget()}) {
        // The grid must not be listed as its own child, which would make the tree endless.
        if (part != nullptr && part != view && !part->isHidden()) {
            parts << part;
        }
    }
    return parts;
}

} // namespace listora
