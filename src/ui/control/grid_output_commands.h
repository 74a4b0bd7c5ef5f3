#pragma once

#include "ui/control/grid_export_commands.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace listora {

class FileDialogs;
class Prompter;

// Print, Print Preview and the four Export View commands of the task grid. They do nothing until the
// grid's snapshot provider is set, and are available only while a database is open. The printer lives as
// long as this object, so the page setup chosen in one print or preview is offered in the next.
class GridOutputCommands {
public:
    GridOutputCommands(FileDialogs& fileDialogs, Prompter& prompter, std::function<bool()> databaseOpen);
    ~GridOutputCommands();
    GridOutputCommands(const GridOutputCommands&) = delete;
    GridOutputCommands& operator=(const GridOutputCommands&) = delete;

    void SetSnapshotProvider(GridSnapshotProvider provider) { m_snapshot = std::move(provider); }
    // The window the print dialogs belong to.
    void SetParent(QWidget* parent) { m_parent = parent; }
    // Default: OpenWithDesktop.
    void SetFileOpener(FileOpener opener) { m_openFile = std::move(opener); }
    // Writes long exports (default: RunWithProgress over the parent).
    void SetBackgroundRunner(BackgroundRunner runner) { m_runInBackground = std::move(runner); }
    // Where the page setup of the printouts is kept between runs, and under which section.
    void SetPageSetupFile(std::filesystem::path file, std::string section) {
        m_pageSetupFile = std::move(file);
        m_pageSetupSection = std::move(section);
    }
    // Where the export dialog starts (default: the user's documents folder).
    void SetExportFolder(std::string folder) { m_exportFolder = std::move(folder); }
    // The file name an export proposes, without its extension ("tasks" unless set).
    void SetExportName(std::string name) { m_exportName = std::move(name); }

    bool IsAvailable() const;

    void Export(GridExportFormat format);
    void Print();
    void Preview();

private:
    QPrinter& Printer();

    FileDialogs& m_fileDialogs;
    Prompter& m_prompter;
    std::function<bool()> m_databaseOpen;
    GridSnapshotProvider m_snapshot;
    FileOpener m_openFile;
    BackgroundRunner m_runInBackground;
    std::string m_exportFolder;
    std::string m_exportName = kTasksExportName;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    std::filesystem::path m_pageSetupFile;
    std::string m_pageSetupSection;
};

} // namespace listora
