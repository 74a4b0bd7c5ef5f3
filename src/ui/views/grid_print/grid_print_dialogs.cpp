#include "ui/views/grid_print/grid_print_dialogs.h"

#include "ui/platform/busy_cursor.h"
#include "ui/views/grid_print/grid_printer.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace listora {

bool PrintGrid(const std::function<GridSnapshot()>& snapshot, QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted) {
        return true;
    }
    BusyCursor busy;
    const GridSnapshot grid = snapshot();
    return GridPrinter(grid).Paint(printer) > 0 && printer.printerState() != QPrinter::Error;
}

void PreviewGrid(const GridSnapshot& grid, QPrinter& printer, QWidget* parent) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // Asked again whenever the page setup changes in the window.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&grid](QPrinter* pages) {
        BusyCursor busy;
        GridPrinter(grid).Paint(*pages);
    });
    dialog.exec();
}

} // namespace listora
