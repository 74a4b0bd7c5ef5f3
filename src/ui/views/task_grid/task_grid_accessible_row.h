#pragma once

// A row of the grid on the accessibility bus: a task row with its cells, or a group row that says whether
// it is expanded.

#include "ui/views/task_grid/task_grid_accessible_part.h"

namespace listora {

class AccessibleGridRow final : public AccessibleGridPart {
public:
    AccessibleGridRow(TaskGridView* view, int row) : AccessibleGridPart(view, row, -1) {}

    bool isValid() const override { return RowValid(); }
    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::Row; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* part) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
};

} // namespace listora
