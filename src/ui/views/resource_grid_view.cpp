/*
 * Shows the resource model as a flat, sortable table with a row count below, and turns mouse, key
 * and menu events into signals. Rows passed in and out are source rows, translated through the
 * sort proxy. Columns are numbered in two ways: logical indexes match the ResourceColumns table,
 * while positions are the header's visual indexes and shift when columns are moved. Layout changes
 * made between the begin and end calls are not reported as the user's.
 */
#include "ui/views/resource_grid_view.h"

#include "ui/platform/display_text.h"
#include "ui/models/resource_data_source.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace listora {

namespace {

constexpr int kNameColumn = 0;
// Characters a column shows before anyone sizes it, in the columns' order: an e-mail address or an
// address needs more room than a phone number.
constexpr std::array<int, 7> kDefaultCharacters = {18, 28, 24, 14, 16, 16, 16};

// The average character width times the column's character count, plus 12: with characters 7
// pixels wide, column 0 gets 7 * 18 + 12 = 138. The logical index must be one of the seven in the
// table.
int DefaultWidth(const QWidget& view, int logical) {
    return view.fontMetrics().averageCharWidth() * kDefaultCharacters[static_cast<std::size_t>(logical)] + 12;
}

QString Caption(int logical) {
    const std::string_view caption = ResourceColumns()[static_cast<std::size_t>(logical)].caption;
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

} // namespace

// The line under the table with the row count under the Name column.
class ResourceGridFooter final : public QWidget {
public:
    ResourceGridFooter(QTreeView& table, QWidget* parent) : QWidget(parent), m_table(table) {
        setObjectName(QStringLiteral("ResourceGridFooter"));
        setAccessibleName(QStringLiteral("Resource count"));
    }
    QSize sizeHint() const override { return {0, fontMetrics().height() + 6}; }
    // Asks the table's model, which is the proxy, so this counts the rows shown. The table must
    // have its model before the first call.
    QString Text() const { return QStringLiteral("Count: ") + QString::number(m_table.model()->rowCount()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        const QHeaderView* header = m_table.header();
        // The section's position is relative to the viewport; adding the viewport's own x gives
        // table coordinates, which fit the footer because the layout puts both at the same left
        // edge.
        const int x = header->sectionViewportPosition(kNameColumn) + m_table.viewport()->x();
        const int w = header->sectionSize(kNameColumn);
        // The cell is inset by 4 pixels on both sides, so a width of 8 or less leaves no room for
        // text.
        if (header->isSectionHidden(kNameColumn) || w <= 8) {
            return;
        }
        const QRect cell(x + 4, 1, w - 8, height() - 2);
        painter.setPen(palette().color(QPalette::ButtonText));
        const QString text = Text();
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
        // Compared first, so that a repaint with an unchanged count does not set the description
        // again.
        if (accessibleDescription() != text) {
            setAccessibleDescription(text);
        }
    }

private:
    QTreeView& m_table;
};

namespace {

// The footer on the accessibility bus: its count as a static text, read as it is drawn.
class ResourceFooterAccessible final : public QAccessibleWidget {
public:
    explicit ResourceFooterAccessible(ResourceGridFooter* footer)
        : QAccessibleWidget(footer, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // The cast holds because the factory builds this interface only for a
            // ResourceGridFooter.
            return static_cast<const ResourceGridFooter*>(widget())->Text();
        case QAccessible::Description:
            // The fixed name moves to the description, since the count takes the place of the
            // name.
            return widget()->accessibleName();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Installed factories are asked about objects of other classes too; null passes such an object on
// to the next factory.
QAccessibleInterface* ResourceFooterFactory(const QString&, QObject* object) {
    auto* footer = dynamic_cast<ResourceGridFooter*>(object);
    return footer != nullptr ? new ResourceFooterAccessible(footer) : nullptr;
}

} // namespace

ResourceGridView::ResourceGridView(TTMResourceDataSource& source, QWidget* parent) : QWidget(parent), m_source(source) {
    // A static initializer runs once per process, so further views do not install the factory
    // again.
    static const bool footerOnTheBus = [] {
        QAccessible::installFactory(&ResourceFooterFactory);
        return true;
    }();
    (void)footerOnTheBus;
    setObjectName(QStringLiteral("gridResourceView"));
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(&source);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_table = new QTreeView(this);
    m_table->setObjectName(QStringLiteral("gridResourceViewTable"));
    m_table->setAccessibleName(QStringLiteral("Resources"));
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);
    m_table->setUniformRowHeights(true);
    m_table->setAllColumnsShowFocus(true);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    // Has to come before the loop over the header's sections, because the header has none without
    // a model.
    m_table->setModel(m_proxy);
    QHeaderView* header = m_table->header();
    header->setSectionsMovable(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Lets repeated clicks on a caption clear the sorting, which brings back the source order.
    header->setSortIndicatorClearable(true);
    // Section -1 means unsorted. It is set before sorting is enabled, because enabling sorts at
    // once by whatever the indicator shows.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(false);
    header->setContextMenuPolicy(Qt::NoContextMenu);
    for (int logical = 0; logical < header->count(); ++logical) {
        header->resizeSection(logical, DefaultWidth(*m_table, logical));
    }
    m_table->setSortingEnabled(true);

    m_footer = new ResourceGridFooter(*m_table, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);
    setFocusProxy(m_table);

    // Mouse events go to the viewport and key events to the table itself, so both are watched.
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    connect(m_table, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        Q_EMIT cellClicked(ResourceColumns()[static_cast<std::size_t>(index.column())].id);
    });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &ResourceGridView::UpdateFooter);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &ResourceGridView::UpdateFooter);
    connect(header, &QHeaderView::sectionResized, this, &ResourceGridView::UpdateFooter);
    connect(header, &QHeaderView::sectionMoved, this, &ResourceGridView::UpdateFooter);
    // These connections come after the initial widths and sorting, so setting up the view does not
    // report a changed layout.
    connect(header, &QHeaderView::sectionMoved, this, &ResourceGridView::UserChangedLayout);
    connect(header, &QHeaderView::sectionResized, this, &ResourceGridView::UserChangedLayout);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ResourceGridView::UserChangedLayout);
}

// Returning true keeps an event from the table: context menu requests, left double clicks and
// plain Enter end here. Presses and releases are reported and then passed on, so selecting with
// the mouse still works.
bool ResourceGridView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_table->viewport() || watched == m_table) && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        QPoint at = menu->globalPos();
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            // From the Menu key: at the focused row, or at the top of the table.
            const QRect row = m_table->visualRect(m_table->currentIndex());
            at = m_table->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
        }
        Q_EMIT contextMenuRequested(at);
        return true;
    }
    if (watched == m_table->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Sent before the table handles the press, so a directly connected slot still finds
            // the old selection. A double click sends it too, ahead of doubleClicked. The flag
            // tells whether the pointer is on a row.
            Q_EMIT mousePressed(m_table->indexAt(mouse->position().toPoint()).isValid());
            if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
                Q_EMIT doubleClicked();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            Q_EMIT mouseReleased();
            break;
        default:
            break;
        }
    } else if (watched == m_table) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                Q_EMIT enterPressed();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResourceGridView::UpdateFooter() {
    m_footer->update();
}

void ResourceGridView::UserChangedLayout() {
    // Inside a begin and end pair the change comes from code, and whoever opened the pair decides
    // whether to report it.
    if (m_layoutUpdates == 0) {
        Q_EMIT layoutModified();
    }
}

int ResourceGridView::FocusedRow() const {
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    // The row is that of the source model, which stays the same however the view is sorted; -1
    // means no row has the focus.
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

// Gives source rows in the order the selection model lists them, so a caller that needs them
// sorted must do that itself.
std::vector<int> ResourceGridView::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(m_proxy->mapToSource(index).row());
    }
    return rows;
}

// Makes the row current, replaces the selection with it and scrolls to it. A row that maps to no
// valid index leaves everything as it was.
void ResourceGridView::FocusRow(int row) {
    const QModelIndex index = m_proxy->mapFromSource(m_source.index(row, 0));
    if (!index.isValid()) {
        return;
    }
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

// Adds to the present selection and does not move the current row. For exactly these rows, call
// ClearFocus first.
void ResourceGridView::SelectRows(const std::vector<int>& rows) {
    for (const int row : rows) {
        const QModelIndex index = m_proxy->mapFromSource(m_source.index(row, 0));
        if (index.isValid()) {
            m_table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

void ResourceGridView::ClearFocus() {
    m_table->selectionModel()->clearSelection();
    // NoUpdate resets the current index without a further selection change, as the line above has
    // already cleared the selection.
    m_table->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int ResourceGridView::ColumnIdAt(const QPoint& viewportPos) const {
    const QModelIndex index = m_table->indexAt(viewportPos);
    // The index carries the logical column, so the id is right even after columns were moved. 0
    // means the point is on no row.
    return index.isValid() ? ResourceColumns()[static_cast<std::size_t>(index.column())].id : 0;
}

void ResourceGridView::SetColumnMenu(QMenu* menu) {
    // Refilled before each showing, since columns may have been moved or hidden in the meantime.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { RebuildColumnMenu(*menu); });
    RebuildColumnMenu(*menu);
}

void ResourceGridView::RebuildColumnMenu(QMenu& menu) {
    // Deletes the actions of the last filling that belong to the menu, and their connections with
    // them.
    menu.clear();
    for (int position = 0; position < ColumnCount(); ++position) {
        const int logical = m_table->header()->logicalIndex(position);
        QAction* action = menu.addAction(LiteralCaption(Caption(logical)));
        action->setCheckable(true);
        // Set before toggled is connected, or filling the menu would itself report a changed
        // layout.
        action->setChecked(!m_table->header()->isSectionHidden(logical));
        // The begin and end pair silences the header's own signals during the change, so one click
        // reports the layout once.
        connect(action, &QAction::toggled, this, [this, logical](bool visible) {
            // Positions move when columns are moved: look the column up when it is clicked.
            BeginLayoutUpdate();
            SetColumnVisible(m_table->header()->visualIndex(logical), visible);
            EndLayoutUpdate();
            Q_EMIT layoutModified();
        });
    }
}

// --- Column layouts: positions are the header's visual indexes.

int ResourceGridView::ColumnCount() const {
    return m_table->header()->count();
}

std::string ResourceGridView::ColumnName(int position) const {
    const int logical = m_table->header()->logicalIndex(position);
    return logical < 0 ? std::string() : std::string(ResourceColumns()[static_cast<std::size_t>(logical)].name);
}

// The offset in the column table is the logical index, which the header turns into a position: the
// third column, moved to the front, is found at offset 2 and gives 0. An unknown name gives -1.
int ResourceGridView::PositionOfColumn(const std::string& name) const {
    const auto& columns = ResourceColumns();
    const auto found =
        std::find_if(columns.begin(), columns.end(), [&](const ResourceColumn& c) { return c.name == name; });
    return found == columns.end() ? -1 : m_table->header()->visualIndex(static_cast<int>(found - columns.begin()));
}

bool ResourceGridView::ColumnVisible(int position) const {
    return !m_table->header()->isSectionHidden(m_table->header()->logicalIndex(position));
}

int ResourceGridView::ColumnWidth(int position) const {
    const int logical = m_table->header()->logicalIndex(position);
    // The header reports size 0 for a hidden section, so its width comes from the stored ones, or
    // is the default if none was stored.
    if (m_table->header()->isSectionHidden(logical)) {
        const auto stored = m_hiddenWidths.find(logical);
        return stored != m_hiddenWidths.end() ? stored->second : DefaultWidth(*m_table, logical);
    }
    return m_table->header()->sectionSize(logical);
}

int ResourceGridView::ColumnGroupIndex(int) const {
    // The resources view is not grouped.
    return -1;
}

void ResourceGridView::MoveColumn(int from, int to) {
    if (from != to) {
        m_table->header()->moveSection(from, to);
    }
}

void ResourceGridView::SetColumnVisible(int position, bool visible) {
    QHeaderView* header = m_table->header();
    const int logical = header->logicalIndex(position);
    // Also stops when the column is already in the wanted state; hiding a hidden column again
    // would store its size of 0 as the width.
    if (logical < 0 || header->isSectionHidden(logical) == !visible) {
        return;
    }
    if (!visible) {
        // Read before hiding, while the header still knows the size.
        m_hiddenWidths[logical] = header->sectionSize(logical);
    }
    header->setSectionHidden(logical, !visible);
    if (visible) {
        const auto stored = m_hiddenWidths.find(logical);
        // The stored width may be newer than the one at hiding, because SetColumnWidth writes
        // there while the column is hidden.
        header->resizeSection(logical,
                              stored != m_hiddenWidths.end() ? stored->second : DefaultWidth(*m_table, logical));
    }
}

void ResourceGridView::SetColumnWidth(int position, int width) {
    const int logical = m_table->header()->logicalIndex(position);
    if (logical < 0 || width <= 0) {
        return;
    }
    if (m_table->header()->isSectionHidden(logical)) {
        // Kept for the moment the column is shown; ColumnWidth reports it until then.
        m_hiddenWidths[logical] = width;
    } else {
        m_table->header()->resizeSection(logical, width);
    }
}

// Does nothing, in line with ColumnGroupIndex, which gives -1 for each position.
void ResourceGridView::SetColumnGroupIndex(int, int) {}

// Holds at most one pair of position and direction, because the header has a single sort
// indicator. Empty means unsorted.
std::vector<std::pair<int, int>> ResourceGridView::SortOrders() const {
    const QHeaderView* header = m_table->header();
    const int logical = header->sortIndicatorSection();
    if (logical < 0 || logical >= header->count()) {
        return {};
    }
    const int direction = header->sortIndicatorOrder() == Qt::AscendingOrder ? kAscending : kDescending;
    return {{header->visualIndex(logical), direction}};
}

void ResourceGridView::ClearSorting() {
    m_table->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting by column -1 puts the proxy back into the source model's order.
    m_proxy->sort(-1);
}

// The first column wins until ClearSorting is called: after clearing, adding position 2 and then
// position 0 leaves the view sorted by position 2.
void ResourceGridView::AddSortColumn(int position, int direction) {
    // One column sorts the view; a later one would only refine it.
    if (!SortOrders().empty()) {
        return;
    }
    const int logical = m_table->header()->logicalIndex(position);
    if (logical >= 0) {
        m_table->sortByColumn(logical, direction == kDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

// Pairs may nest: only the outermost begin turns repainting off, and only its matching end turns
// it on again.
void ResourceGridView::BeginLayoutUpdate() {
    if (m_layoutUpdates++ == 0) {
        m_table->setUpdatesEnabled(false);
    }
}

void ResourceGridView::EndLayoutUpdate() {
    // The test for a positive count ignores an end without a begin, which would otherwise make the
    // counter negative and upset later pairs.
    if (m_layoutUpdates > 0 && --m_layoutUpdates == 0) {
        m_table->setUpdatesEnabled(true);
        UpdateFooter();
    }
}

} // namespace listora
