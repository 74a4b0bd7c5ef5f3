#pragma once

// What the grid's accessible rows, cells and column headers share: a place in the grid (row and column)
// read afresh at every question, and the way to the table and window they belong to.

#include "ui/views/task_grid/task_grid_view.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

#include <vector>

class QWindow;

namespace listora {

class TaskGridAccessibleTable;
class TaskGridViewModel;

// The window a screen reader finds the widget in.
QWindow* AccessibleWindowOf(const QWidget* widget);
// The accessible table of the grid's rows area, none while there is none.
TaskGridAccessibleTable* AccessibleTableOf(TaskGridView* view);
// Whether the row holds a task the grid's selection contains.
bool AccessibleRowSelected(const TaskGridView& view, int row);

// Something of the grid that lives in a row and column of it.
class AccessibleGridPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleGridPart(TaskGridView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    int Row() const { return m_row; }
    int Column() const { return m_column; }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* childAt(int x, int y) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    TaskGridViewModel& Model() const { return m_view->Model(); }
    std::vector<TaskGridColumnPlace> Places() const { return m_view->ColumnPlaces(); }
    bool RowValid() const;
    bool IsGroup() const;
    bool Selected() const { return AccessibleRowSelected(*m_view, m_row); }
    QRect Global(const QRect& local) const;
    bool InSight(const QRect& local) const;
    void FocusRow() const;
    // A group row's expansion, as a screen reader sees it and changes it.
    void AddGroupState(QAccessible::State& state) const;
    void ToggleGroup() const;

    QPointer<TaskGridView> m_view;
    int m_row;
    int m_column;
};

} // namespace listora
