#include "ui/views/task_grid/task_grid_accessible.h"

#include "core/itm_task.h"
#include "core/task_types.h"
#include "ui/models/task_grid_selection.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace listora {

namespace {

AccessibleNoticeHook g_noticeHook = nullptr;

// Whether anyone hears the notices: building them costs objects, so nothing is built for nobody.
bool Heard() {
    return QAccessible::isActive() || g_noticeHook != nullptr;
}

void Tell(QAccessibleEvent& event) {
    if (g_noticeHook != nullptr) {
        g_noticeHook(&event);
    }
    QAccessible::updateAccessibility(&event);
}

QString Caption(const TaskColumnDesign& design) {
    return QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()));
}

QWindow* WindowOf(const QWidget* widget) {
    const QWidget* top = widget != nullptr ? widget->window() : nullptr;
    return top != nullptr ? top->windowHandle() : nullptr;
}

TaskGridAccessibleTable* TableOf(TaskGridView* view) {
    if (view == nullptr) {
        return nullptr;
    }
    return dynamic_cast<TaskGridAccessibleTable*>(QAccessible::queryAccessibleInterface(view->viewport()));
}

// What the Info column's pictures mean, in the order they are drawn.
QString IndicatorText(std::uint8_t indicators) {
    static const std::pair<std::uint8_t, const char*> kMeanings[] = {{kIndicatorNote, "Has a note"},
                                                                     {kIndicatorReminder, "Has a reminder"},
                                                                     {kIndicatorRecurrence, "Recurring"},
                                                                     {kIndicatorLink, "Has a link"}};
    QStringList parts;
    for (const auto& [bit, meaning] : kMeanings) {
        if ((indicators & bit) != 0) {
            parts << QString::fromLatin1(meaning);
        }
    }
    return parts.join(QStringLiteral(", "));
}

// A cell's text as a screen reader reads it: what the cell shows, pictures by their meaning.
QString CellName(const TaskGridViewModel& model, int record, const TaskColumnDesign& design) {
    switch (design.shape) {
    case ColumnShape::CheckBox:
        return {}; // told by the checked state
    case ColumnShape::StatePicture: {
        const ITMTask* task = model.Source().Task(record);
        return IndicatorText(task != nullptr ? task->GetIndicators() : 0);
    }
    case ColumnShape::Progress:
        return QString::number(std::clamp(model.Value(record, design.id).toInt(), 0, 100)) + QLatin1Char('%');
    case ColumnShape::Note:
        return model.DisplayText(record, design.id).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    default:
        return model.DisplayText(record, design.id);
    }
}

// Something of the grid that lives in a row and column of it; its place is read afresh at every question.
class GridPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridPart(TaskGridView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    int Row() const { return m_row; }
    int Column() const { return m_column; }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(m_view); }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* part = child(i);
            if (part != nullptr && part->rect().contains(x, y)) {
                return part;
            }
        }
        return nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    TaskGridViewModel& Model() const { return m_view->Model(); }
    std::vector<TaskGridColumnPlace> Places() const { return m_view->ColumnPlaces(); }
    bool RowValid() const { return m_view != nullptr && m_row >= 0 && m_row < Model().RowCount(); }
    bool IsGroup() const { return Model().IsGroupRow(m_row); }
    bool Selected() const {
        const int record = Model().RecordOfRow(m_row);
        return record >= 0 && m_view->Controller().Selection().Contains(record);
    }
    QRect Global(const QRect& local) const {
        return local.isEmpty() ? QRect() : QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    bool InSight(const QRect& local) const { return local.intersects(m_view->viewport()->rect()); }
    void FocusRow() const {
        if (m_view->Controller().FocusedRow() != m_row) {
            m_view->Controller().FocusRowByUser(m_row, false, false);
        }
    }

    QPointer<TaskGridView> m_view;
    int m_row;
    int m_column;
};

// A cell of a task row, or the one cell of a group row spanning every column.
class GridCell final : public GridPart, public QAccessibleTableCellInterface {
public:
    using GridPart::GridPart;

    bool isValid() const override { return Valid(IsGroup() ? nullptr : Design()); }
    QAccessibleInterface* parent() const override {
        return TableOf(m_view) != nullptr ? TableOf(m_view)->Row(m_row) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return GridPart::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
        if (!Valid(design)) {
            return {};
        }
        const int record = Model().RecordOfRow(m_row);
        if (t == QAccessible::Name) {
            return design == nullptr ? Model().GroupRowText(m_row) : CellName(Model(), record, *design);
        }
        if (t == QAccessible::Description && design != nullptr && design->shape == ColumnShape::Priority) {
            const QString priority = Model().DisplayText(record, design->id);
            return priority.isEmpty() ? QString() : priority + QStringLiteral(" priority");
        }
        return {};
    }

    QRect rect() const override {
        const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
        if (!Valid(design)) {
            return {};
        }
        return Global(design == nullptr ? m_view->RowRect(m_row) : m_view->CellRect(m_row, design->id));
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
        if (!Valid(design)) {
            s.invalid = true;
            return s;
        }
        s.selectable = !IsGroup();
        s.selected = Selected();
        s.focusable = true;
        TaskGridAccessibleTable* table = TableOf(m_view);
        s.focused = m_view->hasFocus() && table != nullptr && table->FocusedCell() == this;
        const QRect local = design == nullptr ? m_view->RowRect(m_row) : m_view->CellRect(m_row, design->id);
        s.offscreen = !InSight(local);
        if (design != nullptr && design->shape == ColumnShape::CheckBox) {
            s.checkable = true;
            s.checked = Model().IsDone(Model().RecordOfRow(m_row));
        }
        if (IsGroup()) {
            s.expandable = true;
            s.expanded = Model().IsExpanded(m_row);
            s.collapsed = !s.expanded;
        }
        return s;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return IsGroup() ? std::max<int>(1, static_cast<int>(Places().size())) : 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        TaskGridAccessibleTable* table = TableOf(m_view);
        QAccessibleInterface* header = table != nullptr && !IsGroup() ? table->Header(m_column) : nullptr;
        return header != nullptr ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    bool isSelected() const override { return isValid() && Selected(); }
    QAccessibleInterface* table() const override { return TableOf(m_view); }

    // QAccessibleActionInterface: a cell is activated (opened for editing); the Done box is toggled.
    QStringList actionNames() const override {
        const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
        if (!Valid(design)) {
            return {};
        }
        if (IsGroup()) {
            return {toggleAction()};
        }
        if (design->shape == ColumnShape::CheckBox) {
            return {toggleAction(), setFocusAction()};
        }
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        const TaskColumnDesign* design = IsGroup() ? nullptr : Design();
        if (!Valid(design)) {
            return;
        }
        if (IsGroup()) {
            if (name == toggleAction()) {
                Model().SetExpanded(m_row, !Model().IsExpanded(m_row));
            }
            return;
        }
        FocusRow();
        if (name == toggleAction() && design->shape == ColumnShape::CheckBox) {
            m_view->Controller().ToggleDone();
        } else if (name == pressAction()) {
            Q_EMIT m_view->editRequested();
        } else if (name == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    // The design of a task cell's column; none when the column is no longer shown. The column list is made
    // afresh by the view, so each question asks for it once.
    const TaskColumnDesign* Design() const {
        const std::vector<TaskGridColumnPlace> places = Places();
        return m_column >= 0 && m_column < static_cast<int>(places.size())
                   ? places[static_cast<std::size_t>(m_column)].design
                   : nullptr;
    }
    // A group row's one cell, or a task cell of a column still shown.
    bool Valid(const TaskColumnDesign* design) const {
        return RowValid() && (IsGroup() ? m_column == 0 : design != nullptr);
    }
};

// A row in sight: a task row with its cells, or a group row that says whether it is expanded.
class GridRow final : public GridPart {
public:
    GridRow(TaskGridView* view, int row) : GridPart(view, row, -1) {}

    bool isValid() const override { return RowValid(); }
    QAccessibleInterface* parent() const override { return TableOf(m_view); }
    QAccessible::Role role() const override { return QAccessible::Row; }
    int childCount() const override {
        if (!isValid()) {
            return 0;
        }
        return IsGroup() ? 1 : static_cast<int>(Places().size());
    }
    QAccessibleInterface* child(int index) const override {
        TaskGridAccessibleTable* table = TableOf(m_view);
        return table != nullptr && index >= 0 && index < childCount() ? table->cellAt(m_row, index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* part) const override {
        const auto* cell = dynamic_cast<const GridCell*>(part);
        return cell != nullptr && cell->Row() == m_row ? cell->Column() : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            return IsGroup() ? Model().GroupRowText(m_row)
                             : Model().DisplayText(Model().RecordOfRow(m_row), ColumnId::Name);
        }
        if (t == QAccessible::Description && IsGroup()) {
            return Model().IsExpanded(m_row) ? QStringLiteral("Group row, expanded")
                                             : QStringLiteral("Group row, collapsed");
        }
        return {};
    }
    QRect rect() const override { return isValid() ? Global(m_view->RowRect(m_row)) : QRect(); }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = !IsGroup();
        s.selected = Selected();
        s.offscreen = !InSight(m_view->RowRect(m_row));
        if (IsGroup()) {
            s.expandable = true;
            s.expanded = Model().IsExpanded(m_row);
            s.collapsed = !s.expanded;
        }
        return s;
    }
    QStringList actionNames() const override {
        if (!isValid()) {
            return {};
        }
        return IsGroup() ? QStringList{toggleAction()} : QStringList{pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid()) {
            return;
        }
        if (IsGroup() && name == toggleAction()) {
            Model().SetExpanded(m_row, !Model().IsExpanded(m_row));
            return;
        }
        FocusRow();
        if (name == pressAction()) {
            Q_EMIT m_view->editRequested();
        } else if (name == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
        }
    }
};

// A visible column's header: pressing it sorts, its menu is the column header menu.
class GridHeader final : public GridPart {
public:
    GridHeader(TaskGridView* view, int column) : GridPart(view, -1, column) {}

    bool isValid() const override {
        return m_view != nullptr && m_column >= 0 && m_column < static_cast<int>(Places().size());
    }
    QAccessibleInterface* parent() const override { return TableOf(m_view); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Caption(*Place().design) : QString();
    }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const TaskGridColumnPlace place = Place();
        const QWidget* area = m_view->Header()->viewport();
        return QRect(area->mapToGlobal(QPoint(place.x, 0)), QSize(place.width, area->height()));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const TaskGridColumnPlace place = Place();
        s.offscreen = place.x + place.width <= 0 || place.x >= m_view->Header()->viewport()->width();
        return s;
    }
    QStringList actionNames() const override {
        return isValid() ? QStringList{pressAction(), showMenuAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (!isValid()) {
            return;
        }
        const int position = Place().position;
        if (name == pressAction()) {
            m_view->SortByHeader(position, false);
        } else if (name == showMenuAction()) {
            Q_EMIT m_view->headerMenuRequested(position, m_view->HeaderMenuPoint(position));
        }
    }

private:
    TaskGridColumnPlace Place() const { return Places()[static_cast<std::size_t>(m_column)]; }
};

// The footer: one static text per summary ("Count: 5"), where it is shown.
class FooterText final : public QAccessibleInterface {
public:
    FooterText(TaskGridFooter* footer, int position) : m_footer(footer), m_position(position) {}

    bool isValid() const override { return View() != nullptr && !Place().design->caption.empty(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(m_footer); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_footer.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? View()->Model().FooterText(m_position) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const TaskGridColumnPlace place = Place();
        return QRect(m_footer->mapToGlobal(QPoint(place.x, 0)), QSize(place.width, m_footer->height()));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invalid = !isValid();
        return s;
    }
    int Position() const { return m_position; }

private:
    TaskGridView* View() const {
        return m_footer != nullptr ? qobject_cast<TaskGridView*>(m_footer->parentWidget()) : nullptr;
    }
    TaskGridColumnPlace Place() const {
        static const TaskColumnDesign kNone{};
        for (const TaskGridColumnPlace& place : View()->ColumnPlaces()) {
            if (place.position == m_position) {
                return place;
            }
        }
        TaskGridColumnPlace none;
        none.design = &kNone;
        return none;
    }

    QPointer<TaskGridFooter> m_footer;
    int m_position;
};

class FooterAccessible final : public QAccessibleWidget {
public:
    explicit FooterAccessible(TaskGridFooter* footer) : QAccessibleWidget(footer, QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> shown = Shown();
        if (index < 0 || index >= static_cast<int>(shown.size())) {
            return nullptr;
        }
        const int position = shown[static_cast<std::size_t>(index)];
        auto* footer = static_cast<TaskGridFooter*>(widget());
        return m_texts.Get({position, 0}, [footer, position] { return new FooterText(footer, position); });
    }
    int indexOfChild(const QAccessibleInterface* part) const override {
        const auto* text = dynamic_cast<const FooterText*>(part);
        if (text == nullptr) {
            return -1;
        }
        const std::vector<int> shown = Shown();
        const auto found = std::find(shown.begin(), shown.end(), text->Position());
        return found != shown.end() ? static_cast<int>(found - shown.begin()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) {
                return child(i);
            }
        }
        return nullptr;
    }

private:
    // The positions of the columns in sight that show a summary, left to right.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        const auto* view = qobject_cast<TaskGridView*>(widget()->parentWidget());
        if (view != nullptr) {
            for (const TaskGridColumnPlace& place : view->ColumnPlaces()) {
                if (!view->Model().FooterText(place.position).isEmpty()) {
                    shown.push_back(place.position);
                }
            }
        }
        return shown;
    }

    mutable AccessibleChildren m_texts;
};

// The grid as a whole: the group-by box, the rows table, the footer and the scroll bars, in that order. The
// header widget is left out: its sections are the table's column headers.
class GridViewAccessible final : public QAccessibleWidget {
public:
    explicit GridViewAccessible(TaskGridView* view) : QAccessibleWidget(view, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> parts = Parts();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* part) const override {
        return part != nullptr ? static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(part->object()))) : -1;
    }

private:
    QList<QWidget*> Parts() const {
        auto* view = static_cast<TaskGridView*>(widget());
        QList<QWidget*> parts;
        for (QWidget* part :
             {static_cast<QWidget*>(view->GroupBox()), view->viewport(), static_cast<QWidget*>(view->Footer()),
              view->horizontalScrollBar()->parentWidget(), view->verticalScrollBar()->parentWidget()}) {
            if (part != nullptr && part != view && !part->isHidden()) {
                parts << part;
            }
        }
        return parts;
    }
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* grid = qobject_cast<TaskGridView*>(widget)) {
        return new GridViewAccessible(grid);
    }
    auto* view = qobject_cast<TaskGridView*>(widget->parentWidget());
    if (view != nullptr && view->viewport() == widget) {
        return new TaskGridAccessibleTable(widget, view);
    }
    if (auto* footer = qobject_cast<TaskGridFooter*>(widget)) {
        return new FooterAccessible(footer);
    }
    return nullptr;
}

} // namespace

// --- AccessibleChildren

AccessibleChildren::~AccessibleChildren() {
    Clear();
}

void AccessibleChildren::Clear() {
    for (const auto& [key, id] : m_ids) {
        QAccessible::deleteAccessibleInterface(id);
    }
    m_ids.clear();
}

// --- TaskGridAccessibleTable

TaskGridAccessibleTable::TaskGridAccessibleTable(QWidget* rows, TaskGridView* view)
    : QAccessibleWidget(rows, QAccessible::Table), m_view(view), m_watcher(std::make_unique<QObject>()) {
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
    if (!Heard() || m_view == nullptr || m_view->Header() == nullptr || !m_view->Header()->hasFocus()) {
        return;
    }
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

std::pair<int, int> TaskGridAccessibleTable::RowsInSight() const {
    if (m_view == nullptr || m_view->Model().RowCount() == 0) {
        return {0, -1};
    }
    const int first = m_view->RowAt(QPoint(0, 0));
    if (first < 0) {
        return {0, -1};
    }
    const int last = m_view->RowAt(QPoint(0, std::max(0, m_view->viewport()->height() - 1)));
    return {first, last >= 0 ? last : m_view->Model().RowCount() - 1};
}

int TaskGridAccessibleTable::childCount() const {
    const auto [first, last] = RowsInSight();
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
    const int row = first + index - columns;
    return row <= last ? self->Row(row) : nullptr;
}

int TaskGridAccessibleTable::indexOfChild(const QAccessibleInterface* part) const {
    if (const auto* header = dynamic_cast<const GridHeader*>(part)) {
        return header->Column() < columnCount() ? header->Column() : -1;
    }
    if (const auto* row = dynamic_cast<const GridRow*>(part)) {
        const auto [first, last] = RowsInSight();
        return row->Row() >= first && row->Row() <= last ? columnCount() + row->Row() - first : -1;
    }
    return -1;
}

QAccessibleInterface* TaskGridAccessibleTable::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* part = child(i);
        if (part != nullptr && part->rect().contains(x, y)) {
            return part;
        }
    }
    return nullptr;
}

QAccessibleInterface* TaskGridAccessibleTable::Header(int column) {
    if (m_view == nullptr || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    TaskGridView* view = m_view;
    return m_headers.Get({column, 0}, [view, column] { return new GridHeader(view, column); });
}

QAccessibleInterface* TaskGridAccessibleTable::Row(int row) {
    if (m_view == nullptr || row < 0 || row >= rowCount()) {
        return nullptr;
    }
    TaskGridView* view = m_view;
    return m_rows.Get({row, 0}, [view, row] { return new GridRow(view, row); });
}

QAccessibleInterface* TaskGridAccessibleTable::Cell(int row, int column) {
    if (m_view == nullptr || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    if (m_view->Model().IsGroupRow(row)) {
        column = 0;
    }
    TaskGridView* view = m_view;
    return m_cells.Get({row, column}, [view, row, column] { return new GridCell(view, row, column); });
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TaskGridAccessibleTable::isRowSelected(int row) const {
    if (m_view == nullptr) {
        return false;
    }
    const int record = m_view->Model().RecordOfRow(row);
    return record >= 0 && m_view->Controller().Selection().Contains(record);
}

bool TaskGridAccessibleTable::selectRow(int row) {
    if (m_view == nullptr || m_view->Model().RecordOfRow(row) < 0) {
        return false;
    }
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

void TaskGridAccessibleTable::modelChange(QAccessibleTableModelChangeEvent*) {
    m_headers.Clear();
    m_rows.Clear();
    m_cells.Clear();
}

void TaskGridAccessibleTable::Reset() {
    modelChange(nullptr);
    if (Heard() && m_view != nullptr) {
        QAccessibleTableModelChangeEvent event(widget(), QAccessibleTableModelChangeEvent::ModelReset);
        Tell(event);
        // What changed under the cursor (a Done box ticked, a renamed task) is read out again.
        FocusMoved();
    }
}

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
    QAccessibleEvent event(widget(), QAccessible::SelectionWithin);
    Tell(event);
}

void TaskGridAccessibleTable::AnnounceFocus() {
    FocusMoved();
}

void SetAccessibleNoticeHook(AccessibleNoticeHook hook) {
    g_noticeHook = hook;
}

void InstallTaskGridAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&GridFactory);
        return true;
    }();
    (void)installed;
}

} // namespace listora
