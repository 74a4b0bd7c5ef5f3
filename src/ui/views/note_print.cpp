/*
 * Sends a note's document to a paged device through one shared paint step, whether the target is a
 * printer, a preview or a PDF file. The printer paths first set the document name and then hand
 * the painting over as a callback, while the PDF path opens its own writer and judges the result
 * by the file on disk.
 */
#include "ui/views/note_print.h"

#include "ui/views/print_dialogs.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

namespace listora {

namespace {

const QString& Caption() {
    static const QString caption = QStringLiteral("Note");
    return caption;
}

void Paint(const QTextDocument& note, QPagedPaintDevice& device) {
    note.print(&device);
}

void PrepareDocumentName(QPrinter& printer) {
    printer.setDocName(Caption());
}

} // namespace

bool PrintNote(const QTextDocument& note, QPrinter& printer, QWidget* parent) {
    PrepareDocumentName(printer);
    return RunPrintDialog(printer, QStringLiteral("Print Note"), parent, [&note](QPrinter& pages) {
        Paint(note, pages);
        // QTextDocument::print returns nothing, so there is no failure to pass on from here.
        return true;
    });
}

void PreviewNote(const QTextDocument& note, QPrinter& printer, QWidget* parent) {
    PrepareDocumentName(printer);
    RunPrintPreview(printer, QStringLiteral("Preview Note"), parent, [&note](QPrinter& pages) { Paint(note, pages); });
}

bool PrintNoteToPdf(const QTextDocument& note, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(Caption());
        Paint(note, writer);
    }
    // The writer's scope has ended, so the file is finished before its size is read.
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

} // namespace listora
