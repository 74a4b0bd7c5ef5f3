#pragma once

class QPrinter;
class QString;
class QTextDocument;
class QWidget;

namespace listora {

// A note's printout: the editor's document, as it is at that moment, paginated, under the document
// caption "Note".

// Shows the print dialog and prints. False only when the printer refused the pages.
bool PrintNote(const QTextDocument& note, QPrinter& printer, QWidget* parent);
void PreviewNote(const QTextDocument& note, QPrinter& printer, QWidget* parent);
// For tests and scripts: the printout as a PDF file (A4). False when the file could not be written.
bool PrintNoteToPdf(const QTextDocument& note, const QString& path);

} // namespace listora
