#pragma once

#include <QMenu>

#include <functional>

namespace listora {

class TaskGridView;
class TaskGridViewModel;

// The grid's own popup menus: their items are made when first opened and take the state of what they act
// on each time they open.
class TGridExPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TGridExPopupMenu(QWidget* parent);
    // Opens the menu for a column (view model position) at the screen point.
    void Popup(int position, const QPoint& globalPos);
    int Position() const { return m_position; }

protected:
    virtual void Fill() = 0;
    virtual void Refresh() = 0;

private:
    int m_position = -1;
    bool m_filled = false;
};

// Right-click on a column header: sorting, grouping, the column's filter drop-down, the group-by box and
// footers, alignment, removing the column, the column chooser and best fit.
class TcxGridExHeaderMenu final : public TGridExPopupMenu {
    Q_OBJECT

public:
    // chooser: the column chooser opened by "Field Chooser" (may be none).
    TcxGridExHeaderMenu(TaskGridView& view, QMenu* chooser, QWidget* parent);

protected:
    void Fill() override;
    void Refresh() override;

private:
    QAction* Add(const QString& caption, std::function<void()> act, bool checkable = false);

    TaskGridView& m_view;
    QMenu* m_chooser;
    QAction* m_ascending = nullptr;
    QAction* m_descending = nullptr;
    QAction* m_clearSorting = nullptr;
    QAction* m_group = nullptr;
    QAction* m_ungroup = nullptr;
    QAction* m_filter = nullptr;
    QAction* m_groupBox = nullptr;
    QAction* m_footer = nullptr;
    QAction* m_groupFooters = nullptr;
    QAction* m_left = nullptr;
    QAction* m_center = nullptr;
    QAction* m_right = nullptr;
    QAction* m_remove = nullptr;
    QAction* m_fieldChooser = nullptr;
};

// Right-click on the footer: the kind of summary under the column.
class TcxGridExFooterMenu final : public TGridExPopupMenu {
    Q_OBJECT

public:
    TcxGridExFooterMenu(TaskGridView& view, QWidget* parent);

protected:
    void Fill() override;
    void Refresh() override;

private:
    TaskGridView& m_view;
    std::vector<QAction*> m_kinds;
};

// Ctrl+Shift+F10 in the grid: the visible columns in view order; choosing one opens its header menu under
// its header, so that the keyboard reaches what a right-click or the drop-down button on a header offers.
class TGridExColumnsMenu final : public QMenu {
    Q_OBJECT

public:
    TGridExColumnsMenu(TaskGridView& view, TGridExPopupMenu& headerMenu, QWidget* parent);
    void Open(const QPoint& globalPos);

private:
    void Rebuild();

    TaskGridView& m_view;
    TGridExPopupMenu& m_headerMenu;
};

// Gives the grid its header, columns and footer menus and makes its column chooser menu ("Tasks List Columns"),
// which it returns; all belong to the view.
QMenu* AttachTaskGridMenus(TaskGridView& view, bool teamEdition);

} // namespace listora
