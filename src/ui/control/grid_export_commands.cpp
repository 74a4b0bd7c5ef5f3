/*
 * Exports a grid to a file the user names. ExportGrid asks for the path, takes a snapshot of the
 * grid, lets the path's extension decide the format, and writes either through the background
 * runner or directly under a busy cursor. An exception on the way is shown to the user and ends
 * the export with false; otherwise the user is asked whether to open the file.
 */
#include "ui/control/grid_export_commands.h"

#include "core/ports/prompter.h"
#include "ui/control/database_file_system.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/file_dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <array>
#include <exception>
#include <optional>
#include <utility>

namespace listora {

namespace {

struct FormatFilter {
    GridExportFormat format;
    const char* filter;
};

// Each filter is the caption shown in the dialog, a bar, and the file pattern.
constexpr std::array kFilters = {
    FormatFilter{GridExportFormat::Spreadsheet, "Microsoft Excel files(*.xlsx)|*.xlsx"},
    FormatFilter{GridExportFormat::Html, "HTML files(*.html)|*.html"},
    FormatFilter{GridExportFormat::Text, "Text files(*.txt)|*.txt"},
    FormatFilter{GridExportFormat::Xml, "XML files(*.xml)|*.xml"},
};

} // namespace

std::string ExportFileName(std::string_view extension, std::string_view name) {
    return std::string(name) + "." + std::string(extension);
}

// For the spreadsheet format with the extension "xlsx", folder "/docs" and name "tasks", the
// suffix is "*.xlsx" and the proposed path "/docs/tasks.xlsx".
FileDialogRequest GridExportRequest(GridExportFormat format, const std::string& folder, std::string_view name) {
    FileDialogRequest request;
    request.title = QString::fromLatin1(kExportTitle);
    for (const FormatFilter& entry : kFilters) {
        if (entry.format == format) {
            request.filter = QString::fromLatin1(entry.filter);
        }
    }
    request.defaultSuffix = QStringLiteral("*.") + QString::fromLatin1(GridExportExtension(format));
    request.initialPath = database_files::ToQString(folder + "/" + ExportFileName(GridExportExtension(format), name));
    return request;
}

// The typed extension wins over the command: "list.HTML" gives Html even from the Excel command,
// while "list.v2" matches nothing and keeps the command's format.
GridExportFormat ExportFormatForPath(const QString& path, GridExportFormat commandFormat) {
    const std::array<std::pair<const char*, GridExportFormat>, 5> extensions = {{
        {".xlsx", GridExportFormat::Spreadsheet},
        {".html", GridExportFormat::Html},
        {".htm", GridExportFormat::Html},
        {".txt", GridExportFormat::Text},
        {".xml", GridExportFormat::Xml},
    }};
    for (const auto& [extension, format] : extensions) {
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) {
            return format;
        }
    }
    return commandFormat;
}

bool ExportGrid(GridExportFormat format, const GridSnapshotProvider& snapshot, FileDialogs& fileDialogs,
                Prompter& prompter, const FileOpener& openFile, const std::string& folder,
                const BackgroundRunner& runInBackground, std::string_view name) {
    if (!snapshot) {
        return false;
    }
    const std::optional<QString> chosen = fileDialogs.AskSaveFileName(GridExportRequest(format, folder, name));
    if (!chosen) {
        return false;
    }
    const std::string path = database_files::FromQString(*chosen);
    try {
        // The grid is taken here, on the model's thread; writing it reads the copy only.
        const GridSnapshot grid = snapshot();
        const GridExportFormat written = ExportFormatForPath(*chosen, format);
        // Holds the grid and the path by reference, so the runner must have finished the work
        // before it returns.
        const auto write = [&grid, written, &path] { WriteGrid(written, grid, path); };
        // Without a runner a grid of any length is written here, and the window waits for it.
        if (runInBackground && grid.rows.size() >= kRowsWrittenInBackground) {
            runInBackground(QStringLiteral("Exporting to %1 ...").arg(QFileInfo(*chosen).fileName()), write);
        } else {
            BusyCursor busy;
            write();
        }
    } catch (const std::exception& error) {
        prompter.ShowError(std::string(kExportFailedMessage) + "\r(" + error.what() + ")");
        return false;
    }
    // The answer decides only about opening: the export has succeeded either way, so the result is
    // true.
    if (prompter.Confirm(kExportDoneQuestion) && openFile) {
        openFile(path);
    }
    return true;
}

void OpenWithDesktop(const std::string& path) {
    // The desktop decides how; when it cannot, there is nothing the user could do about it here.
    QDesktopServices::openUrl(QUrl::fromLocalFile(database_files::ToQString(path)));
}

} // namespace listora
