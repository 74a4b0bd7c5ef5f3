/*
 * Runs the CSV export, CSV import and TQXML export from file choice to closing message. A command
 * stops quietly when no database is open or the file dialog is cancelled; otherwise it hands the
 * kernel and the chosen path to the exchange code, and turns a standard exception from there into
 * an error box with its reason. An import is also framed by two optional callbacks, one before it
 * starts and one that saves afterwards. The binding at the end decides by application kind which
 * commands are offered at all.
 */
#include "ui/control/data_exchange_commands.h"

#include "core/ports/prompter.h"
#include "exchange/csv_commands.h"
#include "kernel/facade.h"
#include "storage/xml_export.h"
#include "ui/actions/command_set.h"
#include "ui/control/database_file_system.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/file_dialogs.h"

#include <QAction>
#include <QProgressDialog>

#include <exception>
#include <memory>
#include <optional>

namespace listora {

namespace {

constexpr const char* kCsvFilter = "CSV files(*.csv)|*.csv";
constexpr const char* kXmlFilter = "TQXML files(*.tqxml)|*.tqxml";
// The progress dialog moves on every this many records: often enough to be smooth, rarely enough to cost
// nothing.
constexpr std::size_t kRecordsPerStep = 250;

// The reason goes on its own line: a failed CSV export whose error says "disk full" gives "The
// tasks could not be exported.\r(disk full)".
std::string WithReason(const char* message, const std::exception& error) {
    return std::string(message) + "\r(" + error.what() + ")";
}

// An initial path ending in "/" names only the folder, as the import passes it; the exports append
// a proposed file name.
FileDialogRequest Request(const char* title, const char* filter, const char* suffix, const std::string& initial) {
    FileDialogRequest request;
    request.title = QString::fromLatin1(title);
    request.filter = QString::fromLatin1(filter);
    request.defaultSuffix = QString::fromLatin1(suffix);
    request.initialPath = database_files::ToQString(initial);
    return request;
}

// The import's progress, shown only for a file long enough to take a while. The dialog is modal, so
// nothing else reaches the model while the import runs on this thread.
class ImportProgress {
public:
    explicit ImportProgress(QWidget* parent) : m_parent(parent) {}

    void Report(std::size_t record, std::size_t records) {
        // With 1999 records no dialog is ever made. With 2000, record 250 passes and record 251
        // returns here.
        if (records < kRecordsWorthAProgressDialog || record % kRecordsPerStep != 0) {
            return;
        }
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("Importing tasks ..."), QString(), 0,
                                                         static_cast<int>(records), m_parent);
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setAccessibleName(QStringLiteral("Importing tasks"));
            // Without a cancel button the user is offered no way to stop halfway, and the import
            // loop has no cancel state to check.
            m_dialog->setCancelButton(nullptr);
            // Qt otherwise holds the dialog back for a few seconds; the record threshold above has
            // already decided that it is worth showing.
            m_dialog->setMinimumDuration(0);
        }
        // For a modal dialog setValue also processes pending events, which lets the bar repaint
        // while the import occupies this thread.
        m_dialog->setValue(static_cast<int>(record));
    }

private:
    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

DataExchangeCommands::DataExchangeCommands(TTMFacade& kernel, FileDialogs& fileDialogs, Prompter& prompter)
    : m_kernel(kernel), m_fileDialogs(fileDialogs), m_prompter(prompter), m_openFile(OpenWithDesktop),
      m_folder(database_files::DefaultDocumentsFolder()) {}

bool DataExchangeCommands::IsAvailable() const {
    return m_kernel.IsOpen();
}

void DataExchangeCommands::ExportCsv() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<QString> chosen = m_fileDialogs.AskSaveFileName(
        Request(kExportTitle, kCsvFilter, "*.csv", m_folder + "/" + ExportFileName("csv")));
    if (!chosen) {
        return;
    }
    try {
        BusyCursor busy;
        WriteCsvFile(m_kernel, database_files::FromQString(*chosen), m_kernel.Context());
    } catch (const std::exception& error) {
        m_prompter.ShowError(WithReason(kCsvExportFailedMessage, error));
    }
}

void DataExchangeCommands::ImportCsv() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<QString> chosen =
        m_fileDialogs.AskOpenFileName(Request(kImportTitle, kCsvFilter, "*.csv", m_folder + "/"));
    if (!chosen) {
        return;
    }
    // Comes after the file choice, so a cancelled dialog does not trigger it, but before the file
    // is checked, so it also runs for a file that is then refused.
    if (m_beforeImport) {
        m_beforeImport();
    }
    std::size_t records = 0;
    bool started = false;
    try {
        // Both locals live inside the try block: on an exception they are destroyed before the
        // handler shows its error box.
        BusyCursor busy;
        ImportProgress progress(m_parent);
        records = ImportCsvFileChecked(m_kernel, database_files::FromQString(*chosen), m_kernel.Context(),
                                       [&progress, &started](std::size_t record, std::size_t total) {
                                           started = true;
                                           progress.Report(record, total);
                                       });
    } catch (const std::exception& error) {
        // Before the first record the check refused the file and nothing changed.
        m_prompter.ShowError(WithReason(started ? kCsvImportFailedMessage : kCsvImportRefusedMessage, error));
        return;
    }
    // An import that brought no records has nothing to save, yet still ends with the done message.
    if (records > 0 && m_save) {
        m_save();
    }
    m_prompter.ShowInformation(kImportDoneMessage);
}

void DataExchangeCommands::ExportTqxml() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<QString> chosen = m_fileDialogs.AskSaveFileName(
        Request(kExportTitle, kXmlFilter, "*.tqxml", m_folder + "/" + ExportFileName("tqxml")));
    if (!chosen) {
        return;
    }
    const std::string path = database_files::FromQString(*chosen);
    try {
        BusyCursor busy;
        XmlExportHeader header;
        header.formatVersion = m_kernel.GetFormatVersion();
        header.applicationKind = static_cast<std::uint8_t>(m_kernel.GetApplicationKind());
        ExportDatabaseXmlToFile(m_kernel, path, header);
    } catch (const std::exception& error) {
        m_prompter.ShowError(WithReason(kXmlExportFailedMessage, error));
        // Leaves before the question below, so a failed export is never offered for opening.
        return;
    }
    if (m_prompter.Confirm(kExportDoneQuestion) && m_openFile) {
        m_openFile(path);
    }
}

// The handlers keep a reference to exchange, which must therefore outlive its bindings in
// commands.
void BindDataExchangeCommands(CommandSet& commands, DataExchangeCommands& exchange) {
    const auto available = [&exchange](QAction* action) { action->setEnabled(exchange.IsAvailable()); };
    const auto disabled = [](QAction* action) { action->setEnabled(false); };
    // Read once, at binding time, unlike the open database, which the bound handler asks about on
    // each call. Kind 1 gets both CSV commands but a disabled TQXML export; kind 0 gets all three
    // disabled.
    const int kind = commands.ApplicationKind();
    const auto bind = [&](CommandId id, bool offered, void (DataExchangeCommands::*run)()) {
        if (offered) {
            commands.Bind(
                id, [&exchange, run](QAction*) { (exchange.*run)(); }, available);
        } else {
            commands.Bind(id, {}, disabled);
        }
    };
    bind(CommandId::ExportCSV, kind >= 1, &DataExchangeCommands::ExportCsv);
    bind(CommandId::ImportCSV, kind >= 1, &DataExchangeCommands::ImportCsv);
    bind(CommandId::ExportDataXML, kind >= 2, &DataExchangeCommands::ExportTqxml);
}

} // namespace listora
