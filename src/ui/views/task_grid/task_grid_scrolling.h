#pragma once

#include "ui/models/task_columns.h"
#include "ui/views/task_grid/task_grid_rows.h"

#include <QPoint>
#include <QRect>

class QAbstractScrollArea;

namespace listora {

class TaskGridHeader;
class TaskGridViewModel;

// The task grid's rows area: where each row lies, where its rows and cells are in the viewport after
// scrolling, the scroll bars' ranges, and scrolling a row into sight.
class TaskGridScrolling {
public:
    TaskGridScrolling(QAbstractScrollArea& area, TaskGridHeader& header);

    const TaskGridRows& Rows() const { return m_rows; }
    // Reads the rows' heights again, with new options or with those they had.
    void Reset(const TaskGridViewModel& model, const TaskGridRows::Options& options);
    void Reset(const TaskGridViewModel& model);
    // The scroll bars' ranges and steps after the rows, the columns and the viewport's size.
    void UpdateScrollBars();

    // In viewport coordinates.
    QRect RowRect(int row) const;
    QRect CellRect(int row, ColumnId id) const;
    int RowAt(const QPoint& viewportPos) const;
    // How wide a row is drawn: the columns', or the viewport's when the columns are narrower.
    int RowWidth() const;
    // The rows a page key moves.
    int PageRows() const;
    void ScrollToRow(int row);

private:
    QAbstractScrollArea& m_area;
    TaskGridHeader& m_header;
    TaskGridRows m_rows;
};

} // namespace listora
