#pragma once

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace listora {

// Shows the system's print dialog under the title and, when the user prints, paints the pages; the
// printer keeps what the user chose for the next time. paint says whether the pages were made. False
// only when the printer refused them; a cancelled dialog is no failure.
bool RunPrintDialog(QPrinter& printer, const QString& title, QWidget* parent,
                    const std::function<bool(QPrinter&)>& paint);

// Shows the pages in a print preview window under the title, from which the user may also print them.
void RunPrintPreview(QPrinter& printer, const QString& title, QWidget* parent,
                     const std::function<void(QPrinter&)>& paint);

} // namespace listora
