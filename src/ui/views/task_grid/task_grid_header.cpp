/*
 * Paints sort arrows, sort ranks and filter buttons over Qt's own header and turns mouse, keyboard
 * and drag input into signals; the view model is only read. A left press goes to the filter button
 * first, then to the resize handles; anywhere else on a section it is remembered, and moving far
 * enough starts a column drag. The drag carries the section's logical index, and a drop on this
 * header is reported together with the visual index to insert at. The keyboard has its own current
 * section, which is checked again before use because columns can be hidden at any time.
 */
#include "ui/views/task_grid/task_grid_header.h"

#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace listora {

namespace {
// Pixel sizes: the side of the square filter button, and the width of the zone at a section's edge
// that is left to resizing.
constexpr int kButton = 14;
constexpr int kHandle = 5;

} // namespace

const char* const TaskGridHeader::kColumnMimeType = "application/x-listora-column";

TaskGridHeader::TaskGridHeader(const TaskGridViewModel& model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_model(model) {
    setObjectName(QStringLiteral("TaskGridHeader"));
    setAccessibleName(QStringLiteral("Task columns"));
    setSectionsClickable(true);
    setSectionsMovable(false); // moved by dragging, which also reaches the group-by box
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false); // the view makes the columns fill its width
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(24);
    // Reached with Tab from the grid, so that every column command has a way from the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

// Walks the sections in visual order without the hidden ones and stops at the ends: with 4, 0, 2
// shown and 0 current, a step of 1 gives 2, and another stays at 2. A step of 0 checks the current
// section: it is kept while shown, else replaced by the first shown one. The result is -1 when no
// section is shown.
int TaskGridHeader::StepSection(int step) const {
    std::vector<int> shown;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (logical >= 0 && !isSectionHidden(logical)) {
            shown.push_back(logical);
        }
    }
    if (shown.empty()) {
        return -1;
    }
    const auto at = std::find(shown.begin(), shown.end(), m_current);
    if (at == shown.end()) {
        return shown.front();
    }
    const int index = std::clamp(static_cast<int>(at - shown.begin()) + step, 0, static_cast<int>(shown.size()) - 1);
    return shown[static_cast<std::size_t>(index)];
}

void TaskGridHeader::focusInEvent(QFocusEvent* event) {
    QHeaderView::focusInEvent(event);
    m_current = StepSection(0);
    viewport()->update();
    Q_EMIT currentSectionChanged(m_current);
}

void TaskGridHeader::keyPressEvent(QKeyEvent* event) {
    // The current section may have been hidden since the last key, so it is settled before any key
    // acts on it.
    m_current = StepSection(0);
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_current = StepSection(event->key() == Qt::Key_Left ? -1 : 1);
        viewport()->update();
        Q_EMIT currentSectionChanged(m_current);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0) {
            // Stored before the signal, so that a slot asking ClickModifiers() gets the keys of
            // this press and not those of the last mouse click.
            m_clickModifiers = event->modifiers();
            Q_EMIT sectionClicked(m_current);
        }
        return;
    default:
        break;
    }
    if (menuKey && m_current >= 0) {
        // A section scrolled partly out to the left has a negative position; the clamp keeps the
        // menu inside the header, so a section at -30 opens it at x = 2.
        const int x = std::max(0, sectionViewportPosition(m_current)) + 2;
        Q_EMIT customContextMenuRequested(QPoint(x, height() - 1));
        return;
    }
    QHeaderView::keyPressEvent(event);
}

// Hit testing and the drop-down's place both rest on this rectangle, so it has to match what
// paintSection draws. A section at 100 that is 80 wide, in a header 24 high, gives a 14 pixel
// square at (163, 5).
QRect TaskGridHeader::FilterButtonRect(int logical) const {
    const auto& columns = TaskColumns();
    if (logical < 0 || logical >= static_cast<int>(columns.size()) ||
        columns[static_cast<std::size_t>(logical)].filterField.empty() || isSectionHidden(logical)) {
        return {};
    }
    const int right = sectionViewportPosition(logical) + sectionSize(logical);
    return QRect(right - kButton - 3, (height() - kButton) / 2, kButton, kButton);
}

// CaptionWidth() uses this too, so a width fitted to the caption includes these 26 pixels, also
// for columns without a filter button.
QSize TaskGridHeader::sectionSizeFromContents(int logical) const {
    QSize size = QHeaderView::sectionSizeFromContents(logical);
    size.rwidth() += kButton + 12; // room for the sort arrow and the drop-down
    return size;
}

void TaskGridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
    // Keeps painter state that the base class may leave changed out of the drawing below.
    painter->save();
    QHeaderView::paintSection(painter, rect, logical);
    painter->restore();
    if (hasFocus() && logical == m_current) {
        painter->save();
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
    const auto& columns = TaskColumns();
    if (logical < 0 || logical >= static_cast<int>(columns.size())) {
        return;
    }
    const TaskColumnDesign& design = columns[static_cast<std::size_t>(logical)];
    // QRect::right() is the last pixel inside, one less than x plus width, hence the + 1 below:
    // for a section at 100 that is 80 wide, right goes from 176 to 162 and the button is drawn at
    // 163, just where FilterButtonRect() puts it.
    int right = rect.right() - 3;
    if (!design.filterField.empty()) {
        const QPixmap& button = TaskGridPictures::FilterDropDown();
        right -= kButton;
        painter->drawPixmap(right + 1, rect.top() + (rect.height() - button.height()) / 2, button);
        right -= 2;
    }
    const int position = m_model.PositionOf(design.id);
    const SortOrder order = m_model.ColumnSort(position);
    if (order == SortOrder::None) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    // The arrow takes the space left of the button, or the section's right end when there is none.
    // In the same example right is now 160 and cx 155, so the arrow spans 151 to 159 and the rank
    // box 139 to 149.
    const double cx = right - 5;
    const double cy = rect.center().y() + 0.5;
    QPolygonF arrow;
    if (order == SortOrder::Ascending) {
        arrow << QPointF(cx - 4, cy + 2) << QPointF(cx + 4, cy + 2) << QPointF(cx, cy - 3);
    } else {
        arrow << QPointF(cx - 4, cy - 2) << QPointF(cx + 4, cy - 2) << QPointF(cx, cy + 3);
    }
    painter->drawPolygon(arrow);
    // With several sorted columns each shows its rank in the sort.
    const auto orders = m_model.SortOrders();
    // A single sorted column needs no number. With two, the first entry of the sort orders shows 1
    // and the second shows 2.
    if (orders.size() > 1) {
        for (std::size_t i = 0; i < orders.size(); ++i) {
            if (orders[i].first == position) {
                QFont small = font();
                small.setPointSizeF(small.pointSizeF() * 0.75);
                painter->setFont(small);
                painter->setPen(palette().color(QPalette::ButtonText));
                painter->drawText(QRectF(cx - 16, rect.top(), 10, rect.height()), Qt::AlignCenter,
                                  QString::number(i + 1));
            }
        }
    }
    painter->restore();
}

// The first pixels of a section count as the handle of the section before it, so the visually
// first section has none on its left. For a section at 100 that is 80 wide, the handles are x =
// 100 to 104 and 176 to 179.
bool TaskGridHeader::OnHandle(const QPoint& pos) const {
    const int logical = logicalIndexAt(pos);
    if (logical < 0) {
        return false;
    }
    const int left = sectionViewportPosition(logical);
    const int right = left + sectionSize(logical);
    return (pos.x() - left < kHandle && visualIndex(logical) > 0) || right - pos.x() < kHandle;
}

void TaskGridHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int logical = logicalIndexAt(pos);
    // Returns without calling the base class, which would otherwise take the press as the start of
    // a click on the section.
    if (event->button() == Qt::LeftButton && logical >= 0 && FilterButtonRect(logical).contains(pos)) {
        Q_EMIT filterDropDownRequested(logical, mapToGlobal(FilterButtonRect(logical).bottomLeft()));
        event->accept();
        return;
    }
    // Stays -1 on a handle, so that pulling there resizes the section through the base class and
    // does not start a column drag.
    m_pressed = event->button() == Qt::LeftButton && !OnHandle(pos) ? logical : -1;
    m_pressPos = pos;
    QHeaderView::mousePressEvent(event);
}

void TaskGridHeader::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const int logical = m_pressed;
        // Cleared before exec(), which runs its own event loop until the drop: a later move must
        // not start a second drag.
        m_pressed = -1;
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kColumnMimeType), QByteArray::number(logical));
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), height());
        drag->setPixmap(grab(section));
        // The picture hangs from the mouse at the point where the section was gripped, not where
        // the drag distance was reached.
        drag->setHotSpot(m_pressPos - section.topLeft());
        drag->exec(Qt::MoveAction);
        // The release went to the drag: the header forgets its press.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // Calls the base class directly, past the override below, so m_clickModifiers keeps the
        // keys of the last real release.
        QHeaderView::mouseReleaseEvent(&release);
        viewport()->update();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void TaskGridHeader::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = -1;
    // Must come before the base call, which emits sectionClicked; slots read the modifiers through
    // ClickModifiers().
    m_clickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

// The left half of a section means before it, the right half after it: for visual index 2 at 100,
// 80 wide, x = 139 gives 2 and x = 140 gives 3. The dragged column is still counted in its old
// place, so a receiver that takes it out first has to allow for that.
int TaskGridHeader::DropIndex(const QPoint& pos) const {
    const int logical = logicalIndexAt(pos);
    if (logical < 0) {
        return count();
    }
    const int visual = visualIndex(logical);
    const int middle = sectionViewportPosition(logical) + sectionSize(logical) / 2;
    return pos.x() < middle ? visual : visual + 1;
}

void TaskGridHeader::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kColumnMimeType))) {
        event->acceptProposedAction();
    }
}

void TaskGridHeader::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kColumnMimeType))) {
        event->acceptProposedAction();
    }
}

void TaskGridHeader::dropEvent(QDropEvent* event) {
    bool ok = false;
    const int logical = event->mimeData()->data(QString::fromLatin1(kColumnMimeType)).toInt(&ok);
    // The format alone does not prove the content, and receivers use the index as a section, so
    // anything but a number in range ends here unaccepted.
    if (!ok || logical < 0 || logical >= count()) {
        return;
    }
    event->acceptProposedAction();
    Q_EMIT columnDropped(logical, DropIndex(event->position().toPoint()));
}

} // namespace listora
