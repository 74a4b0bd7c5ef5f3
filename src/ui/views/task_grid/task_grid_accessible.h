#pragma once

// The task grid on the accessibility bus. The rows area is a table: one column header per visible column,
// then one row per row in sight (group rows and task rows), each with a cell per visible column. Rows out
// of sight are answered by index (cellAt) and get objects only while asked for, so a list of any length
// costs no more objects than a screenful. The footer's summaries are static texts. This file holds the table
// and makes the grid's parts known to QAccessible; each kind of part has a file of its own.

#include "ui/views/task_grid/task_grid_accessible_children.h"

#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>

namespace listora {

class TaskGridView;

// The rows area of the grid.
class TaskGridAccessibleTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TaskGridAccessibleTable(QWidget* rows, TaskGridView* view);
    ~TaskGridAccessibleTable() override;

    TaskGridView* View() const { return m_view; }
    // Objects held for headers, rows and cells (for checking that only those in sight are kept).
    std::size_t HeldChildren() const;
    // The cell the grid's focus is on: the focused row's Name cell (or its first, or the group row's).
    QAccessibleInterface* FocusedCell();
    QAccessibleInterface* Header(int column);
    QAccessibleInterface* Row(int row);
    // Tells the screen reader which cell has the focus (the grid took the keyboard focus).
    void AnnounceFocus();

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // First and last row in sight; last < first when none is.
    std::pair<int, int> RowsInSight() const;
    QAccessibleInterface* Cell(int row, int column);
    // The rows or columns were read again: every child object goes, and the screen reader hears so.
    void Reset();
    void Scrolled();
    void FocusMoved();
    void SelectionMoved();
    // The header's keyboard section is told as the focus.
    void HeaderFocused(int logical);
    void FollowHeader();
    // The table column of a header section (logical index), -1 when it is hidden.
    int ColumnOfSection(int logical) const;

    QPointer<TaskGridView> m_view;
    AccessibleChildren m_headers;       // (column, 0)
    AccessibleChildren m_rows;          // (row, 0)
    AccessibleChildren m_cells;         // (row, column)
    std::unique_ptr<QObject> m_watcher; // owns the connections to the grid
};

// Sees every notice the grid gives screen readers, also while none listens (for tests); none by default.
using AccessibleNoticeHook = void (*)(QAccessibleEvent* event);
void SetAccessibleNoticeHook(AccessibleNoticeHook hook);

// Makes the grid's rows area and footer known to QAccessible; called by every grid, does its work once.
void InstallTaskGridAccessibility();

} // namespace listora
