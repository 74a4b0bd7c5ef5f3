#pragma once

#include "ui/models/column_layout_target.h"

#include <QTreeView>
#include <QWidget>

#include <map>
#include <vector>

class QMenu;
class QSortFilterProxyModel;

namespace listora {

class TTMResourceDataSource;

// The resources view: one row per resource, sorted by a click on a column's caption, whole rows
// selected and focused, typing finds a row by the start of its text, a footer with the row count
// under "Name". It draws and reports the mouse and the keys; its controller decides what they do.
// Row numbers it takes and gives are rows of the data source, whatever the sorting.
class ResourceGridView final : public QWidget, public ColumnLayoutTarget {
    Q_OBJECT

public:
    ResourceGridView(TTMResourceDataSource& source, QWidget* parent = nullptr);

    QTreeView* Table() const { return m_table; }

    // -1 when no row is focused.
    int FocusedRow() const;
    // In the order they were selected.
    std::vector<int> SelectedRows() const;
    // Focuses and selects the row alone.
    void FocusRow(int row);
    // Selects the rows in addition, the focus staying where it is.
    void SelectRows(const std::vector<int>& rows);
    void ClearFocus();
    // The column id (1 to 7) under a point of the table's viewport, 0 for none.
    int ColumnIdAt(const QPoint& viewportPos) const;
    // The column chooser: one tick item per column, rebuilt each time the menu opens.
    void SetColumnMenu(QMenu* menu);

    int ColumnCount() const override;
    std::string ColumnName(int position) const override;
    int PositionOfColumn(const std::string& name) const override;
    bool ColumnVisible(int position) const override;
    int ColumnWidth(int position) const override;
    int ColumnGroupIndex(int position) const override;
    void MoveColumn(int from, int to) override;
    void SetColumnVisible(int position, bool visible) override;
    void SetColumnWidth(int position, int width) override;
    void SetColumnGroupIndex(int position, int groupIndex) override;
    std::vector<std::pair<int, int>> SortOrders() const override;
    void ClearSorting() override;
    void AddSortColumn(int position, int direction) override;
    void BeginLayoutUpdate() override;
    void EndLayoutUpdate() override;

Q_SIGNALS:
    // The order of one click: pressed (on a data cell or not), released, then the cell clicked.
    void mousePressed(bool onCell);
    void mouseReleased();
    void cellClicked(int columnId);
    void doubleClicked();
    void enterPressed();
    void contextMenuRequested(const QPoint& globalPos);
    // The user sorted, moved, sized, showed or hid a column.
    void layoutModified();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateFooter();
    void RebuildColumnMenu(QMenu& menu);
    void UserChangedLayout();

    TTMResourceDataSource& m_source;
    QSortFilterProxyModel* m_proxy = nullptr;
    QTreeView* m_table = nullptr;
    class ResourceGridFooter* m_footer = nullptr;
    // The width a hidden column comes back with.
    std::map<int, int> m_hiddenWidths;
    int m_layoutUpdates = 0;
};

} // namespace listora
