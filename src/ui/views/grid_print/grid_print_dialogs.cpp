/*
 * Both functions pass a callback that builds a GridPrinter on the QPrinter it receives; printing
 * takes its snapshot inside that callback, while the preview paints the one grid it was given.
 */
#include "ui/views/grid_print/grid_print_dialogs.h"

#include "ui/views/grid_print/grid_printer.h"
#include "ui/views/print_dialogs.h"

#include <QPrinter>

namespace listora {

bool PrintGrid(const std::function<GridSnapshot()>& snapshot, QPrinter& printer, QWidget* parent) {
    return RunPrintDialog(printer, QStringLiteral("Print"), parent,
                          [&snapshot](QPrinter& pages) { return GridPrinter(snapshot()).Paint(pages) > 0; });
}

void PreviewGrid(const GridSnapshot& grid, QPrinter& printer, QWidget* parent) {
    RunPrintPreview(printer, QStringLiteral("Print Preview"), parent,
                    [&grid](QPrinter& pages) { GridPrinter(grid).Paint(pages); });
}

} // namespace listora
