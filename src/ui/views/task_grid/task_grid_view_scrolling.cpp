// The task grid's rows area: where the rows and cells are, the parts' geometry, and scrolling to keep the
// focused row in sight.

#include "ui/views/task_grid/task_grid_view.h"

#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_input.h"

#include <QAccessible>
#include <QScrollBar>

#include <algorithm>

namespace listora {

// --- Rows and geometry

void TaskGridView::RowsReset() {
    // The rows are rebuilt from the model but keep their present options. The scroll bars come
    // after them, since the vertical range is computed from the new total height.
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
    // The margins reserve room above and below the viewport, and a hidden part counts as height 0.
    // They must be set before the geometry is read, because the parts are placed around the
    // viewport that remains: group box, header, rows and footer from top to bottom.
    setViewportMargins(0, groupHeight + headerHeight, 0, footerHeight);
    const QRect area = viewport()->geometry();
    m_groupBox->setGeometry(area.left(), area.top() - headerHeight - groupHeight, area.width(), groupHeight);
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    // QRect::bottom() is the last pixel row inside the area, so the footer starts one below it.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    UpdateScrollBars();
}

void TaskGridView::UpdateScrollBars() {
    const int height = viewport()->height();
    // Rows 1000 high in a viewport of 300 give a maximum of 700, which puts the last row at the
    // lower edge. Rows that fit give 0, so there is nothing to scroll.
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
    // The whole viewport is repainted at the new position instead of moving its pixels, so the
    // distance is not needed.
    viewport()->update();
    (void)dy;
}

QRect TaskGridView::RowRect(int row) const {
    if (row < 0 || row >= m_rows.RowCount()) {
        return {};
    }
    // A row fills at least the viewport; wider columns extend it to their right end.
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
    // A height of 300 with cells of 22 gives 13, less one is 12. The inner max prevents a division
    // by zero, and the outer one keeps the result at one row or more.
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
        // A row from 500 to 522 in a viewport of 300 scrolls to 222, just enough to show its
        // bottom. A row from 500 to 900 would need 600, which hides its start, so the smaller
        // value 500 wins.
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
    // Accessibility clients are told only about a changed name, and only while the grid has the
    // focus.
    if (viewport()->accessibleDescription() != name) {
        viewport()->setAccessibleDescription(name);
        if (hasFocus()) {
            QAccessibleEvent event(viewport(), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace listora
