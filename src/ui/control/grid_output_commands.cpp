/*
 * Runs printing, preview and export for one view, using a snapshot provider and a test for an open
 * database. Each action checks IsAvailable first and does nothing when it fails. Print and Preview
 * share one printer, made at first use, so page settings carry over from one to the other and are
 * saved on destruction.
 */
#include "ui/control/grid_output_commands.h"

#include "core/ports/prompter.h"
#include "ui/control/database_file_system.h"
#include "ui/views/grid_print/grid_print_dialogs.h"
#include "ui/views/grid_print/page_setup_file.h"

#include <QPrinter>

namespace listora {

namespace {

constexpr const char* kPrintFailedMessage = "The view could not be printed.";

} // namespace

GridOutputCommands::GridOutputCommands(FileDialogs& fileDialogs, Prompter& prompter, std::function<bool()> databaseOpen)
    : m_fileDialogs(fileDialogs), m_prompter(prompter), m_databaseOpen(std::move(databaseOpen)),
      m_openFile(OpenWithDesktop), m_runInBackground([this](const QString& label, const std::function<void()>& work) {
          RunWithProgress(m_parent, label, work);
      }),
      m_exportFolder(database_files::DefaultDocumentsFolder()) {}

GridOutputCommands::~GridOutputCommands() {
    // Only a printer that was used has a setup worth keeping.
    if (m_printer) {
        SavePageSetup(*m_printer, m_pageSetupFile, m_pageSetupSection);
    }
}

bool GridOutputCommands::IsAvailable() const {
    // Both functions must be set before they are called: calling an empty std::function throws.
    return m_snapshot && m_databaseOpen && m_databaseOpen();
}

void GridOutputCommands::Export(GridExportFormat format) {
    if (IsAvailable()) {
        ExportGrid(format, m_snapshot, m_fileDialogs, m_prompter, m_openFile, m_exportFolder, m_runInBackground,
                   m_exportName);
    }
}

void GridOutputCommands::Print() {
    if (!IsAvailable()) {
        return;
    }
    if (!PrintGrid(m_snapshot, Printer(), m_parent)) {
        m_prompter.ShowError(kPrintFailedMessage);
    }
}

void GridOutputCommands::Preview() {
    if (IsAvailable()) {
        PreviewGrid(m_snapshot(), Printer(), m_parent);
    }
}

// Restores the saved page setup just once, when the printer is made. Later calls return the same
// printer with the settings it has by then, and an object that never prints creates none.
QPrinter& GridOutputCommands::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        RestorePageSetup(*m_printer, m_pageSetupFile, m_pageSetupSection);
    }
    return *m_printer;
}

} // namespace listora
