#include "ui/views/task_grid/task_grid_view.h"

#include "core/itm_task.h"
#include "ui/platform/display_text.h"
#include "ui/models/task_grid_selection.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace listora {

namespace {

constexpr int kMinimumShare = 36;
constexpr int kNameCharacters = 24;
// The width the view model gives a column that shares the view's width until someone sizes it.
constexpr int kDefaultWeight = 100;

// How much of the shared width a column takes, against 1 for most.
double ShareWeight(const TaskColumnDesign& design) {
    switch (design.shape) {
    case ColumnShape::Text:
        return design.id == ColumnId::Name ? 2.4 : 1.2;
    case ColumnShape::DateTime:
        return 1.6;
    case ColumnShape::Hyperlink:
        return 1.2;
    case ColumnShape::Priority:
    case ColumnShape::Status:
    case ColumnShape::Duration:
        return 1.1;
    default:
        return 1.0;
    }
}

// The narrowest a sharing column becomes before the view scrolls sideways.
int MinimumWidth(const TaskColumnDesign& design, const QFontMetrics& metrics) {
    switch (design.shape) {
    case ColumnShape::Priority:
    case ColumnShape::Status:
        return metrics.horizontalAdvance(QStringLiteral("Put On Hold")) + 28;
    case ColumnShape::DateTime:
        return metrics.horizontalAdvance(QStringLiteral("30 Dec 2026 23:59:59")) + 10;
    case ColumnShape::Date:
    case ColumnShape::Duration:
        return metrics.horizontalAdvance(QStringLiteral("30 Dec 2026")) + 10;
    default:
        // A task is known by its name: a few words of it stay readable before anything else.
        return design.id == ColumnId::Name ? metrics.averageCharWidth() * kNameCharacters : kMinimumShare;
    }
}

// Best fit reads this many rows at most, besides those in sight.
constexpr int kBestFitRows = 2000;

// Columns for the header: captions of TaskColumns(), no rows.
class HeaderModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(TaskColumns().size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
            return {};
        }
        const TaskColumnDesign& design = TaskColumns()[static_cast<std::size_t>(section)];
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

TaskGridView::TaskGridView(TaskGridInput& controller, QWidget* parent)
    : QAbstractScrollArea(parent), m_controller(controller), m_painter(controller.ViewModel(), *this) {
    InstallTaskGridAccessibility();
    setObjectName(QStringLiteral("gridTaskView"));
    setAccessibleName(QStringLiteral("Tasks list"));
    viewport()->setAccessibleName(QStringLiteral("Task rows"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll columns"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll tasks"));
    TaskGridViewModel& model = controller.ViewModel();

    m_headerModel = new HeaderModel(this);
    m_header = new TaskGridHeader(model, this);
    m_header->setModel(m_headerModel);
    m_groupBox = new TaskGridGroupBox(model, this);
    m_footer = new TaskGridFooter(
        model, [this] { return ColumnPlaces(); }, this);

    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_syncing) {
            m_syncing = true;
            // The user's width becomes the column's weight among those that share the view's width.
            const int position = PositionOfLogical(logical);
            const bool shares = Model().Column(position).fixedWidth == 0;
            Model().SetColumnWidth(position,
                                   shares ? std::max(1, static_cast<int>(size / std::max(0.01, m_scale))) : size);
            QMetaObject::invokeMethod(this, &TaskGridView::SyncColumns, Qt::QueuedConnection);
            m_syncing = false;
        }
        viewport()->update();
        m_footer->update();
        UpdateScrollBars();
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &TaskGridView::HeaderClicked);
    connect(m_header, &TaskGridHeader::columnDropped, this, &TaskGridView::ColumnDropped);
    connect(m_header, &TaskGridHeader::filterDropDownRequested, this, &TaskGridView::ShowFilterDropDown);
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int logical = m_header->logicalIndexAt(pos);
        if (logical >= 0) {
            Q_EMIT headerMenuRequested(PositionOfLogical(logical), m_header->mapToGlobal(pos));
        }
    });
    connect(m_groupBox, &TaskGridGroupBox::groupRequested, this, [this](int logical) { Group(logical, true); });
    connect(m_groupBox, &TaskGridGroupBox::ungroupRequested, this, [this](int logical) { Group(logical, false); });
    connect(m_footer, &TaskGridFooter::menuRequested, this, &TaskGridView::footerMenuRequested);

    connect(&model, &TaskGridViewModel::columnsChanged, this, &TaskGridView::SyncColumns);
    connect(&model, &TaskGridViewModel::rowsReset, this, &TaskGridView::RowsReset);
    connect(&controller.Signals(), &TaskGridSignals::focusChanged, this, &TaskGridView::FocusChanged);
    connect(&controller.Signals(), &TaskGridSignals::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&controller.Signals(), &TaskGridSignals::frozenChanged, this, [this](bool frozen) {
        m_frozen = frozen;
        viewport()->setUpdatesEnabled(!frozen);
        if (!frozen) {
            viewport()->update();
        }
    });

    ApplyRowOptions();
    SyncColumns();
    RowsReset();
}

TaskGridView::~TaskGridView() = default;

TaskGridViewModel& TaskGridView::Model() const {
    return m_controller.ViewModel();
}

// --- Options

void TaskGridView::SetRowHeight(int height) {
    m_rowHeightOption = std::max(0, height);
    ApplyRowOptions();
}

void TaskGridView::SetCrossOutDone(bool on) {
    m_painterOptions.crossOutDone = on;
    m_painter.SetOptions(m_painterOptions);
    viewport()->update();
}

void TaskGridView::SetShowNotes(bool show) {
    m_painterOptions.showPreview = show;
    ApplyRowOptions();
}

void TaskGridView::SetNoteAsPlainText(bool plain) {
    m_painterOptions.plainPreview = plain;
    ApplyRowOptions();
}

void TaskGridView::SetGroupBoxVisible(bool visible) {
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

void TaskGridView::SetColumnAlignment(int position, Qt::Alignment alignment) {
    const int logical = TaskColumnIndex(&Model().Column(position));
    if (alignment == Qt::Alignment()) {
        m_alignments.erase(logical);
    } else {
        m_alignments[logical] = alignment;
    }
    viewport()->update();
}

Qt::Alignment TaskGridView::ColumnAlignment(int position) const {
    const auto found = m_alignments.find(TaskColumnIndex(&Model().Column(position)));
    return found != m_alignments.end() ? found->second : Qt::Alignment();
}

void TaskGridView::ApplyRowOptions() {
    const QFontMetrics metrics(font());
    TaskGridRows::Options options;
    options.rowHeight = m_rowHeightOption > 0 ? m_rowHeightOption : std::max(metrics.height() + 6, 20);
    options.lineHeight = metrics.lineSpacing();
    options.preview = m_painterOptions.showPreview;
    options.plainPreview = m_painterOptions.plainPreview;
    m_painterOptions.cellHeight = options.rowHeight;
    m_painter.SetOptions(m_painterOptions);
    m_rows.Reset(Model(), options);
    UpdateScrollBars();
    viewport()->update();
}

void TaskGridView::SetFilterHooks(FilterEntries entries, FilterChoice choose) {
    m_filterEntries = std::move(entries);
    m_filterChoose = std::move(choose);
    m_header->viewport()->update();
}

std::vector<std::pair<QString, int>> TaskGridView::FilterEntriesOf(ColumnId id) const {
    std::vector<std::pair<QString, int>> entries;
    if (m_filterEntries) {
        entries = m_filterEntries(id);
    }
    return entries;
}

void TaskGridView::ChooseFilterEntry(ColumnId id, int value, const QString& text) {
    if (m_filterChoose) {
        m_filterChoose(id, value, text);
    }
}

bool TaskGridView::HasFilterDropDown(int position) const {
    return position >= 0 && position < Model().ColumnCount() && !Model().Column(position).filterField.empty();
}

void TaskGridView::OpenFilterDropDown(int position) {
    if (HasFilterDropDown(position)) {
        ShowFilterDropDown(TaskColumnIndex(&Model().Column(position)), HeaderMenuPoint(position));
    }
}

QPoint TaskGridView::HeaderMenuPoint(int position) const {
    const bool known = position >= 0 && position < Model().ColumnCount();
    const int logical = known ? TaskColumnIndex(&Model().Column(position)) : -1;
    const bool shown = logical >= 0 && !m_header->isSectionHidden(logical);
    const int x = shown ? std::max(0, m_header->sectionViewportPosition(logical)) : 0;
    return m_header->mapToGlobal(QPoint(x, m_header->height()));
}

void TaskGridView::ShowFilterDropDown(int logical, const QPoint& globalPos) {
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(logical)].id;
    // Opened without waiting for it, so that it can follow the column menus opened from the keyboard.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TaskGridFilterDropDown"));
    menu->setAccessibleName(QStringLiteral("Column filter"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto entries = FilterEntriesOf(id);
    for (const auto& [text, value] : entries) {
        QAction* action = menu->addAction(LiteralCaption(text));
        connect(action, &QAction::triggered, this,
                [this, id, value = value, text = text] { ChooseFilterEntry(id, value, text); });
    }
    if (entries.empty()) {
        menu->addAction(QStringLiteral("(All)"))->setEnabled(false);
    }
    menu->popup(globalPos);
    if (!menu->actions().isEmpty() && menu->actions().front()->isEnabled()) {
        menu->setActiveAction(menu->actions().front());
    }
}

// --- Columns

double TaskGridView::Weight(int position) const {
    const int width = Model().ColumnWidth(position);
    if (width <= 0) {
        return kDefaultWeight * ShareWeight(Model().Column(position));
    }
    // A width nobody has set yet shares after the kind of the column.
    return width == kDefaultWeight ? width * ShareWeight(Model().Column(position)) : width;
}

int TaskGridView::FixedWidth(int position) const {
    const int width = Model().ColumnWidth(position);
    return width > 0 ? width : Model().Column(position).fixedWidth;
}

int TaskGridView::PositionOfLogical(int logical) const {
    if (logical < 0 || logical >= static_cast<int>(TaskColumns().size())) {
        return -1;
    }
    return Model().PositionOf(TaskColumns()[static_cast<std::size_t>(logical)].id);
}

void TaskGridView::SyncColumns() {
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    TaskGridViewModel& model = Model();
    const int count = model.ColumnCount();
    // Fixed columns keep their width; the others fill what is left, each after its weight (its width in the
    // model, which the user's sizing changes), so the columns always fill the view's width.
    int fixed = 0;
    double weights = 0;
    for (int position = 0; position < count; ++position) {
        const TaskColumnDesign& design = model.Column(position);
        const int logical = TaskColumnIndex(&design);
        const int visual = m_header->visualIndex(logical);
        if (visual != position) {
            m_header->moveSection(visual, position);
        }
        const bool visible = model.ColumnVisible(position);
        m_header->setSectionHidden(logical, !visible);
        m_header->setSectionResizeMode(logical, design.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        if (visible) {
            if (design.fixedWidth == 0) {
                weights += Weight(position);
            } else {
                fixed += FixedWidth(position);
            }
        }
    }
    m_scale = weights > 0 ? std::max(0, viewport()->width() - fixed) / weights : 1.0;
    for (int position = 0; position < count; ++position) {
        const TaskColumnDesign& design = model.Column(position);
        // Never so narrow that the caption is cut.
        const int least =
            std::max(MinimumWidth(design, fontMetrics()), m_header->CaptionWidth(TaskColumnIndex(&design)));
        const int width = design.fixedWidth == 0 ? std::max(least, static_cast<int>(Weight(position) * m_scale))
                                                 : FixedWidth(position);
        m_header->resizeSection(TaskColumnIndex(&design), width);
    }
    m_syncing = false;
    m_groupBox->Rebuild();
    m_header->viewport()->update();
    m_footer->update();
    UpdateScrollBars();
    viewport()->update();
}

std::vector<TaskGridColumnPlace> TaskGridView::ColumnPlaces() const {
    std::vector<TaskGridColumnPlace> places;
    const auto& columns = TaskColumns();
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (logical < 0 || m_header->isSectionHidden(logical)) {
            continue;
        }
        TaskGridColumnPlace place;
        place.design = &columns[static_cast<std::size_t>(logical)];
        place.position = Model().PositionOf(place.design->id);
        place.x = m_header->sectionViewportPosition(logical);
        place.width = m_header->sectionSize(logical);
        const auto align = m_alignments.find(logical);
        if (align != m_alignments.end()) {
            place.alignment = align->second;
        }
        places.push_back(place);
    }
    return places;
}

void TaskGridView::HeaderClicked(int logical) {
    SortByHeader(PositionOfLogical(logical), (m_header->ClickModifiers() & Qt::ShiftModifier) != 0);
}

void TaskGridView::SortByHeader(int position, bool add) {
    if (position < 0 || position >= Model().ColumnCount() || !Model().Column(position).sortable) {
        return;
    }
    const SortOrder order =
        Model().ColumnSort(position) == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    Model().SortBy(position, order, add);
}

void TaskGridView::ColumnDropped(int logical, int to) {
    const int from = PositionOfLogical(logical);
    if (from < 0) {
        return;
    }
    // A column taken from the grouping back onto the header shows again where it was dropped.
    if (Model().ColumnGroupIndex(from) >= 0) {
        Model().SetColumnGroupIndex(from, -1);
    }
    int target = std::clamp(to, 0, Model().ColumnCount());
    if (target > from) {
        --target;
    }
    if (target != from) {
        Model().MoveColumn(from, target);
    }
    if (!Model().ColumnVisible(target)) {
        Model().SetColumnVisible(target, true);
    }
}

void TaskGridView::Group(int logical, bool group) {
    GroupByColumn(PositionOfLogical(logical), group);
}

void TaskGridView::GroupByColumn(int position, bool group) {
    if (position < 0 || position >= Model().ColumnCount()) {
        return;
    }
    if (!group) {
        Model().SetColumnGroupIndex(position, -1);
        return;
    }
    if (Model().ColumnGroupIndex(position) < 0 && Model().Column(position).groupable) {
        Model().SetColumnGroupIndex(position, static_cast<int>(Model().GroupingPositions().size()));
    }
}

void TaskGridView::BestFit(int position) {
    if (position < 0 || position >= Model().ColumnCount()) {
        return;
    }
    const TaskColumnDesign& design = Model().Column(position);
    if (!design.resizable) {
        return;
    }
    const int logical = TaskColumnIndex(&design);
    int width = m_header->CaptionWidth(logical);
    const int rows = std::min(Model().RowCount(), kBestFitRows);
    const QFontMetrics metrics(font());
    const int picture = design.shape == ColumnShape::Priority || design.shape == ColumnShape::Status ||
                                design.shape == ColumnShape::Category
                            ? 20
                            : 0;
    for (int row = 0; row < rows; ++row) {
        const int record = Model().RecordOfRow(row);
        if (record >= 0) {
            width = std::max(width, metrics.horizontalAdvance(Model().DisplayText(record, design.id)) + picture + 12);
        }
    }
    m_header->resizeSection(logical, width);
}

void TaskGridView::BestFitAll() {
    for (int position = 0; position < Model().ColumnCount(); ++position) {
        if (Model().ColumnVisible(position)) {
            BestFit(position);
        }
    }
}

// --- Rows and geometry

void TaskGridView::RowsReset() {
    m_rows.Reset(Model(), m_rows.GetOptions());
    UpdateScrollBars();
    viewport()->update();
    m_footer->update();
    m_groupBox->Rebuild();
}

void TaskGridView::UpdateGeometries() {
    const int groupHeight = m_groupBoxVisible ? m_groupBox->sizeHint().height() : 0;
    const int headerHeight = m_header->sizeHint().height();
    const int footerHeight = m_footerVisible ? m_footer->sizeHint().height() : 0;
    setViewportMargins(0, groupHeight + headerHeight, 0, footerHeight);
    const QRect area = viewport()->geometry();
    m_groupBox->setGeometry(area.left(), area.top() - headerHeight - groupHeight, area.width(), groupHeight);
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    UpdateScrollBars();
}

void TaskGridView::UpdateScrollBars() {
    const int height = viewport()->height();
    verticalScrollBar()->setRange(0, std::max(0, m_rows.TotalHeight() - height));
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setSingleStep(m_rows.CellHeight());
    const int width = m_header->length();
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    m_header->setOffset(horizontalScrollBar()->value());
}

void TaskGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateGeometries();
    // Columns without a width of their own follow the view's width.
    SyncColumns();
}

void TaskGridView::scrollContentsBy(int dx, int dy) {
    if (dx != 0) {
        m_header->setOffset(horizontalScrollBar()->value());
        m_footer->update();
    }
    viewport()->update();
    (void)dy;
}

QRect TaskGridView::RowRect(int row) const {
    if (row < 0 || row >= m_rows.RowCount()) {
        return {};
    }
    const int width = std::max(viewport()->width(), m_header->length() - horizontalScrollBar()->value());
    return QRect(0, m_rows.RowTop(row) - verticalScrollBar()->value(), width, m_rows.RowHeight(row));
}

QRect TaskGridView::CellRect(int row, ColumnId id) const {
    const QRect rowRect = RowRect(row);
    const int logical = TaskColumnIndex(id);
    if (rowRect.isEmpty() || logical < 0 || m_header->isSectionHidden(logical)) {
        return {};
    }
    return QRect(m_header->sectionViewportPosition(logical), rowRect.top(), m_header->sectionSize(logical),
                 m_rows.CellHeight());
}

int TaskGridView::RowAt(const QPoint& viewportPos) const {
    return m_rows.RowAt(viewportPos.y() + verticalScrollBar()->value());
}

int TaskGridView::ColumnAtX(int x) const {
    const int logical = m_header->logicalIndexAt(x);
    return logical;
}

int TaskGridView::PageRows() const {
    return std::max(1, viewport()->height() / std::max(1, m_rows.CellHeight()) - 1);
}

void TaskGridView::ScrollToRow(int row) {
    if (row < 0 || row >= m_rows.RowCount()) {
        return;
    }
    const int top = m_rows.RowTop(row);
    const int bottom = top + m_rows.RowHeight(row);
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value()) {
        bar->setValue(top);
    } else if (bottom > bar->value() + viewport()->height()) {
        bar->setValue(std::min(top, bottom - viewport()->height()));
    }
}

void TaskGridView::FocusChanged() {
    if (m_frozen) {
        return;
    }
    ScrollToRow(m_controller.FocusedRow());
    viewport()->update();
    const ITMTask* task = m_controller.GetFocusedTask();
    const QString name =
        task != nullptr ? Model().DisplayText(m_controller.GetFocusedTaskIndex(), ColumnId::Name) : QString();
    if (viewport()->accessibleDescription() != name) {
        viewport()->setAccessibleDescription(name);
        if (hasFocus()) {
            QAccessibleEvent event(viewport(), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// --- Painting

void TaskGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    const std::vector<TaskGridColumnPlace> places = ColumnPlaces();
    const int scroll = verticalScrollBar()->value();
    const int focusedRow = m_controller.FocusedRow();
    const TaskGridSelection& selection = m_controller.Selection();
    const bool focused = hasFocus();
    const int width = std::max(viewport()->width(), m_header->length() - horizontalScrollBar()->value());
    for (int row = std::max(0, m_rows.RowAt(area.top() + scroll)); row >= 0 && row < m_rows.RowCount(); ++row) {
        const int top = m_rows.RowTop(row) - scroll;
        if (top > area.bottom()) {
            break;
        }
        const QRect rowRect(0, top, width, m_rows.RowHeight(row));
        TaskGridRowState state;
        state.focused = row == focusedRow;
        state.hasFocus = focused;
        state.alternate = row % 2 == 1;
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
    if (QAccessible::isActive()) {
        // After the widget's own focus notice, so that the reader ends on the focused cell.
        QTimer::singleShot(0, this, [this] {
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

} // namespace listora
