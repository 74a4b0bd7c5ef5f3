/*
 * Draws one line of summary texts under the grid's columns and turns a right-click into a request
 * for the menu of the column below the mouse. No geometry is kept here: painting and hit testing
 * both ask the Places function afresh, so they work from the same column places. The texts are
 * read from the view model at each paint, so a changed summary shows only after a repaint.
 */
#include "ui/views/task_grid/task_grid_footer.h"

#include "ui/models/task_grid_view_model.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace listora {

TaskGridFooter::TaskGridFooter(const TaskGridViewModel& model, Places places, QWidget* parent)
    : QWidget(parent), m_model(model), m_places(std::move(places)) {
    setObjectName(QStringLiteral("TaskGridFooter"));
    setAccessibleName(QStringLiteral("Task summaries"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QSize TaskGridFooter::sizeHint() const {
    return QSize(200, fontMetrics().height() + 8);
}

// The right edge is exclusive, so touching columns never both match: with places 0 to 50 and 50 to
// 80, x = 50 gives the second and x = 80 gives -1.
int TaskGridFooter::PositionAt(int x) const {
    for (const TaskGridColumnPlace& place : m_places()) {
        if (x >= place.x && x < place.x + place.width) {
            return place.position;
        }
    }
    return -1;
}

void TaskGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::ButtonText));
    QStringList texts;
    for (const TaskGridColumnPlace& place : m_places()) {
        const QString text = m_model.FooterText(place.position);
        if (text.isEmpty()) {
            continue;
        }
        texts << text;
        // Leaves 4 pixels on each side and the top row for the separator line: a place at 100 that
        // is 60 wide gets a cell at 104, 52 wide, and the text is elided to that width.
        const QRect cell(place.x + 4, 1, place.width - 8, height() - 2);
        const Qt::Alignment align =
            place.design->shape == ColumnShape::Duration || place.design->shape == ColumnShape::Number ? Qt::AlignRight
                                                                                                       : Qt::AlignLeft;
        painter.drawText(cell, align | Qt::AlignVCenter, fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
    }
    // Screen readers read the summaries as the footer's description.
    const QString description = texts.join(QStringLiteral(", "));
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
    }
}

void TaskGridFooter::contextMenuEvent(QContextMenuEvent* event) {
    const int position = PositionAt(event->pos().x());
    if (position >= 0) {
        Q_EMIT menuRequested(position, event->globalPos());
    }
}

} // namespace listora
