#pragma once

#include <QMenu>
#include <QPointer>
#include <QTableView>

class QMimeData;

namespace listora {

class CommandSet;

// What the assignment list asks of its controller: the view draws and forwards, the controller decides.
class AssignmentListInput {
public:
    virtual ~AssignmentListInput() = default;

    // A mouse button went down on the list.
    virtual void ListMouseDown() = 0;
    // The press landed on a cell of a row (column: its position, 0 the tick).
    virtual void ListCellClicked(int column) = 0;
    // A mouse button came up; left: it was the left one.
    virtual void ListMouseUp(bool left) = 0;
    // Space or Enter.
    virtual void ListToggleKey() = 0;
    virtual void ListDoubleClicked() = 0;
    // Whether a drag of this data from source may be dropped on the list.
    virtual bool ListAcceptsDrop(const QMimeData& data, const QObject* source) const = 0;
    // The data was dropped on the focused row (the one under the mouse).
    virtual void ListDropped(const QMimeData& data, const QObject* source) = 0;
};

// The "Resource Assignment Bar" list: a narrow table with a tick and a name per resource, no header and
// no grid lines. Its rows can be dragged onto tasks; while something is dragged over it, the row under
// the mouse becomes the focused one.
class AssignmentListView final : public QTableView {
    Q_OBJECT

public:
    static constexpr int kTickWidth = 20;

    explicit AssignmentListView(QWidget* parent = nullptr);

    void SetInput(AssignmentListInput* input) { m_input = input; }
    // The rows' context menu; not owned.
    void SetPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* PopupMenu() const { return m_popup; }
    // Lays the two columns out: the tick its fixed width, the name the rest.
    void ArrangeColumns();
    // Focuses and selects the row alone; -1 clears the focus and the selection.
    void FocusRow(int row);
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QDropEvent& event) const;

    AssignmentListInput* m_input = nullptr;
    QPointer<QMenu> m_popup;
};

// The list's context menu, built from the assignment list's command names.
QMenu* CreateAssignmentListPopupMenu(const CommandSet& commands, QWidget* parent);

} // namespace listora
