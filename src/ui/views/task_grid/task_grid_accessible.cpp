/*
 * Presents the task grid to screen readers. A factory picks the accessible object for a widget,
 * and the table object answers questions by reading the grid's current state, making headers, rows
 * and cells when asked and holding them by position. Signals from the model, the controller, the
 * scroll bar and the header drop outdated objects and send notices. Notices go through Heard(),
 * which skips the work when nobody listens, and then Tell(). Since positions change meaning when
 * rows or columns are reset, the held objects are cleared before the reader is told.
 */
#include "ui/views/task_grid/task_grid_accessible.h"

#include "ui/models/task_grid_selection.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible_cell.h"
#include "ui/views/task_grid/task_grid_accessible_column_header.h"
#include "ui/views/task_grid/task_grid_accessible_footer.h"
#include "ui/views/task_grid/task_grid_accessible_part.h"
#include "ui/views/task_grid/task_grid_accessible_row.h"
#include "ui/views/task_grid/task_grid_accessible_view.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace listora {

namespace {

// One hook serves all tables; while it is set, Heard() is true even with no screen reader running.
AccessibleNoticeHook g_noticeHook = nullptr;

// Whether anyone hears the notices: building them costs objects, so nothing is built for nobody.
bool Heard() {
    return QAccessible::isActive() || g_noticeHook != nullptr;
}

// The event lives on the caller's stack, so the hook must not keep the pointer after it returns.
void Tell(QAccessibleEvent& event) {
    if (g_noticeHook != nullptr) {
        g_noticeHook(&event);
    }
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* grid = qobject_cast<TaskGridView*>(widget)) {
        return new AccessibleGridView(grid);
    }
    // The rows area is recognised by its place, as the viewport of a parent grid. Another child of
    // the grid fails the second test and goes on to the footer check.
    auto* view = qobject_cast<TaskGridView*>(widget->parentWidget());
    if (view != nullptr && view->viewport() == widget) {
        return new TaskGridAccessibleTable(widget, view);
    }
    if (auto* footer = qobject_cast<TaskGridFooter*>(widget)) {
        return new AccessibleFooter(footer);
    }
    // None leaves the object to the other factories and to Qt's own interfaces.
    return nullptr;
}

} // namespace

// --- TaskGridAccessibleTable

TaskGridAccessibleTable::TaskGridAccessibleTable(QWidget* rows, TaskGridView* view)
    : QAccessibleWidget(rows, QAccessible::Table), m_view(view), m_watcher(std::make_unique<QObject>()) {
    // The table is no QObject, so this object stands in as the context of the connections and
    // timers. When it goes, lambdas holding the table's pointer are no longer called. It is the
    // last member declared and so the first destroyed, while the child lists still exist.
    QObject* watcher = m_watcher.get();
    QObject::connect(&view->Model(), &TaskGridViewModel::rowsReset, watcher, [this] { Reset(); });
    QObject::connect(&view->Model(), &TaskGridViewModel::columnsChanged, watcher, [this] { Reset(); });
    QObject::connect(&view->Controller().Signals(), &TaskGridSignals::focusChanged, watcher, [this] { FocusMoved(); });
    QObject::connect(&view->Controller().Signals(), &TaskGridSignals::selectionChanged, watcher,
                     [this] { SelectionMoved(); });
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, watcher, [this] { Scrolled(); });
    // Asked for while the grid is still being built, the header may not be there yet.
    if (view->Header() != nullptr) {
        FollowHeader();
    } else {
        // Runs once control is back in the event loop; FollowHeader looks for the header again and
        // gives up if there is still none.
        QTimer::singleShot(0, watcher, [this] { FollowHeader(); });
    }
}

void TaskGridAccessibleTable::FollowHeader() {
    if (m_view == nullptr || m_view->Header() == nullptr) {
        return;
    }
    QObject* watcher = m_watcher.get();
    // After the header widget's own focus notice, so that the reader ends on the column's header.
    QObject::connect(m_view->Header(), &TaskGridHeader::currentSectionChanged, watcher, [this, watcher](int logical) {
        QTimer::singleShot(0, watcher, [this, logical] { HeaderFocused(logical); });
    });
}

// Columns are matched by the address of their design in TaskColumns(), so the result follows the
// shown order. With sections 0 and 2 shown in that order and 1 hidden, section 2 gives column 1
// and section 1 gives -1.
int TaskGridAccessibleTable::ColumnOfSection(int logical) const {
    const std::vector<TaskGridColumnPlace> places = m_view->ColumnPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (logical >= 0 && places[i].design == &TaskColumns()[static_cast<std::size_t>(logical)]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TaskGridAccessibleTable::HeaderFocused(int logical) {
    // The call comes late, from a timer, so the header may have lost the focus or be gone by now.
    if (!Heard() || m_view == nullptr || m_view->Header() == nullptr || !m_view->Header()->hasFocus()) {
        return;
    }
    // A hidden section gives column -1, for which Header returns none and nothing is told.
    if (QAccessibleInterface* header = Header(ColumnOfSection(logical))) {
        QAccessibleEvent event(header, QAccessible::Focus);
        Tell(event);
    }
}

TaskGridAccessibleTable::~TaskGridAccessibleTable() = default;

std::size_t TaskGridAccessibleTable::HeldChildren() const {
    return m_headers.Size() + m_rows.Size() + m_cells.Size();
}

void* TaskGridAccessibleTable::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The result travels as a void pointer, so the cast must pick the table base first; the
        // plain address of this object would point at another base.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TaskGridAccessibleTable::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
}

// Returns {0, -1} for an empty grid, so that last - first + 1 is 0 and loops over the range do not
// run. If the rows end above the bottom edge, the last row of the model is taken: 10 rows with row
// 4 on top and blank space below give {4, 9}.
std::pair<int, int> TaskGridAccessibleTable::RowsInSight() const {
    if (m_view == nullptr || m_view->Model().RowCount() == 0) {
        return {0, -1};
    }
    const int first = m_view->RowAt(QPoint(0, 0));
    if (first < 0) {
        return {0, -1};
    }
    // Keeps the point at y = 0 when the viewport has no height.
    const int last = m_view->RowAt(QPoint(0, std::max(0, m_view->viewport()->height() - 1)));
    return {first, last >= 0 ? last : m_view->Model().RowCount() - 1};
}

int TaskGridAccessibleTable::childCount() const {
    const auto [first, last] = RowsInSight();
    // With 6 columns and rows 10 to 14 in sight this is 6 + 5 = 11.
    return columnCount() + std::max(0, last - first + 1);
}

QAccessibleInterface* TaskGridAccessibleTable::child(int index) const {
    auto* self = const_cast<TaskGridAccessibleTable*>(this);
    const int columns = columnCount();
    if (index < 0) {
        return nullptr;
    }
    if (index < columns) {
        return self->Header(index);
    }
    const auto [first, last] = RowsInSight();
    // Indexes after the headers count from the first row in sight. With 6 columns and rows 10 to
    // 14, index 6 is row 10, while index 11 would be row 15 and gives none.
    const int row = first + index - columns;
    return row <= last ? self->Row(row) : nullptr;
}

// The inverse of child(): with 6 columns and rows 10 to 14 in sight, row 12 has index 8. An object
// a reader still holds for a row scrolled away, or for a column no longer there, gets -1.
int TaskGridAccessibleTable::indexOfChild(const QAccessibleInterface* part) const {
    if (const auto* header = dynamic_cast<const AccessibleColumnHeader*>(part)) {
        return header->Column() < columnCount() ? header->Column() : -1;
    }
    if (const auto* row = dynamic_cast<const AccessibleGridRow*>(part)) {
        const auto [first, last] = RowsInSight();
        return row->Row() >= first && row->Row() <= last ? columnCount() + row->Row() - first : -1;
    }
    return -1;
}

QAccessibleInterface* TaskGridAccessibleTable::childAt(int x, int y) const {
    return AccessibleChildAt(*this, x, y);
}

QAccessibleInterface* TaskGridAccessibleTable::Header(int column) {
    if (m_view == nullptr || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    TaskGridView* view = m_view;
    return m_headers.Get({column, 0}, [view, column] { return new AccessibleColumnHeader(view, column); });
}

QAccessibleInterface* TaskGridAccessibleTable::Row(int row) {
    if (m_view == nullptr || row < 0 || row >= rowCount()) {
        return nullptr;
    }
    TaskGridView* view = m_view;
    return m_rows.Get({row, 0}, [view, row] { return new AccessibleGridRow(view, row); });
}

QAccessibleInterface* TaskGridAccessibleTable::Cell(int row, int column) {
    if (m_view == nullptr || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    // A group row has one cell, so all its columns share the key (row, 0). The column was checked
    // before this, so one out of range still gives none.
    if (m_view->Model().IsGroupRow(row)) {
        column = 0;
    }
    TaskGridView* view = m_view;
    return m_cells.Get({row, column}, [view, row, column] { return new AccessibleGridCell(view, row, column); });
}

QAccessibleInterface* TaskGridAccessibleTable::cellAt(int row, int column) const {
    return const_cast<TaskGridAccessibleTable*>(this)->Cell(row, column);
}

QAccessibleInterface* TaskGridAccessibleTable::FocusedCell() {
    if (m_view == nullptr) {
        return nullptr;
    }
    const int row = m_view->Controller().FocusedRow();
    if (row < 0) {
        return nullptr;
    }
    // Column 0 stands when the Name column is hidden; otherwise its present place is searched for,
    // as it need not be first.
    int column = 0;
    const std::vector<TaskGridColumnPlace> places = m_view->ColumnPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].design->id == ColumnId::Name) {
            column = static_cast<int>(i);
        }
    }
    return Cell(row, column);
}

QAccessibleInterface* TaskGridAccessibleTable::focusChild() const {
    auto* self = const_cast<TaskGridAccessibleTable*>(this);
    // The header is asked first because it takes the keyboard focus as a widget of its own. With
    // the focus on neither header nor grid there is no focused child.
    if (m_view != nullptr && m_view->Header() != nullptr && m_view->Header()->hasFocus()) {
        return self->Header(ColumnOfSection(m_view->Header()->CurrentSection()));
    }
    return m_view != nullptr && m_view->hasFocus() ? self->FocusedCell() : nullptr;
}

int TaskGridAccessibleTable::columnCount() const {
    return m_view != nullptr ? static_cast<int>(m_view->ColumnPlaces().size()) : 0;
}

int TaskGridAccessibleTable::rowCount() const {
    return m_view != nullptr ? m_view->Model().RowCount() : 0;
}

QString TaskGridAccessibleTable::columnDescription(int column) const {
    QAccessibleInterface* header = const_cast<TaskGridAccessibleTable*>(this)->Header(column);
    return header != nullptr ? header->text(QAccessible::Name) : QString();
}

QString TaskGridAccessibleTable::rowDescription(int row) const {
    QAccessibleInterface* part = const_cast<TaskGridAccessibleTable*>(this)->Row(row);
    return part != nullptr ? part->text(QAccessible::Name) : QString();
}

// Counts selected rows out of sight too, so it can exceed the length of selectedCells(): 3
// selected task rows and 6 columns give 18, but with one of them in sight only 6 cells are listed.
int TaskGridAccessibleTable::selectedCellCount() const {
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> TaskGridAccessibleTable::selectedCells() const {
    // Only the selected rows in sight: a selection of every task of a long list makes no objects for all.
    QList<QAccessibleInterface*> cells;
    const auto [first, last] = RowsInSight();
    for (int row = first; row <= last; ++row) {
        if (isRowSelected(row)) {
            for (int column = 0; column < columnCount(); ++column) {
                cells << cellAt(row, column);
            }
        }
    }
    return cells;
}

int TaskGridAccessibleTable::selectedRowCount() const {
    if (m_view == nullptr) {
        return 0;
    }
    // Counted, not listed: a selection of every task of a long list is asked for its size often.
    const auto& records = m_view->Controller().Selection().Records();
    // The selection holds records, not rows; a record that has no row at present is left out, as
    // in selectedRows().
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [this](int record) { return m_view->Model().RowOfRecord(record) >= 0; }));
}

QList<int> TaskGridAccessibleTable::selectedRows() const {
    QList<int> rows;
    if (m_view == nullptr) {
        return rows;
    }
    for (const int record : m_view->Controller().Selection().Records()) {
        const int row = m_view->Model().RowOfRecord(record);
        if (row >= 0) {
            rows << row;
        }
    }
    // Callers get ascending rows, whatever order the selection keeps its records in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TaskGridAccessibleTable::isRowSelected(int row) const {
    return m_view != nullptr && AccessibleRowSelected(*m_view, row);
}

bool TaskGridAccessibleTable::selectRow(int row) {
    if (m_view == nullptr || m_view->Model().RecordOfRow(row) < 0) {
        return false;
    }
    // Selecting and unselecting make the same controller call, so the present state decides
    // whether it is made. A row already selected is left alone and still reports true; a row
    // without a record is refused above.
    if (!isRowSelected(row)) {
        m_view->Controller().FocusRowByUser(row, true, false);
    }
    return true;
}

bool TaskGridAccessibleTable::unselectRow(int row) {
    if (m_view == nullptr || m_view->Model().RecordOfRow(row) < 0) {
        return false;
    }
    if (isRowSelected(row)) {
        m_view->Controller().FocusRowByUser(row, true, false);
    }
    return true;
}

// The event is not read, so Reset() may pass none. Everything goes, because a key such as row 5
// may now mean another task.
void TaskGridAccessibleTable::modelChange(QAccessibleTableModelChangeEvent*) {
    m_headers.Clear();
    m_rows.Clear();
    m_cells.Clear();
}

void TaskGridAccessibleTable::Reset() {
    // Clearing comes first, and also when nobody listens: a reader that asks back during the
    // notice must not get objects of the old rows.
    modelChange(nullptr);
    if (Heard() && m_view != nullptr) {
        QAccessibleTableModelChangeEvent event(widget(), QAccessibleTableModelChangeEvent::ModelReset);
        Tell(event);
        // What changed under the cursor (a Done box ticked, a renamed task) is read out again.
        FocusMoved();
    }
}

// Drops rows and cells that left the sight; headers stay, as they do not depend on the scroll
// position. With no row in sight the range is {0, -1}, no key fits and all rows and cells go.
void TaskGridAccessibleTable::Scrolled() {
    const auto [first, last] = RowsInSight();
    const auto inSight = [first = first, last = last](const AccessibleChildren::Key& key) {
        return key.first >= first && key.first <= last;
    };
    m_rows.KeepOnly(inSight);
    m_cells.KeepOnly(inSight);
    if (Heard()) {
        QAccessibleEvent event(widget(), QAccessible::VisibleDataChanged);
        Tell(event);
    }
}

void TaskGridAccessibleTable::FocusMoved() {
    // Without the keyboard focus nothing is told, or a change in the grid would pull the reader
    // away from the widget in use.
    if (!Heard() || m_view == nullptr || !m_view->hasFocus()) {
        return;
    }
    if (QAccessibleInterface* cell = FocusedCell()) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        Tell(event);
    }
}

void TaskGridAccessibleTable::SelectionMoved() {
    if (!Heard()) {
        return;
    }
    // One notice on the table covers the whole change, so selecting a long list does not send one
    // per row.
    QAccessibleEvent event(widget(), QAccessible::SelectionWithin);
    Tell(event);
}

void TaskGridAccessibleTable::AnnounceFocus() {
    // Applies the same test, so the grid must already have the keyboard focus when this is called.
    FocusMoved();
}

void SetAccessibleNoticeHook(AccessibleNoticeHook hook) {
    g_noticeHook = hook;
}

void InstallTaskGridAccessibility() {
    // A local static is initialised once, so later grids calling this do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&GridFactory);
        return true;
    }();
    (void)installed;
}

} // namespace listora
