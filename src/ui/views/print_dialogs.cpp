/*
 * Runs the modal print and preview dialogs for callers that supply only a paint callback.
 */
#include "ui/views/print_dialogs.h"

#include "ui/platform/busy_cursor.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace listora {

bool RunPrintDialog(QPrinter& printer, const QString& title, QWidget* parent,
                    const std::function<bool(QPrinter&)>& paint) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) {
        return true;
    }
    // Created after the dialog has closed, so the cursor covers only the painting.
    BusyCursor busy;
    // The state is read after painting, and not at all when paint itself returns false.
    return paint(printer) && printer.printerState() != QPrinter::Error;
}

void RunPrintPreview(QPrinter& printer, const QString& title, QWidget* parent,
                     const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Asked again whenever the page setup changes in the window.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* pages) {
        BusyCursor busy;
        paint(*pages);
    });
    // exec blocks until the window closes, so the captured reference to paint stays valid for each
    // request.
    dialog.exec();
}

} // namespace listora
