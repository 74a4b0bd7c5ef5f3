#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class TTMFacade;

namespace listora {

class CommandSet;
class FileDialogs;
class Prompter;

inline constexpr const char* kCalendarFilter = "iCalendar files(*.ics)|*.ics";
inline constexpr const char* kCalendarImportRefusedMessage = "The file was not imported; nothing was changed.";
inline constexpr const char* kCalendarExportFailedMessage = "The tasks could not be exported.";

// Export and import of every task as an iCalendar file once a database is open: the export writes the file
// whole or not at all, the import adds new tasks and updates those whose UID the database knows, in one
// batch, and tells how many; a file it cannot read changes nothing and is told with its reason.
class CalendarExchangeCommands final : public QObject {
public:
    CalendarExchangeCommands(TTMFacade& kernel, FileDialogs& fileDialogs, Prompter& prompter, QObject* owner = nullptr);

    void SetParent(QWidget* parent) { m_parent = parent; }
    // Where the file dialogs start (default: the user's documents folder).
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    // Saves the database after an import that changed it.
    void SetSave(std::function<void()> save) { m_save = std::move(save); }
    // Runs before an import changes the database (a backup of the file as it is).
    void SetBeforeImport(std::function<void()> beforeImport) { m_beforeImport = std::move(beforeImport); }

    bool IsAvailable() const;
    void ExportIcs();
    void ImportIcs();

private:
    TTMFacade& m_kernel;
    FileDialogs& m_fileDialogs;
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
    std::string m_folder;
    std::function<void()> m_save;
    std::function<void()> m_beforeImport;
};

// The iCalendar commands: File › Export and File › Import in the editions with file exchange, under Tools
// in the single-user edition. The commands own the object they run (it lives as the command set's child).
CalendarExchangeCommands& BindCalendarExchangeCommands(CommandSet& commands, TTMFacade& kernel,
                                                       FileDialogs& fileDialogs, Prompter& prompter, QWidget* parent,
                                                       std::function<void()> save, std::function<void()> beforeImport);

} // namespace listora
