#pragma once

// A visible column's header on the accessibility bus: its caption, where its header section is, and its
// actions (pressing it sorts, its menu is the column header menu).

#include "ui/views/task_grid/task_grid_accessible_part.h"

namespace listora {

class AccessibleColumnHeader final : public AccessibleGridPart {
public:
    AccessibleColumnHeader(TaskGridView* view, int column) : AccessibleGridPart(view, -1, column) {}

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    TaskGridColumnPlace Place() const { return Places()[static_cast<std::size_t>(m_column)]; }
};

} // namespace listora
