#pragma once

#include "ui/control/grid_export_commands.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>

namespace listora {

class TTMFacade;

class CommandSet;
class FileDialogs;
class Prompter;

inline constexpr const char* kImportTitle = "Enter a filename for the import operation";
inline constexpr const char* kImportDoneMessage = "Operation is successfully accomplished";
// Each is followed by the reason in parentheses.
inline constexpr const char* kCsvExportFailedMessage = "The tasks could not be exported.";
inline constexpr const char* kCsvImportRefusedMessage = "The file was not imported; nothing was changed.";
inline constexpr const char* kCsvImportFailedMessage = "The import stopped before the end of the file.";
inline constexpr const char* kXmlExportFailedMessage = "The database could not be exported.";
// From this many records on, an import shows its progress.
inline constexpr std::size_t kRecordsWorthAProgressDialog = 2000;

// Export to CSV, Import from CSV and Export to TQXML once a database is open. A file is written beside
// its name and takes its place only when whole, a failure is told with its reason, and an import that
// could not finish is refused before it changes anything.
class DataExchangeCommands {
public:
    DataExchangeCommands(TTMFacade& kernel, FileDialogs& fileDialogs, Prompter& prompter);

    void SetParent(QWidget* parent) { m_parent = parent; }
    // Default: OpenWithDesktop.
    void SetFileOpener(FileOpener opener) { m_openFile = std::move(opener); }
    // Where the file dialogs start (default: the user's documents folder).
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    // Saves the database after an import.
    void SetSave(std::function<void()> save) { m_save = std::move(save); }
    // Runs before an import changes the database (a backup of the file as it is).
    void SetBeforeImport(std::function<void()> beforeImport) { m_beforeImport = std::move(beforeImport); }

    bool IsAvailable() const;
    void ExportCsv();
    void ImportCsv();
    void ExportTqxml();

private:
    TTMFacade& m_kernel;
    FileDialogs& m_fileDialogs;
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
    FileOpener m_openFile;
    std::string m_folder;
    std::function<void()> m_save;
    std::function<void()> m_beforeImport;
};

// Export to CSV and Import from CSV in the editions with file exchange, Export to TQXML in the team
// edition; disabled elsewhere. Each is enabled while a database is open.
void BindDataExchangeCommands(CommandSet& commands, DataExchangeCommands& exchange);

} // namespace listora
