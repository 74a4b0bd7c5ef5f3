#pragma once

#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_snapshot.h"
#include "ui/platform/background_work.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace listora {

class FileDialogs;
struct FileDialogRequest;
class Prompter;

// The grid as shown at the moment of asking (the task grid's view model makes it).
using GridSnapshotProvider = std::function<GridSnapshot()>;
// Opens a written file the way the desktop opens files of its type.
using FileOpener = std::function<void(const std::string& path)>;

inline constexpr const char* kExportTitle = "Enter a filename for the export operation";
inline constexpr const char* kExportDoneQuestion =
    "Operation is successfully accomplished.\rDo you want to open the file?";
// Shown above the reason, which follows in parentheses.
inline constexpr const char* kExportFailedMessage = "The view could not be exported.";

// What an export's file is called unless the view says otherwise.
inline constexpr const char* kTasksExportName = "tasks";

// The file name an export proposes: the name and the extension of its format ("csv", "xlsx", ...).
std::string ExportFileName(std::string_view extension, std::string_view name = kTasksExportName);

// The save dialog's request for an export of this format, proposing the named file in folder.
FileDialogRequest GridExportRequest(GridExportFormat format, const std::string& folder,
                                    std::string_view name = kTasksExportName);

// The format a file name asks for by its extension (".xlsx", ".html" or ".htm", ".txt", ".xml", in any
// case); otherwise the command's own.
GridExportFormat ExportFormatForPath(const QString& path, GridExportFormat commandFormat);

// From this many rows on, an export is written by the background runner: a spreadsheet of 100,000 rows
// takes several seconds.
inline constexpr size_t kRowsWrittenInBackground = 5000;

// Export View to Excel, HTML, Text or XML: asks for a file name (an export is written as .xlsx, not .xls),
// takes the grid and writes it (a long grid through the runner, when one is given); a failure is shown
// with its reason and leaves no file behind. Then asks whether to open the file. True when the file was
// written.
bool ExportGrid(GridExportFormat format, const GridSnapshotProvider& snapshot, FileDialogs& fileDialogs,
                Prompter& prompter, const FileOpener& openFile, const std::string& folder,
                const BackgroundRunner& runInBackground = {}, std::string_view name = kTasksExportName);

// Opens the file with the desktop's default program for its type.
void OpenWithDesktop(const std::string& path);

} // namespace listora
