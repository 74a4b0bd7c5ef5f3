#pragma once

#include "exchange/grid_snapshot.h"

#include <QString>

class QPagedPaintDevice;

namespace listora {

// Lays a grid out on pages and paints them: on every page a header with the grid's title (the product
// name), the column captions and as many rows as fit, and "Page n of m" at the foot; the grid's footer
// texts follow the last row. Columns keep their proportions from the screen and together take the
// page's width; a text too long for its cell ends in an ellipsis. Group rows span the page, indented by
// their level.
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
bool PrintToPdf(const GridSnapshot& grid, const QString& path);

} // namespace listora
