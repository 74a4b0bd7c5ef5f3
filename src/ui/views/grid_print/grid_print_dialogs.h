#pragma once

#include "exchange/grid_snapshot.h"

class QPrinter;
class QWidget;

namespace listora {

// Shows the system's print dialog for the printer and, when the user prints, prints the grid; the printer
// keeps what the user chose for the next time. False only when the printer refused the pages.
bool PrintGrid(const GridSnapshot& grid, QPrinter& printer, QWidget* parent);

// Shows the grid's pages in a print preview window, from which the user may also print them.
void PreviewGrid(const GridSnapshot& grid, QPrinter& printer, QWidget* parent);

} // namespace listora
