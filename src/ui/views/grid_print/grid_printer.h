#pragma once

#include "exchange/grid_snapshot.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace listora {

// Lays a grid out on pages and paints them: on every page a header with the grid's title (the product
// name), the column captions and as many rows as fit, and "Page n of m" at the foot; the grid's footer
// texts follow the last row. Columns are as wide as their texts need and together take the page's
// width; on a page too narrow for them the widest text columns give way and their texts wrap onto more
// lines (the last line ends in an ellipsis when even those are not enough), while dates, numbers and
// check boxes stay whole. A done task's box prints ticked, and a task's note preview, when the grid
// shows them, prints under its cells. Group rows span the page, indented by their level.
class GridPrinter {
public:
    explicit GridPrinter(const GridSnapshot& grid) : m_grid(grid) {}

    // Paints every page onto the device (a printer, a PDF writer or a preview's printer); returns the
    // number of pages, 0 when the device cannot be painted on.
    int Paint(QPagedPaintDevice& device) const;

private:
    const GridSnapshot& m_grid;
};

// Prints the grid into a PDF file of A4 pages; false when the file cannot be written.
bool PrintToPdf(const GridSnapshot& grid, const QString& path,
                QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace listora
