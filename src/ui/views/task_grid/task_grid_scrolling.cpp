/*
 * Turns row and column numbers into viewport rectangles, finds the row at a point, and fits the
 * scroll bars to the content. TaskGridRows measures from the top of the first row; subtracting the
 * vertical scroll bar's value gives viewport coordinates, adding it leads back. Horizontal places
 * come from the header, whose offset follows the horizontal bar. UpdateScrollBars has to run after
 * the columns or the viewport change size; Reset runs it for the rows.
 */
#include "ui/views/task_grid/task_grid_scrolling.h"

#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_header.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace listora {

TaskGridScrolling::TaskGridScrolling(QAbstractScrollArea& area, TaskGridHeader& header)
    : m_area(area), m_header(header) {}

void TaskGridScrolling::Reset(const TaskGridViewModel& model, const TaskGridRows::Options& options) {
    m_rows.Reset(model, options);
    UpdateScrollBars();
}

void TaskGridScrolling::Reset(const TaskGridViewModel& model) {
    Reset(model, m_rows.GetOptions());
}

void TaskGridScrolling::UpdateScrollBars() {
    const QWidget* viewport = m_area.viewport();
    QScrollBar* vertical = m_area.verticalScrollBar();
    const int height = viewport->height();
    vertical->setRange(0, std::max(0, m_rows.TotalHeight() - height));
    vertical->setPageStep(height);
    vertical->setSingleStep(m_rows.CellHeight());
    QScrollBar* horizontal = m_area.horizontalScrollBar();
    const int width = m_header.length();
    horizontal->setRange(0, std::max(0, width - viewport->width()));
    horizontal->setPageStep(viewport->width());
    horizontal->setSingleStep(20);
    // Read after setRange, which pulls the value into the new range; the header would otherwise
    // keep an offset past the columns.
    m_header.setOffset(horizontal->value());
}

int TaskGridScrolling::RowWidth() const {
    // With columns 1000 wide, a viewport of 800 and a scroll of 100, a row is 900 wide; scrolled
    // by 200 it is 800.
    return std::max(m_area.viewport()->width(), m_header.length() - m_area.horizontalScrollBar()->value());
}

QRect TaskGridScrolling::RowRect(int row) const {
    if (row < 0 || row >= m_rows.RowCount()) {
        return {};
    }
    return QRect(0, m_rows.RowTop(row) - m_area.verticalScrollBar()->value(), RowWidth(), m_rows.RowHeight(row));
}

QRect TaskGridScrolling::CellRect(int row, ColumnId id) const {
    const QRect rowRect = RowRect(row);
    const int logical = TaskColumnIndex(id);
    if (rowRect.isEmpty() || logical < 0 || m_header.isSectionHidden(logical)) {
        return {};
    }
    return QRect(m_header.sectionViewportPosition(logical), rowRect.top(), m_header.sectionSize(logical),
                 m_rows.CellHeight());
}

int TaskGridScrolling::RowAt(const QPoint& viewportPos) const {
    return m_rows.RowAt(viewportPos.y() + m_area.verticalScrollBar()->value());
}

int TaskGridScrolling::PageRows() const {
    // A viewport of 400 with rows of 20 gives 19, so one row stays in sight across a page. The
    // inner max prevents a division by zero, the outer one keeps the key moving.
    return std::max(1, m_area.viewport()->height() / std::max(1, m_rows.CellHeight()) - 1);
}

void TaskGridScrolling::ScrollToRow(int row) {
    if (row < 0 || row >= m_rows.RowCount()) {
        return;
    }
    const int top = m_rows.RowTop(row);
    const int bottom = top + m_rows.RowHeight(row);
    QScrollBar* bar = m_area.verticalScrollBar();
    const int height = m_area.viewport()->height();
    if (top < bar->value()) {
        bar->setValue(top);
    } else if (bottom > bar->value() + height) {
        // A row from 500 to 530 in a viewport of 400 scrolls to 130, its bottom at the lower edge.
        // A row taller than the viewport shows its top instead.
        bar->setValue(std::min(top, bottom - height));
    }
}

} // namespace listora
