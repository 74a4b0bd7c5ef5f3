#pragma once

#include "core/itm_kernel.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TTMApplicationPropManager;
class TTMFacade;

namespace listora {

class DatabaseDialogs;
class DatabaseFileError;
class DatabaseSaving;
class FileDialogs;
struct FileDialogRequest;
class FileStream;
class ProgramFolders;
class Prompter;

// The commands that choose the database file the kernel works on and write it: the choice at start-up,
// New, Open, Save, Save As, Save Copy As and the recent files. A database being left is always saved
// first, and is not left when that save fails. Listora (kind 0) has exactly one database, "tm_date.dat"
// in the data folder; there the file commands do nothing (IsAvailable is false).
//
// Every write goes through DatabaseSaving, which writes the file the kernel holds: the kernel is given
// the file to write into first (Save As, Save Copy As, a new database), and any pending write is waited
// for before the kernel's file is closed or replaced.
class DatabaseFileCommands {
public:
    DatabaseFileCommands(TTMFacade& kernel, TTMApplicationPropManager& settings, const ProgramFolders& folders,
                         Prompter& prompter, FileDialogs& fileDialogs, DatabaseDialogs& databaseDialogs,
                         DatabaseSaving& saving);
    ~DatabaseFileCommands();
    DatabaseFileCommands(const DatabaseFileCommands&) = delete;
    DatabaseFileCommands& operator=(const DatabaseFileCommands&) = delete;

    // Attaches the database of this run to the kernel (the main window then loads it, LoadAtStartUp).
    // Listora opens "tm_date.dat", writing an empty one on the first start, and ignores the command line.
    // The other editions take the command-line file when it exists, else the last opened one, else a copy
    // of an old "tm_date.dat" ("oldversion.tqdb"), else ask for a new database; without one they run on
    // with no database. False when the program must end: Listora's database cannot be created or opened
    // (also when another program holds it).
    bool OpenAtStartUp(const std::string& commandLinePath);
    // Loads the attached database (converting an old format) once the main window's views are bound; false
    // when its password was not given, and the program ends without showing its window. A file that
    // cannot be read is reported by the kernel and the program runs on without a database.
    bool LoadAtStartUp();

    void NewDatabase();
    void OpenDatabase();
    // Makes the file at path the current database; the previous one is saved first and, when the file
    // cannot be read or its password is not given, opened again.
    void OpenDatabaseFile(const std::string& path);
    void SaveDatabase();
    void SaveAs();
    void SaveCopyAs();
    // The auto-save timer's tick (every edition): saves when a database is open and the main window is the
    // active window (no dialog or editor in front); otherwise skips this tick.
    void AutoSave(bool mainWindowIsActive);

    // The editions with database files.
    bool IsAvailable() const;
    // Save, Save As and Save Copy As: a named database is open.
    bool CanSave() const;

    // Creates an empty file at path unless a file is there; false when none can be made.
    static bool CreateEmptyFileIfMissing(const std::string& path);
    // For the kernel's SetPasswordCheck: asks for the password of a protected database being loaded.
    PasswordCheckCallback PasswordPromptCallback();

    // A recent file's menu caption: the path, or "... " and its last 46 characters when it is longer than 45.
    static QString RecentFileCaption(const QString& path);
    // applicationTitle, and with a named database open: applicationTitle + " [" + LastOpened + "] " (the
    // path as file-system bytes: show it with ToDisplayText).
    std::string WindowCaption(const std::string& applicationTitle) const;

    // The note editor lets go of its task before a database is left.
    void SetOnLeavingDatabase(std::function<void()> handler) { m_onLeavingDatabase = std::move(handler); }
    // The note editor stores a note being edited before Save Database writes.
    void SetOnApplyNote(std::function<void()> handler) { m_onApplyNote = std::move(handler); }
    // The window title may have changed.
    void SetOnCaptionChanged(std::function<void()> handler) { m_onCaptionChanged = std::move(handler); }

    // Where a new database is proposed when there is no last one (default: the user's documents folder).
    void SetDocumentsFolder(std::string folder) { m_documentsFolder = std::move(folder); }
    const std::string& DocumentsFolder() const { return m_documentsFolder; }

private:
    friend class DatabaseStartUp;
    class TrustedPassword;

    // The stored password of the database just left, when it was protected.
    using LeftPassword = std::optional<std::string>;

    bool AttachFile(const std::string& path);
    bool LoadFile(const std::string& path, bool saveIfOld, const LeftPassword& trusted);
    bool LeaveCurrentDatabase(LeftPassword& leftPassword);
    void ReopenPrevious(const std::string& path, const LeftPassword& leftPassword);
    std::optional<std::string> AskSaveTarget();
    bool WriteDatabaseTo(const std::string& target, bool keepNewFile);
    std::unique_ptr<FileStream> KeepCurrentFile() const;
    FileDialogRequest DatabaseFileRequest(const QString& title) const;
    std::string ProposedNewPath() const;
    void CreateProposedFolder(const std::string& path) const;
    void ShowOpenError(const std::string& path, const DatabaseFileError& error);
    void SaveSettings();
    void CaptionChanged();

    TTMFacade& m_kernel;
    TTMApplicationPropManager& m_settings;
    const ProgramFolders& m_folders;
    Prompter& m_prompter;
    FileDialogs& m_fileDialogs;
    DatabaseDialogs& m_databaseDialogs;
    DatabaseSaving& m_saving;
    std::string m_documentsFolder;
    // While the database just left is loaded again: the stored password it was saved with, which then
    // needs no asking.
    std::optional<std::string> m_trustedPassword;
    std::function<void()> m_onLeavingDatabase;
    std::function<void()> m_onApplyNote;
    std::function<void()> m_onCaptionChanged;
};

} // namespace listora
