/*
 * Forwards mouse, key and drag events on the resource list to an AssignmentListInput and moves the
 * focused row to match the pointer. For a left click on a cell the controller hears of the press,
 * then the table moves the focus, then the cell is reported, and the release follows. Drags are
 * judged by the controller on entering, on each move and again at the drop. Without an input the
 * view is a plain table that refuses drops. The function at the end builds the context menu.
 */
#include "ui/views/assignment_list_view.h"

#include "ui/actions/command_set.h"
#include "ui/views/menu_layout.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <string_view>

namespace listora {

AssignmentListView::AssignmentListView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("gridAssignmentView"));
    setAccessibleName(QStringLiteral("Resource assignments"));
    setAccessibleDescription(
        QStringLiteral("Ticked people are assigned to the focused task. Space ticks or unticks the focused person."));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the list for the next widget instead of going from cell to cell.
    setTabKeyNavigation(false);
    // Rows leave as copies: a dragged resource stays in the list.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // The row under the mouse takes the focus during a drag, which marks the target instead.
    setDropIndicatorShown(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows fit their contents but are at least the text height plus 4: 20 pixels for a font 16
    // high.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
}

// Call this once the model is set: before that the header has no sections, and the early return
// leaves the layout untouched.
void AssignmentListView::ArrangeColumns() {
    QHeaderView* header = horizontalHeader();
    if (header->count() < 2) {
        return;
    }
    // The style's own minimum may be wider than the tick column, so it is brought down to the same
    // width.
    header->setMinimumSectionSize(kTickWidth);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, kTickWidth);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}

void AssignmentListView::FocusRow(int row) {
    if (model() == nullptr || selectionModel() == nullptr) {
        return;
    }
    // With five rows, 0 to 4 are valid; -1 and 5 both clear.
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // The current cell is put in the name column, so the model needs at least two columns.
    // ClearAndSelect drops any earlier multiple selection.
    const QModelIndex index = model()->index(row, 1);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

QSize AssignmentListView::sizeHint() const {
    // Narrow: a name and its tick, beside the grid.
    return {fontMetrics().averageCharWidth() * 28, fontMetrics().height() * 12};
}

void AssignmentListView::mousePressEvent(QMouseEvent* event) {
    if (m_input != nullptr) {
        m_input->ListMouseDown();
    }
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base class has already made the clicked row current, so the controller can act on the
    // focused row. Other buttons and presses on empty space stop at ListMouseDown.
    if (m_input != nullptr && index.isValid() && event->button() == Qt::LeftButton) {
        m_input->ListCellClicked(index.column());
    }
}

void AssignmentListView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (m_input != nullptr) {
        m_input->ListMouseUp(event->button() == Qt::LeftButton);
    }
}

void AssignmentListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base handler is not called here, so the row is focused by hand. A row that is already
    // current is left alone, which keeps the selection as it is.
    if (index.isValid() && index.row() != currentIndex().row()) {
        FocusRow(index.row());
    }
    // The second press of a double click is no tick click: the editor opens instead.
    if (m_input != nullptr) {
        m_input->ListMouseDown();
        m_input->ListDoubleClicked();
    }
    event->accept();
}

void AssignmentListView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // With a modifier the key goes to the table instead; Ctrl+Space, for one, keeps its selection
    // meaning.
    if (m_input != nullptr && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_input->ListToggleKey();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AssignmentListView::contextMenuEvent(QContextMenuEvent* event) {
    // The pointer turns null by itself when the menu is deleted, so a menu destroyed elsewhere is
    // simply not shown.
    if (m_popup == nullptr) {
        return;
    }
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu opens on the focused row, not wherever the mouse is.
        const QRect cell = visualRect(currentIndex());
        // With no current row the menu opens at the top left corner of the viewport.
        at = viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
    }
    m_popup->popup(at);
    event->accept();
}

bool AssignmentListView::Accepts(const QDropEvent& event) const {
    return m_input != nullptr && event.mimeData() != nullptr &&
           m_input->ListAcceptsDrop(*event.mimeData(), event.source());
}

void AssignmentListView::dragEnterEvent(QDragEnterEvent* event) {
    // Only the data and its source are judged on entering; whether there is a row under the mouse
    // is checked with each move.
    if (!Accepts(*event)) {
        event->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    event->acceptProposedAction();
}

void AssignmentListView::dragMoveEvent(QDragMoveEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Accepts(*event)) {
        event->ignore();
        return;
    }
    // Moves arrive continuously, so the focus is set only when the row changes.
    if (index.row() != currentIndex().row()) {
        FocusRow(index.row());
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void AssignmentListView::dropEvent(QDropEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Accepts(*event)) {
        event->ignore();
        return;
    }
    // The row must be focused first, because ListDropped acts on the focused row. Accepts has
    // already ruled out a null input and null data, so both are used unchecked.
    FocusRow(index.row());
    m_input->ListDropped(*event->mimeData(), event->source());
    // Copy, whatever was proposed: the source view must not remove the rows it dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QMenu* CreateAssignmentListPopupMenu(const CommandSet& commands, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("AssignmentListPopupMenu"));
    menu->setAccessibleName(QStringLiteral("Resource menu"));
    const MenuItem items[] = {CommandId::RANewResource,         CommandId::RAEditResource,
                              CommandId::RADeleteResource,      kSeparator,
                              CommandId::RASendToDoListByEMail, CommandId::RAPutToDoListToFTP};
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Separator) {
            // QMenu hides a separator left at either end, so it can be added even when the
            // commands beside it are not offered.
            menu->addSeparator();
        } else if (commands.IsOffered(item.command)) {
            // A command that is not offered is left out altogether rather than shown disabled.
            menu->addAction(commands.Action(item.command));
        }
    }
    return menu;
}

} // namespace listora
