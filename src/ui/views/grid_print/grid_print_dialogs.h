#pragma once

#include "exchange/grid_snapshot.h"

#include <functional>

class QPrinter;
class QWidget;

namespace listora {

// Shows the system's print dialog for the printer and, when the user prints, takes the grid and prints
// it; the printer keeps what the user chose for the next time. False only when the printer refused the
// pages.
bool PrintGrid(const std::function<GridSnapshot()>& snapshot, QPrinter& printer, QWidget* parent);

// Shows the grid's pages in a print preview window, from which the user may also print them.
void PreviewGrid(const GridSnapshot& grid, QPrinter& printer, QWidget* parent);

} // namespace listora
