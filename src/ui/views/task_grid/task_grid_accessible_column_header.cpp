/*
 * Presents one shown column's header, taking its caption, extent and position from the view's
 * column places at each question. The validity check comes first throughout, since the lookup of
 * the place indexes the list unchecked. Actions are passed on to the view.
 */
#include "ui/views/task_grid/task_grid_accessible_column_header.h"

#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_header.h"

namespace listora {

bool AccessibleColumnHeader::isValid() const {
    return m_view != nullptr && m_column >= 0 && m_column < static_cast<int>(Places().size());
}

QAccessibleInterface* AccessibleColumnHeader::parent() const {
    return AccessibleTableOf(m_view);
}

QString AccessibleColumnHeader::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    const TaskColumnDesign& design = *Place().design;
    return QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()));
}

QRect AccessibleColumnHeader::rect() const {
    if (!isValid()) {
        return {};
    }
    const TaskGridColumnPlace place = Place();
    const QWidget* area = m_view->Header()->viewport();
    // The place's x is relative to the header's viewport, so that widget does the mapping, not the
    // rows area.
    return QRect(area->mapToGlobal(QPoint(place.x, 0)), QSize(place.width, area->height()));
}

QAccessible::State AccessibleColumnHeader::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const TaskGridColumnPlace place = Place();
    // A section ending exactly at the left edge is out of sight: x = -80 with width 80 gives 0.
    s.offscreen = place.x + place.width <= 0 || place.x >= m_view->Header()->viewport()->width();
    return s;
}

QStringList AccessibleColumnHeader::actionNames() const {
    return isValid() ? QStringList{pressAction(), showMenuAction()} : QStringList{};
}

void AccessibleColumnHeader::doAction(const QString& name) {
    if (!isValid()) {
        return;
    }
    // Sorting and the menu want the column's position in the model, which differs from m_column
    // when hidden columns come before it.
    const int position = Place().position;
    if (name == pressAction()) {
        m_view->SortByHeader(position, false);
    } else if (name == showMenuAction()) {
        Q_EMIT m_view->headerMenuRequested(position, m_view->HeaderMenuPoint(position));
    }
}

} // namespace listora
