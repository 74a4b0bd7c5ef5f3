/*
 * Turns keys, clicks and drops on the category tree into calls on the CategoryTreeInput given to
 * SetInput, and paints a total beneath the tree. Until an input is set, keys and clicks get plain
 * QTreeView handling and drags are refused. A click or drop makes its row current before the
 * controller is called, so the controller can read the category from the tree. The footer keeps
 * references to the tree and the model, so both must stay alive as long as it can be painted.
 */
#include "ui/views/category_tree_view.h"

#include "ui/models/category_tree_model.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace listora {

CategoryTreeView::CategoryTreeView(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("CategoryTree"));
    setAccessibleName(QStringLiteral("Categories"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // A double click activates a category, so it must not fold the branch as well, even when the
    // base class handles it.
    setExpandsOnDoubleClick(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The current row follows the mouse during a drag and marks the target instead.
    setDropIndicatorShown(false);
    // The popup menu is made of the actions added to this widget, so commands have to be added to
    // the tree itself.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
}

void CategoryTreeView::ArrangeColumns() {
    // Resize modes can be set only for sections that exist, so this has an effect only once a
    // model with columns is set.
    if (model() == nullptr || header()->count() == 0) {
        return;
    }
    // The counts take what their caption and figures need; the names take the rest.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header()->count(); ++column) {
        header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QSize CategoryTreeView::sizeHint() const {
    // Room for a name of twenty-odd characters beside both counts.
    return {fontMetrics().averageCharWidth() * 44, QTreeView::sizeHint().height()};
}

void CategoryTreeView::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key, Key_Enter the keypad's.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_input != nullptr && currentIndex().isValid()) {
        m_input->TreeActivated();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CategoryTreeView::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so its own selection handling is finished before the controller
    // is called.
    QTreeView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier) != 0 && index.isValid() &&
        m_input != nullptr) {
        setCurrentIndex(index);
        m_input->TreeActivated();
    }
}

void CategoryTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && m_input != nullptr) {
        setCurrentIndex(index);
        m_input->TreeActivated();
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

// The source is null when the drag comes from another application, so the controller has to expect
// that.
bool CategoryTreeView::Accepts(const QDropEvent& event) const {
    return m_input != nullptr && event.mimeData() != nullptr &&
           m_input->TreeAcceptsDrop(*event.mimeData(), event.source());
}

void CategoryTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (!Accepts(*event)) {
        event->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    event->acceptProposedAction();
}

void CategoryTreeView::dragMoveEvent(QDragMoveEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Accepts(*event)) {
        event->ignore();
        return;
    }
    // Compared in column 0, so moving from the name to a count in the same row does not set the
    // current index again.
    if (index.siblingAtColumn(0) != currentIndex().siblingAtColumn(0)) {
        setCurrentIndex(index.siblingAtColumn(0));
    }
    event->acceptProposedAction();
}

void CategoryTreeView::dropEvent(QDropEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Accepts(*event)) {
        event->ignore();
        return;
    }
    setCurrentIndex(index.siblingAtColumn(0));
    // The controller may have the model move rows during this call, which can make index stale, so
    // nothing reads it afterwards.
    m_input->TreeDropped(*event->mimeData(), event->source(), index.siblingAtColumn(0));
    // Copy, whatever was proposed: the source view must not remove the rows it dragged.
    event->setDropAction(Qt::CopyAction);
    // Plain accept keeps the Copy set above; acceptProposedAction would put the proposed action
    // back.
    event->accept();
}

CategoryTreeFooter::CategoryTreeFooter(CategoryTreeView& tree, CategoryTreeModel& model, QWidget* parent)
    : QWidget(parent), m_tree(tree), m_model(model) {
    setObjectName(QStringLiteral("CategoryTreeFooter"));
    setAccessibleName(QStringLiteral("UnDone total"));
    connect(&m_model, &CategoryTreeModel::countsChanged, this, &CategoryTreeFooter::Refresh);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CategoryTreeFooter::Refresh);
    // Header and scroll changes move the figure but leave its value alone, so a repaint is enough.
    connect(m_tree.header(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(m_tree.header(), &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(m_tree.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    // The signals report only later changes, so the first total is read here.
    Refresh();
}

QString CategoryTreeFooter::Text() const {
    return QString::number(m_model.UnDoneSum());
}

void CategoryTreeFooter::Refresh() {
    setAccessibleDescription(Text());
    setToolTip(QStringLiteral("Tasks not done: %1").arg(Text()));
    update();
}

QSize CategoryTreeFooter::sizeHint() const {
    return {m_tree.sizeHint().width(), fontMetrics().height() + 6};
}

void CategoryTreeFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    // Without an "UnDone" column there is no section to align with, so only the background and the
    // line are drawn.
    if (m_model.columnCount() <= CategoryTreeModel::ColumnUnDone) {
        return;
    }
    // Under the "UnDone" column, as the tree's viewport places it.
    const QHeaderView* header = m_tree.header();
    const QPoint column(header->sectionViewportPosition(CategoryTreeModel::ColumnUnDone), 0);
    // Going through global coordinates allows for any offset between the two widgets: if the
    // viewport starts 1 pixel right of the footer's edge, a column at viewport x 200 is drawn from
    // 201.
    const int left = mapFromGlobal(m_tree.viewport()->mapToGlobal(column)).x();
    const int width = header->sectionSize(CategoryTreeModel::ColumnUnDone);
    // Keeps the figure off the column's right edge: a style margin of 2 gives 4, so in a column 80
    // wide the text ends at 76.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().windowText().color());
    painter.drawText(QRect(left, 0, width - margin, height()), Qt::AlignRight | Qt::AlignVCenter, Text());
}

} // namespace listora
