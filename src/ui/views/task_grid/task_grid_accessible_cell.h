#pragma once

// A cell of the grid on the accessibility bus: what it shows as a screen reader reads it (pictures by their
// meaning), its checked and expanded states, and its actions (open for editing, toggle the Done box or the
// group).

#include "ui/views/task_grid/task_grid_accessible_part.h"

namespace listora {

struct TaskColumnDesign;

// A cell of a task row, or the one cell of a group row spanning every column.
class AccessibleGridCell final : public AccessibleGridPart, public QAccessibleTableCellInterface {
public:
    using AccessibleGridPart::AccessibleGridPart;

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;

    // QAccessibleTableCellInterface
    int columnExtent() const override;
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    bool isSelected() const override { return isValid() && Selected(); }
    QAccessibleInterface* table() const override;

    // QAccessibleActionInterface: a cell is activated (opened for editing); the Done box is toggled.
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    // The design of a task cell's column; none when the column is no longer shown. The column list is made
    // afresh by the view, so each question asks for it once.
    const TaskColumnDesign* Design() const;
    // A group row's one cell, or a task cell of a column still shown.
    bool Valid(const TaskColumnDesign* design) const;
    // Where the cell is in the rows area: the whole row for a group row's cell.
    QRect LocalRect(const TaskColumnDesign* design) const;
};

} // namespace listora
