// The task grid widget: its parts put together and kept in step with the view model, its options, its
// painting and its geometry. Where the rows lie and scrolling are TaskGridScrolling's, the columns on the
// screen TaskGridViewColumns', the mouse, keyboard and drops TaskGridViewInput's.

#include "ui/views/task_grid/task_grid_view.h"

#include "ui/models/task_grid_selection.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/views/task_grid/task_grid_view_columns.h"
#include "ui/views/task_grid/task_grid_view_input.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace listora {

namespace {

// Columns for the header: captions of TaskColumns(), no rows.
class HeaderModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The header needs only the columns; the grid paints its rows from the view model, not through
    // this one.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    // A flat table has no children, so a valid parent has no columns.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(TaskColumns().size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
            return {};
        }
        // The section is a logical index, which stays the place in TaskColumns() when the user
        // moves columns about.
        const TaskColumnDesign& design = TaskColumns()[static_cast<std::size_t>(section)];
        // The length is passed along, so the caption's text need not end in a null character.
        const QString caption = QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()));
        if (role == Qt::DisplayRole) {
            // The Info column shows pictures only; its caption stays for the chooser and screen readers.
            return caption;
        }
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            return caption;
        }
        return {};
    }
};

} // namespace

const char* const TaskGridView::kTaskIdsMimeType = "application/x-listora-task-ids";

// The parts are made in the order they need each other: the scrolling takes the header, the input
// takes the scrolling and the painter, and the columns take the header, group box, footer and
// scrolling. Signals are connected once all of them exist, because the handlers use them without
// null checks. Header, group box and footer are child widgets that Qt deletes; the other parts are
// held by unique_ptr.
TaskGridView::TaskGridView(TaskGridInput& controller, QWidget* parent)
    : QAbstractScrollArea(parent), m_controller(controller), m_painter(controller.ViewModel(), *this) {
    // Comes before anything can ask for the viewport's accessible interface: Qt keeps the
    // interface it first makes for an object, and focusInEvent looks for a TaskGridAccessibleTable
    // there.
    InstallTaskGridAccessibility();
    setObjectName(QStringLiteral("gridTaskView"));
    setAccessibleName(QStringLiteral("Tasks list"));
    viewport()->setAccessibleName(QStringLiteral("Task rows"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Without tracking, Qt sends mouse moves only while a button is down.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll columns"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll tasks"));
    TaskGridViewModel& model = controller.ViewModel();

    m_headerModel = new HeaderModel(this);
    m_header = new TaskGridHeader(model, this);
    m_header->setModel(m_headerModel);
    m_scrolling = std::make_unique<TaskGridScrolling>(*this, *m_header);
    m_input = std::make_unique<TaskGridViewInput>(*this, controller, *m_scrolling, m_painter);
    m_groupBox = new TaskGridGroupBox(model, this);
    // The function goes through m_columns, which is made just below, so it may be called only
    // after that.
    m_footer = new TaskGridFooter(
        model, [this] { return ColumnPlaces(); }, this);
    m_columns = std::make_unique<TaskGridViewColumns>(*this, *m_header, *m_groupBox, *m_footer, *m_scrolling);

    // A new width moves the columns after it and changes the header's length, so the rows and
    // footer are repainted and the horizontal range is worked out again.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        m_columns->SectionResized(logical, size);
        viewport()->update();
        m_footer->update();
        m_scrolling->UpdateScrollBars();
    });
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) { m_columns->HeaderClicked(logical); });
    connect(m_header, &TaskGridHeader::columnDropped, this,
            [this](int logical, int to) { m_columns->ColumnDropped(logical, to); });
    connect(m_header, &TaskGridHeader::filterDropDownRequested, this,
            [this](int logical, const QPoint& globalPos) { m_columns->ShowFilterDropDown(logical, globalPos); });
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Right of the last column this is -1, and no menu is asked for. The signal carries the
        // view model's position, which is not the header's logical index.
        const int logical = m_header->logicalIndexAt(pos);
        if (logical >= 0) {
            Q_EMIT headerMenuRequested(m_columns->PositionOfLogical(logical), m_header->mapToGlobal(pos));
        }
    });
    connect(m_groupBox, &TaskGridGroupBox::groupRequested, this,
            [this](int logical) { m_columns->GroupByColumn(m_columns->PositionOfLogical(logical), true); });
    connect(m_groupBox, &TaskGridGroupBox::ungroupRequested, this,
            [this](int logical) { m_columns->GroupByColumn(m_columns->PositionOfLogical(logical), false); });
    connect(m_footer, &TaskGridFooter::menuRequested, this, &TaskGridView::footerMenuRequested);

    connect(&model, &TaskGridViewModel::columnsChanged, this, &TaskGridView::SyncColumns);
    connect(&model, &TaskGridViewModel::rowsReset, this, &TaskGridView::RowsReset);
    connect(&controller.Signals(), &TaskGridSignals::focusChanged, this, &TaskGridView::FocusChanged);
    connect(&controller.Signals(), &TaskGridSignals::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    // While frozen, the viewport does not paint and FocusChanged returns early, so a batch of
    // changes causes no flicker or jumping. Updates asked for meanwhile are lost, hence the full
    // repaint at the end.
    connect(&controller.Signals(), &TaskGridSignals::frozenChanged, this, [this](bool frozen) {
        m_frozen = frozen;
        viewport()->setUpdatesEnabled(!frozen);
        if (!frozen) {
            viewport()->update();
        }
    });

    // Has to be first: RowsReset measures the rows with the options the scrolling already holds,
    // and this call puts the font's height and line spacing there.
    ApplyRowOptions();
    SyncColumns();
    RowsReset();
}

// Defined here because the header only forward-declares the types of m_columns and m_input, and
// unique_ptr needs the complete type to delete them. The members go in reverse order, input and
// columns before the scrolling they refer to, and the child widgets go last, with the base class.
TaskGridView::~TaskGridView() = default;

TaskGridViewModel& TaskGridView::Model() const {
    return m_controller.ViewModel();
}

// --- Options

void TaskGridView::SetRowHeight(int height) {
    // A negative height becomes 0, which ApplyRowOptions takes as "choose by the font".
    m_rowHeightOption = std::max(0, height);
    ApplyRowOptions();
}

void TaskGridView::SetCrossOutDone(bool on) {
    // Changes only how rows look, so a repaint is enough. Options that change row heights go
    // through ApplyRowOptions instead.
    m_painterOptions.crossOutDone = on;
    m_painter.SetOptions(m_painterOptions);
    viewport()->update();
}

void TaskGridView::SetShowNotes(bool show) {
    // Previews make rows taller, so the row tops and scroll range have to be computed again, not
    // just painted.
    m_painterOptions.showPreview = show;
    ApplyRowOptions();
}

void TaskGridView::SetNoteAsPlainText(bool plain) {
    m_painterOptions.plainPreview = plain;
    ApplyRowOptions();
}

void TaskGridView::SetGroupBoxVisible(bool visible) {
    // UpdateGeometries reads this flag and not isVisible(), which is false for a child as long as
    // the view itself is not shown.
    m_groupBoxVisible = visible;
    m_groupBox->setVisible(visible);
    UpdateGeometries();
}

void TaskGridView::SetFooterVisible(bool visible) {
    m_footerVisible = visible;
    m_footer->setVisible(visible);
    UpdateGeometries();
}

void TaskGridView::SetGroupFootersVisible(bool visible) {
    m_painterOptions.groupSummaries = visible;
    m_painter.SetOptions(m_painterOptions);
    viewport()->update();
}

// Gives the painter and the row geometry the same cell height and preview settings. If the two
// differed, text would be painted outside the row that RowAt and RowRect report. Every option that
// affects a row's height has to come through here.
void TaskGridView::ApplyRowOptions() {
    const QFontMetrics metrics(font());
    TaskGridRows::Options options;
    // Without a set height, a font 16 high gives rows of 22, and one 12 high gives 20, the
    // minimum.
    options.rowHeight = m_rowHeightOption > 0 ? m_rowHeightOption : std::max(metrics.height() + 6, 20);
    options.lineHeight = metrics.lineSpacing();
    options.preview = m_painterOptions.showPreview;
    options.plainPreview = m_painterOptions.plainPreview;
    m_painterOptions.cellHeight = options.rowHeight;
    m_painter.SetOptions(m_painterOptions);
    m_scrolling->Reset(Model(), options);
    viewport()->update();
}

// --- Painting

void TaskGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    // Fetched once and used for each row, so that the cells of all rows line up within one paint.
    const std::vector<TaskGridColumnPlace> places = ColumnPlaces();
    const int scroll = verticalScrollBar()->value();
    const int focusedRow = m_controller.FocusedRow();
    const TaskGridSelection& selection = m_controller.Selection();
    const bool focused = hasFocus();
    const int width = m_scrolling->RowWidth();
    const TaskGridRows& rows = m_scrolling->Rows();
    for (int row = std::max(0, rows.RowAt(area.top() + scroll)); row >= 0 && row < rows.RowCount(); ++row) {
        // From content to viewport coordinates: a row at 500 with the bar at 460 is painted at 40.
        // Tops grow with the row number, so the first one under the damaged area ends the loop.
        const int top = rows.RowTop(row) - scroll;
        if (top > area.bottom()) {
            break;
        }
        const QRect rowRect(0, top, width, rows.RowHeight(row));
        TaskGridRowState state;
        state.focused = row == focusedRow;
        state.hasFocus = focused;
        // Counts rows on the screen, group rows included, not records.
        state.alternate = row % 2 == 1;
        // A negative record marks a group row. The selection holds records, not rows, so only task
        // rows can be painted as selected.
        const int record = Model().RecordOfRow(row);
        if (record < 0) {
            m_painter.PaintGroupRow(painter, rowRect, row, places, state);
        } else {
            state.selected = selection.Contains(record);
            m_painter.PaintTaskRow(painter, rowRect, record, places, state);
        }
    }
}

bool TaskGridView::viewportEvent(QEvent* event) {
    return QAbstractScrollArea::viewportEvent(event);
}

void TaskGridView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Skipped when no assistive tool is listening.
    if (QAccessible::isActive()) {
        // After the widget's own focus notice, so that the reader ends on the focused cell.
        QTimer::singleShot(0, this, [this] {
            // The interface is looked up when the timer fires, not before. The cast gives null for
            // a missing interface or one of another type, and nothing is announced then.
            if (auto* table =
                    dynamic_cast<TaskGridAccessibleTable*>(QAccessible::queryAccessibleInterface(viewport()))) {
                table->AnnounceFocus();
            }
        });
    }
}

void TaskGridView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- Rows, geometry and scrolling

void TaskGridView::RowsReset() {
    // The geometry comes first, so that the next paint and any hit test use the new rows. The
    // heights are measured with the options already in force.
    m_scrolling->Reset(Model());
    viewport()->update();
    m_footer->update();
    m_groupBox->Rebuild();
}

// Reserves room around the viewport for the group box, header and footer and places them there.
// With a group box of 30 and a header of 24 the top margin is 54; for a viewport top at 54 the
// group box lies at 0 and the header at 30. Hidden parts count as 0 high.
void TaskGridView::UpdateGeometries() {
    const int groupHeight = m_groupBoxVisible ? m_groupBox->sizeHint().height() : 0;
    const int headerHeight = m_header->sizeHint().height();
    const int footerHeight = m_footerVisible ? m_footer->sizeHint().height() : 0;
    setViewportMargins(0, groupHeight + headerHeight, 0, footerHeight);
    // Read after the margins are set, since setting them moves the viewport.
    const QRect area = viewport()->geometry();
    m_groupBox->setGeometry(area.left(), area.top() - headerHeight - groupHeight, area.width(), groupHeight);
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    // QRect's bottom() is the last row of pixels inside, so the footer starts one below it.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    m_scrolling->UpdateScrollBars();
}

// Qt passes the viewport's own resizes here too, so the margins set in UpdateGeometries can lead
// back to this method. The second pass sets the same margins, the viewport keeps its size, and it
// ends there.
void TaskGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateGeometries();
    // Columns without a width of their own follow the view's width.
    SyncColumns();
}

void TaskGridView::scrollContentsBy(int dx, int dy) {
    // Header and footer follow the columns sideways only; a vertical scroll leaves them where they
    // are.
    if (dx != 0) {
        m_header->setOffset(horizontalScrollBar()->value());
        m_footer->update();
    }
    viewport()->update();
    (void)dy;
}

QRect TaskGridView::RowRect(int row) const {
    return m_scrolling->RowRect(row);
}

QRect TaskGridView::CellRect(int row, ColumnId id) const {
    return m_scrolling->CellRect(row, id);
}

int TaskGridView::RowAt(const QPoint& viewportPos) const {
    return m_scrolling->RowAt(viewportPos);
}

void TaskGridView::ScrollToRow(int row) {
    m_scrolling->ScrollToRow(row);
}

void TaskGridView::FocusChanged() {
    // The focus may move many times during a freeze; neither scrolling nor the screen reader's
    // text follows it then.
    if (m_frozen) {
        return;
    }
    // The row may be outside the grid when nothing is focused; ScrollToRow ignores such a number.
    ScrollToRow(m_controller.FocusedRow());
    viewport()->update();
    const ITMTask* task = m_controller.GetFocusedTask();
    // Without a focused task the name is empty, which clears the description of the task focused
    // before.
    const QString name =
        task != nullptr ? Model().DisplayText(m_controller.GetFocusedTaskIndex(), ColumnId::Name) : QString();
    // Setting and announcing only a changed name keeps a screen reader from repeating it. The
    // event is sent only with the keyboard focus here, so changes made from elsewhere stay silent.
    if (viewport()->accessibleDescription() != name) {
        viewport()->setAccessibleDescription(name);
        if (hasFocus()) {
            QAccessibleEvent event(viewport(), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// --- Columns

void TaskGridView::SyncColumns() {
    m_columns->Sync();
}

// The painting and the footer both take their columns from here, which keeps the summaries under
// their cells.
std::vector<TaskGridColumnPlace> TaskGridView::ColumnPlaces() const {
    return m_columns->Places();
}

void TaskGridView::SetColumnAlignment(int position, Qt::Alignment alignment) {
    m_columns->SetAlignment(position, alignment);
}

Qt::Alignment TaskGridView::ColumnAlignment(int position) const {
    return m_columns->Alignment(position);
}

// The position is the view model's; the group box's signals carry logical indexes and are
// converted in the constructor before they reach the same call.
void TaskGridView::GroupByColumn(int position, bool group) {
    m_columns->GroupByColumn(position, group);
}

void TaskGridView::BestFit(int position) {
    m_columns->BestFit(position);
}

void TaskGridView::BestFitAll() {
    m_columns->BestFitAll();
}

void TaskGridView::SortByHeader(int position, bool add) {
    m_columns->SortByHeader(position, add);
}

QPoint TaskGridView::HeaderMenuPoint(int position) const {
    return m_columns->HeaderMenuPoint(position);
}

void TaskGridView::SetFilterHooks(FilterEntries entries, FilterChoice choose) {
    m_columns->SetFilterHooks(std::move(entries), std::move(choose));
}

bool TaskGridView::HasFilterHooks() const {
    return m_columns->HasFilterHooks();
}

std::vector<std::pair<QString, int>> TaskGridView::FilterEntriesOf(ColumnId id) const {
    return m_columns->FilterEntriesOf(id);
}

void TaskGridView::ChooseFilterEntry(ColumnId id, int value, const QString& text) {
    m_columns->ChooseFilterEntry(id, value, text);
}

bool TaskGridView::HasFilterDropDown(int position) const {
    return m_columns->HasFilterDropDown(position);
}

void TaskGridView::OpenFilterDropDown(int position) {
    m_columns->OpenFilterDropDown(position);
}

// --- Input

void TaskGridView::mousePressEvent(QMouseEvent* event) {
    m_input->MousePress(*event);
}

void TaskGridView::mouseMoveEvent(QMouseEvent* event) {
    m_input->MouseMove(*event);
}

void TaskGridView::mouseReleaseEvent(QMouseEvent* event) {
    m_input->MouseRelease(*event);
}

void TaskGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_input->MouseDoubleClick(*event);
}

void TaskGridView::keyPressEvent(QKeyEvent* event) {
    // Keys the input does not take go to the base class, which can scroll with them or let them
    // pass to the parent widget.
    if (!m_input->KeyPress(*event)) {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TaskGridView::contextMenuEvent(QContextMenuEvent* event) {
    // The Menu key comes here too: its menu opens on the focused row, not wherever the mouse is.
    Q_EMIT contextMenuRequested(event->reason() == QContextMenuEvent::Keyboard ? m_input->RowMenuPoint()
                                                                               : event->globalPos());
}

const QString& TaskGridView::SearchText() const {
    return m_input->SearchText();
}

void TaskGridView::SetDropTarget(TaskGridDropTarget* target) {
    m_input->SetDropTarget(target);
}

void TaskGridView::dragEnterEvent(QDragEnterEvent* event) {
    m_input->DragEnter(*event);
}

void TaskGridView::dragMoveEvent(QDragMoveEvent* event) {
    m_input->DragMove(*event);
}

void TaskGridView::dropEvent(QDropEvent* event) {
    m_input->Drop(*event);
}

} // namespace listora
