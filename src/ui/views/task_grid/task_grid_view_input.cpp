/*
 * Translates mouse, keyboard and drag events on the rows into calls on the controller and the view
 * model, or into signals of the view. MousePress records where and on what the press landed, and
 * MouseRelease acts only if it ends in the same cell; a drag started by MouseMove clears that
 * record. Drops are offered to the drop target, which decides whether it takes the data.
 * Navigation keys go through MoveFocus, and printable text builds up a name search in m_search
 * that lapses after a pause.
 */
#include "ui/views/task_grid/task_grid_view_input.h"

#include "core/itm_task_manager.h"
#include "ui/models/task_grid_selection.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_link.h"
#include "ui/views/task_grid/task_grid_scrolling.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace listora {

namespace {
// Typing after a longer pause starts a new incremental search.
constexpr int kSearchPauseMs = 1500;
} // namespace

// The references are kept, not owned, so the view, controller, scrolling and painter must outlive
// this object.
TaskGridViewInput::TaskGridViewInput(TaskGridView& view, TaskGridInput& controller, const TaskGridScrolling& scrolling,
                                     const TaskGridPainter& painter)
    : m_view(view), m_controller(controller), m_scrolling(scrolling), m_painter(painter) {}

TaskGridViewModel& TaskGridViewInput::Model() const {
    return m_controller.ViewModel();
}

// Gives the header's logical index, an index into TaskColumns(), or -1 where no section lies.
int TaskGridViewInput::ColumnAtX(int x) const {
    return m_view.Header()->logicalIndexAt(x);
}

// --- Mouse

void TaskGridViewInput::MousePress(const QMouseEvent& event) {
    const QPoint pos = event.position().toPoint();
    // The press fields are set anew before the first return, so a release never acts on what an
    // earlier press left.
    m_pressPos = pos;
    m_pressRow = m_view.RowAt(pos);
    m_pressOnEmpty = m_pressRow < 0;
    // Read before the code below moves the focus: the release must know whether the row had it
    // before this press.
    m_pressOnFocused = m_pressRow >= 0 && m_pressRow == m_controller.FocusedRow();
    m_pressColumn = ColumnId::Unused10;
    m_pressOnSelected = false;
    m_pressOnDoneBox = false;
    if (m_pressRow < 0 || (event.button() != Qt::LeftButton && event.button() != Qt::RightButton)) {
        return;
    }
    const int logical = ColumnAtX(pos.x());
    // Only the top line of cells counts as a column. A press lower in a taller row leaves
    // Unused10, which MouseRelease takes as matching at any x in that row.
    if (logical >= 0 && pos.y() < m_view.RowRect(m_pressRow).top() + m_scrolling.Rows().CellHeight()) {
        m_pressColumn = TaskColumns()[static_cast<std::size_t>(logical)].id;
    }
    const int record = Model().RecordOfRow(m_pressRow);
    // A group row has no record. Either button focuses it, but only a left press on the expander,
    // with 3 pixels of room around it, folds or unfolds it.
    if (record < 0) {
        m_controller.FocusRowByUser(m_pressRow, false, false);
        if (event.button() == Qt::LeftButton &&
            m_painter.ExpanderRect(m_view.RowRect(m_pressRow), Model().GroupLevel(m_pressRow))
                .adjusted(-3, -3, 3, 3)
                .contains(pos)) {
            Model().SetExpanded(m_pressRow, !Model().IsExpanded(m_pressRow));
        }
        return;
    }
    m_pressOnSelected = m_controller.Selection().Contains(record);
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // A plain click on a Done box toggles its row, focused first when it was not: the release acts.
    m_pressOnDoneBox = event.button() == Qt::LeftButton && modifiers == Qt::NoModifier &&
                       m_pressColumn == ColumnId::Done && OnDoneBox(m_pressRow, pos);
    if (event.button() == Qt::RightButton) {
        // The context menu acts on what is selected; a click outside the selection selects that row.
        if (!m_pressOnSelected) {
            // A click inside the selection skips this, so the menu can act on several rows.
            m_controller.FocusRowByUser(m_pressRow, false, false);
        }
        return;
    }
    if (m_pressOnSelected && !m_pressOnFocused && modifiers == Qt::NoModifier) {
        // Pressing on a selection keeps it for dragging; the release makes the row the only one.
        m_controller.FocusRow(m_pressRow);
        return;
    }
    // Nothing changes yet, so a drag starting here still carries the whole selection. MouseRelease
    // toggles, opens the link or narrows the selection.
    if (m_pressOnFocused && modifiers == Qt::NoModifier &&
        (m_pressColumn == ColumnId::Done || m_pressColumn == ColumnId::Hyperlink || m_pressOnSelected)) {
        return; // the release acts
    }
    m_controller.FocusRowByUser(m_pressRow, (modifiers & Qt::ControlModifier) != 0,
                                (modifiers & Qt::ShiftModifier) != 0);
}

void TaskGridViewInput::MouseMove(const QMouseEvent& event) {
    const QPoint pos = event.position().toPoint();
    // Only a press on a task row starts a drag, not one on a group row, and only after the pointer
    // has gone the platform's drag distance, so a shaky click stays a click.
    if ((event.buttons() & Qt::LeftButton) && m_pressRow >= 0 && Model().RecordOfRow(m_pressRow) >= 0 &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance() && m_controller.HasSelection()) {
        // Cleared before the drag begins: later moves then start no second drag, and a release
        // finds no press to act on.
        m_pressRow = -1;
        StartRowDrag();
        return;
    }
    // The link of the focused row looks clickable.
    const int row = m_view.RowAt(pos);
    const int logical = ColumnAtX(pos.x());
    // The same column and focus that MouseRelease asks for before opening the link, so the hand
    // shows where a click would open it.
    const bool onLink = row >= 0 && row == m_controller.FocusedRow() &&
                        logical == TaskColumnIndex(ColumnId::Hyperlink) &&
                        !Model().DisplayText(Model().RecordOfRow(row), ColumnId::Hyperlink).isEmpty();
    m_view.viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TaskGridViewInput::MouseRelease(const QMouseEvent& event) {
    const QPoint pos = event.position().toPoint();
    const int row = m_view.RowAt(pos);
    // Both ends must lie in one row, and in one column if the press recorded one. Sliding off
    // before letting go therefore cancels the click.
    const bool sameCell = row == m_pressRow && m_pressRow >= 0 &&
                          (m_pressColumn == ColumnId::Unused10 || ColumnAtX(pos.x()) == TaskColumnIndex(m_pressColumn));
    // The flag is needed because m_pressRow is also -1 once a drag has started; that must not
    // clear the selection.
    if (m_pressOnEmpty && row < 0) {
        if (event.button() == Qt::LeftButton && m_controller.FocusedRow() >= 0) {
            m_controller.ClearFocusAndSelection();
        }
    } else if (event.button() == Qt::LeftButton && sameCell && event.modifiers() == Qt::NoModifier) {
        const int record = Model().RecordOfRow(row);
        // ToggleDone takes no row. It reaches this one because the press has already focused it if
        // it was not focused before.
        if (m_pressOnDoneBox && record >= 0 && OnDoneBox(row, pos)) {
            m_controller.ToggleDone();
        } else if (m_pressOnFocused && m_pressColumn == ColumnId::Hyperlink && record >= 0) {
            // Opens only if the row had the focus before the press, so a first click on a link
            // merely focuses its row.
            OpenTaskLink(Model().Source().Task(record));
        } else if (m_pressOnSelected && record >= 0) {
            m_controller.FocusRowByUser(row, false, false);
        }
    }
    // Forgotten after each release, so one without a press of its own does nothing.
    m_pressRow = -1;
    m_pressOnEmpty = false;
    m_pressOnDoneBox = false;
}

bool TaskGridViewInput::OnDoneBox(int row, const QPoint& pos) const {
    // Press and release share this test with its 4 pixels of room, so both agree on what hits the
    // box.
    return TaskGridPainter::CheckBoxRect(m_view.CellRect(row, ColumnId::Done)).adjusted(-4, -4, 4, 4).contains(pos);
}

void TaskGridViewInput::MouseDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return;
    }
    const int row = m_view.RowAt(event.position().toPoint());
    // Anywhere on a group row will do, not just the expander.
    if (row >= 0 && Model().IsGroupRow(row)) {
        Model().SetExpanded(row, !Model().IsExpanded(row));
        return;
    }
    if (row >= 0 && ColumnAtX(event.position().toPoint().x()) == TaskColumnIndex(ColumnId::Done)) {
        // Qt sends a double click in place of the second press. Replaying it as a press lets the
        // release that follows toggle again, so two quick clicks toggle twice.
        MousePress(event); // a quick second click on the box is a click, not an edit
        return;
    }
    // On the empty area the release of the first click has already cleared the focus, so a double
    // click there asks for a new task. With a task focused, only a double click on a row asks to
    // edit.
    if (m_controller.GetFocusedTask() == nullptr) {
        Q_EMIT m_view.newRequested();
    } else if (row >= 0) {
        Q_EMIT m_view.editRequested();
    }
}

QPoint TaskGridViewInput::RowMenuPoint() const {
    const int focused = m_controller.FocusedRow();
    QRect cell = focused >= 0 ? m_view.CellRect(focused, ColumnId::Name) : QRect();
    // Falls back from the Name cell to the whole row, and without a focused row to the viewport's
    // top left corner.
    if (cell.isEmpty() && focused >= 0) {
        cell = m_view.RowRect(focused);
    }
    const QPoint at = cell.isEmpty() ? QPoint(0, 0) : QPoint(cell.left(), cell.bottom());
    return m_view.viewport()->mapToGlobal(at);
}

void TaskGridViewInput::StartRowDrag() {
    QByteArray ids;
    // Each id is followed by a newline, the last one too: ids 7 and 12 travel as "7\n12\n".
    for (const std::string& id : m_controller.GetSelectedTaskIds()) {
        ids.append(id.data(), static_cast<qsizetype>(id.size()));
        ids.append('\n');
    }
    // Checked before anything is allocated; without ids there is no drag.
    if (ids.isEmpty()) {
        return;
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(TaskGridView::kTaskIdsMimeType), ids);
    auto* drag = new QDrag(&m_view);
    // The drag takes ownership of the mime data, and Qt deletes the drag itself once it is over.
    drag->setMimeData(mime);
    // Blocks until the drag ends. Move is the default action, and the result is not used, so
    // nothing is removed from the grid here.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TaskGridViewInput::SetDropTarget(TaskGridDropTarget* target) {
    // Not owned: the target must stay valid until another or none is set.
    m_dropTarget = target;
    m_view.viewport()->setAcceptDrops(target != nullptr);
}

ITMTask* TaskGridViewInput::DropTaskAt(const QDropEvent& event, int& row) const {
    // Set first, so that each refusal below leaves row at -1; it gets a value only together with a
    // task.
    row = -1;
    if (m_dropTarget == nullptr || event.mimeData() == nullptr ||
        !m_dropTarget->TaskGridAcceptsDrop(*event.mimeData(), event.source())) {
        return nullptr;
    }
    const int at = m_view.RowAt(event.position().toPoint());
    const int record = at >= 0 ? Model().RecordOfRow(at) : -1;
    // The record serves as an index into the task manager, so it is held against the manager's
    // count as well. Group rows and the empty area end here too.
    if (record < 0 || record >= m_controller.TaskManager().GetCount()) {
        return nullptr;
    }
    row = at;
    return m_controller.TaskManager().GetTask(record);
}

void TaskGridViewInput::DragEnter(QDragEnterEvent& event) {
    // The row is looked at while moving; here only whether this drag could land at all.
    if (m_dropTarget != nullptr && event.mimeData() != nullptr &&
        m_dropTarget->TaskGridAcceptsDrop(*event.mimeData(), event.source())) {
        event.acceptProposedAction();
    } else {
        event.ignore();
    }
}

void TaskGridViewInput::DragMove(QDragMoveEvent& event) {
    int row = -1;
    if (DropTaskAt(event, row) == nullptr) {
        // Refuses only this spot; the next move asks again, so the drag can go on to a row that
        // takes it.
        event.ignore();
        return;
    }
    // A drag from StartRowDrag proposes a move. Setting copy before accepting tells the source
    // that its data stays where it is.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

void TaskGridViewInput::Drop(QDropEvent& event) {
    int row = -1;
    // Looked up again at the final position instead of relying on the last move.
    ITMTask* task = DropTaskAt(event, row);
    if (task == nullptr) {
        event.ignore();
        return;
    }
    m_controller.FocusRowByUser(row, false, false);
    m_dropTarget->DroppedOnTask(*event.mimeData(), event.source(), task);
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

// --- Keyboard

void TaskGridViewInput::MoveFocus(int row, Qt::KeyboardModifiers modifiers) {
    // Without rows the upper bound below would be -1, and std::clamp must not get a high bound
    // under its low one.
    if (m_scrolling.Rows().RowCount() == 0) {
        return;
    }
    // Lets KeyPress pass rows beyond either end: page up by 10 from row 3 asks for -7 and lands on
    // 0.
    row = std::clamp(row, 0, m_scrolling.Rows().RowCount() - 1);
    // Ctrl alone moves the focus without a user selection; with Shift held as well, Shift wins.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        m_controller.FocusRow(row);
    } else {
        m_controller.FocusRowByUser(row, false, (modifiers & Qt::ShiftModifier) != 0);
    }
    m_view.ScrollToRow(row);
}

bool TaskGridViewInput::KeyPress(const QKeyEvent& event) {
    const int focused = m_controller.FocusedRow();
    // Drops other flags such as the keypad's, which would otherwise spoil the exact comparisons
    // for F10.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Up:
        MoveFocus(focused < 0 ? 0 : focused - 1, modifiers);
        return true;
    case Qt::Key_Down:
        MoveFocus(focused < 0 ? 0 : focused + 1, modifiers);
        return true;
    case Qt::Key_PageUp:
        MoveFocus(focused < 0 ? 0 : focused - m_scrolling.PageRows(), modifiers);
        return true;
    case Qt::Key_PageDown:
        MoveFocus(focused < 0 ? 0 : focused + m_scrolling.PageRows(), modifiers);
        return true;
    case Qt::Key_Home:
        MoveFocus(0, modifiers);
        return true;
    case Qt::Key_End:
        MoveFocus(m_scrolling.Rows().RowCount() - 1, modifiers);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool expand = event.key() == Qt::Key_Right;
        // Left and Right fold or unfold a group row. On a row inside a group Left goes up to its
        // group row; in the remaining cases the keys scroll sideways.
        if (focused >= 0 && Model().IsGroupRow(focused)) {
            Model().SetExpanded(focused, expand);
        } else if (focused >= 0 && !expand && Model().GroupRowOf(focused) >= 0) {
            MoveFocus(Model().GroupRowOf(focused), Qt::NoModifier);
        } else {
            m_view.horizontalScrollBar()->triggerAction(expand ? QAbstractSlider::SliderSingleStepAdd
                                                               : QAbstractSlider::SliderSingleStepSub);
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT m_view.editRequested();
        return true;
    case Qt::Key_Space:
        // While a search is running a space belongs to the text, as in "buy milk", and goes on to
        // Search below. Otherwise it toggles Done.
        if (m_search.isEmpty() || m_searchClock.elapsed() > kSearchPauseMs) {
            m_controller.ToggleDone();
            return true;
        }
        break;
    case Qt::Key_F10:
        if (modifiers == Qt::ShiftModifier) {
            Q_EMIT m_view.contextMenuRequested(RowMenuPoint());
            return true;
        }
        if (modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
            Q_EMIT m_view.columnsMenuRequested(m_view.HeaderMenuPoint(-1));
            return true;
        }
        break;
    case Qt::Key_Backspace:
        // Shortens the search and keeps it alive, but does not search again; the focus stays until
        // the next character.
        if (!m_search.isEmpty()) {
            m_search.chop(1);
            m_searchClock.restart();
        }
        return true;
    default:
        break;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        m_controller.SelectAll();
        return true;
    }
    const QString typed = event.text();
    // Tests the event's own modifiers because the masked copy has lost Alt. Shortcuts and control
    // characters thus stay out of the search.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Search(typed);
        return true;
    }
    return false;
}

void TaskGridViewInput::Search(const QString& typed) {
    // The clock is invalid until the first search has started it.
    if (!m_searchClock.isValid() || m_searchClock.elapsed() > kSearchPauseMs) {
        m_search.clear();
    }
    m_searchClock.restart();
    m_search += typed;
    const int count = Model().RowCount();
    // Starts at the focused row itself, so a longer prefix stays there while it still fits. With 5
    // rows and the focus on 3 the order is 3, 4, 0, 1, 2. If no name fits, the focus stays and the
    // typed text is kept.
    const int start = std::max(0, m_controller.FocusedRow());
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        const int record = Model().RecordOfRow(row);
        if (record >= 0 && Model().DisplayText(record, ColumnId::Name).startsWith(m_search, Qt::CaseInsensitive)) {
            MoveFocus(row, Qt::NoModifier);
            return;
        }
    }
}

} // namespace listora
