#include "ui/control/database_file_commands.h"

#include "app/application_prop_manager.h"
#include "core/diagnostics.h"
#include "core/ports/prompter.h"
#include "core/replace_all.h"
#include "core/scoped_update.h"
#include "io/file_stream.h"
#include "kernel/database_format.h"
#include "kernel/facade.h"
#include "storage/database_file.h"
#include "ui/control/database_file_messages.h"
#include "ui/control/database_file_system.h"
#include "ui/control/database_start_up.h"
#include "ui/dialogs/database_dialogs.h"
#include "ui/views/task_submenus.h"
#include "ui/platform/file_dialogs.h"
#include "ui/control/database_saving.h"
#include "ui/platform/program_folders.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include <fcntl.h>

namespace listora {

namespace fs = std::filesystem;

namespace {

using namespace database_files;

constexpr const char* kDatabaseExtension = "*.tqdb";
constexpr const char* kNewDatabaseName = "new_database";

} // namespace

// Lets the database just left load again without asking its password: the user gave it for this
// database moments ago, and the file holds the very stored form that was just saved into it.
class DatabaseFileCommands::TrustedPassword {
public:
    TrustedPassword(DatabaseFileCommands& commands, const LeftPassword& stored) : m_commands(commands) {
        m_commands.m_trustedPassword = stored;
    }
    ~TrustedPassword() { m_commands.m_trustedPassword.reset(); }
    TrustedPassword(const TrustedPassword&) = delete;
    TrustedPassword& operator=(const TrustedPassword&) = delete;

private:
    DatabaseFileCommands& m_commands;
};

DatabaseFileCommands::DatabaseFileCommands(TTMFacade& kernel, TTMApplicationPropManager& settings,
                                           const ProgramFolders& folders, Prompter& prompter, FileDialogs& fileDialogs,
                                           DatabaseDialogs& databaseDialogs, DatabaseSaving& saving)
    : m_kernel(kernel), m_settings(settings), m_folders(folders), m_prompter(prompter), m_fileDialogs(fileDialogs),
      m_databaseDialogs(databaseDialogs), m_saving(saving), m_documentsFolder(DefaultDocumentsFolder()) {}

DatabaseFileCommands::~DatabaseFileCommands() = default;

bool DatabaseFileCommands::IsAvailable() const {
    return !m_settings.IsSingleUserKind();
}

bool DatabaseFileCommands::CanSave() const {
    return IsAvailable() && !m_settings.LastOpened().empty() && m_kernel.IsOpen();
}

// ---- Opening and creating ----

bool DatabaseFileCommands::OpenAtStartUp(const std::string& commandLinePath) {
    return DatabaseStartUp(*this).Open(commandLinePath);
}

bool DatabaseFileCommands::LoadAtStartUp() {
    return DatabaseStartUp(*this).Load();
}

bool DatabaseFileCommands::AttachFile(const std::string& path) {
    try {
        m_kernel.SetStream(listora::OpenDatabaseFile(path));
        return true;
    } catch (const DatabaseFileError& error) {
        ShowOpenError(path, error);
        m_kernel.CloseFile();
        return false;
    }
}

void DatabaseFileCommands::ShowOpenError(const std::string& path, const DatabaseFileError& error) {
    Diagnostic(kDiagnostics, error.what());
    if (error.code().value() == EWOULDBLOCK) {
        // Never the bare read error here: the file is whole, it is only held by someone else.
        m_prompter.ShowError(std::string(kReadErrorMessage) + "\r" + ReplaceAll(kDatabaseInUseMessage, "%s", path));
        return;
    }
    m_prompter.ShowError(FileErrorText(kReadErrorMessage, path, error));
}

void DatabaseFileCommands::NewDatabase() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<std::string> path = m_databaseDialogs.AskNewDatabasePath(ProposedNewPath());
    if (!path) {
        return;
    }
    if (AnythingAt(*path)) {
        m_prompter.ShowError(FileErrorText(kFileExistsMessage, *path, std::generic_category().message(EEXIST)));
        return;
    }
    // Made before the current database is left: a folder that takes no file leaves everything as it was.
    try {
        CreateProposedFolder(*path);
        CreateNewFile(*path);
    } catch (const DatabaseFileError& error) {
        Diagnostic(kDiagnostics, error.what());
        const bool exists = error.code().value() == EEXIST && AnythingAt(*path);
        m_prompter.ShowError(FileErrorText(exists ? kFileExistsMessage : kCreateDatabaseErrorMessage, *path, error));
        return;
    }
    LeftPassword leftPassword;
    if (!LeaveCurrentDatabase(leftPassword)) {
        RemoveFileQuietly(*path);
        return;
    }
    m_settings.SetLastOpened(*path);
    SaveSettings();
    {
        ScopedUpdate<TTMFacade> batch(m_kernel);
        m_kernel.Clear();
        if (!LoadFile(*path, true, std::nullopt)) {
            m_kernel.Clear();
            m_kernel.CloseFile();
        }
    }
    CaptionChanged();
}

void DatabaseFileCommands::OpenDatabase() {
    if (!IsAvailable()) {
        return;
    }
    const FileDialogRequest request = DatabaseFileRequest(QStringLiteral("Open database"));
    if (const std::optional<QString> chosen = m_fileDialogs.AskOpenFileName(request)) {
        OpenDatabaseFile(FromQString(*chosen));
    }
}

void DatabaseFileCommands::OpenDatabaseFile(const std::string& path) {
    if (!IsAvailable()) {
        return;
    }
    if (!IsFileAt(path)) {
        m_prompter.ShowError(FileErrorText(kInvalidFileNameMessage, path, NotAFileReason(path)));
        return;
    }
    const bool wasOpen = m_kernel.IsOpen();
    const std::string previous =
        m_settings.LastOpened().empty() ? m_kernel.GetFilePath().string() : m_settings.LastOpened();
    const bool reopening = wasOpen && IsSameFile(path, m_kernel.GetFilePath());
    LeftPassword leftPassword;
    if (!LeaveCurrentDatabase(leftPassword)) {
        return;
    }
    CreateEmptyFileIfMissing(path);
    {
        ScopedUpdate<TTMFacade> batch(m_kernel);
        m_kernel.Clear();
        if (LoadFile(path, false, reopening ? leftPassword : std::nullopt)) {
            m_settings.SetLastOpened(path);
            SaveSettings();
        } else {
            m_kernel.CloseFile();
            if (wasOpen) {
                ReopenPrevious(previous, leftPassword);
            }
        }
    }
    CaptionChanged();
}

// Opens, locks and loads the file. False when it cannot be opened (said here), cannot be read (the
// kernel said so) or its password was not given; the kernel then holds no file.
bool DatabaseFileCommands::LoadFile(const std::string& path, bool saveIfOld, const LeftPassword& trusted) {
    if (!AttachFile(path)) {
        return false;
    }
    TrustedPassword trust(*this, trusted);
    const bool loaded = m_kernel.Load(saveIfOld);
    return loaded && m_kernel.IsOpen() && !m_kernel.GetPasswordRejected();
}

void DatabaseFileCommands::ReopenPrevious(const std::string& path, const LeftPassword& leftPassword) {
    if (!IsFileAt(path)) {
        return;
    }
    m_kernel.Clear();
    LoadFile(path, false, leftPassword);
}

// Saves the current database and lets its file go. False when it could not be saved: then it stays the
// current database, open, and the user is told why.
bool DatabaseFileCommands::LeaveCurrentDatabase(LeftPassword& leftPassword) {
    // Even without a file the model is about to be emptied: nobody may keep one of its tasks.
    if (m_onLeavingDatabase) {
        m_onLeavingDatabase();
    }
    if (!m_kernel.IsOpen()) {
        return true;
    }
    m_saving.WaitForPendingWrite();
    try {
        m_saving.SaveAndWait();
    } catch (const std::exception& error) {
        Diagnostic(kDiagnostics, error.what());
        m_prompter.ShowError(FileErrorText(kLeaveSaveErrorMessage, m_kernel.GetFilePath().string(), error));
        return false;
    }
    if (m_kernel.GetProtected()) {
        leftPassword = m_kernel.GetPassword();
    }
    m_kernel.CloseFile();
    return true;
}

bool DatabaseFileCommands::CreateEmptyFileIfMissing(const std::string& path) {
    if (AnythingAt(path)) {
        return IsFileAt(path);
    }
    try {
        CreateNewFile(path);
    } catch (const DatabaseFileError& error) {
        return error.code().value() == EEXIST && IsFileAt(path);
    }
    return true;
}

FileDialogRequest DatabaseFileCommands::DatabaseFileRequest(const QString& title) const {
    FileDialogRequest request;
    request.title = title;
    request.filter = ToQString(ReplaceAll("%s Database(*.tqdb)|*.tqdb", "%s", m_settings.ProductName()));
    request.defaultSuffix = QString::fromLatin1(kDatabaseExtension);
    const std::string& last = m_settings.LastOpened();
    request.initialPath = ToQString(last.empty() ? m_documentsFolder : FolderOf(last));
    return request;
}

// The documents folder is proposed even where the desktop has not made it yet: it is made once a database
// is to be created in it. Any other folder must be there.
void DatabaseFileCommands::CreateProposedFolder(const std::string& path) const {
    if (IsSameFolder(FolderOf(path), m_documentsFolder)) {
        CreateFolderIfMissing(m_documentsFolder);
    }
}

std::string DatabaseFileCommands::ProposedNewPath() const {
    const std::string& last = m_settings.LastOpened();
    const std::string folder = last.empty() ? m_documentsFolder : FolderOf(last);
    return (fs::path(folder) / kNewDatabaseName).string();
}

// ---- Saving ----

void DatabaseFileCommands::SaveDatabase() {
    if (!IsAvailable() || !m_kernel.IsOpen()) {
        return;
    }
    if (m_onApplyNote) {
        m_onApplyNote();
    }
    m_saving.SaveInBackground();
}

void DatabaseFileCommands::SaveAs() {
    if (!IsAvailable() || !m_kernel.IsOpen()) {
        return;
    }
    const std::optional<std::string> target = AskSaveTarget();
    if (!target || !WriteDatabaseTo(*target, true)) {
        return;
    }
    m_settings.SetLastOpened(*target);
    SaveSettings();
    CaptionChanged();
}

void DatabaseFileCommands::SaveCopyAs() {
    if (!IsAvailable() || !m_kernel.IsOpen()) {
        return;
    }
    if (const std::optional<std::string> target = AskSaveTarget()) {
        WriteDatabaseTo(*target, false);
    }
}

void DatabaseFileCommands::AutoSave(bool mainWindowIsActive) {
    // With a dialog or an editor in front, the user may be in the middle of a change: not now.
    if (!mainWindowIsActive || !m_kernel.IsOpen()) {
        return;
    }
    m_saving.SaveInBackground();
}

std::optional<std::string> DatabaseFileCommands::AskSaveTarget() {
    const std::optional<QString> chosen =
        m_fileDialogs.AskSaveFileName(DatabaseFileRequest(QStringLiteral("Creating a new database file")));
    if (!chosen) {
        return std::nullopt;
    }
    const std::string target = FromQString(*chosen);
    // The current file under any name, or a database another program holds, is not written over.
    if (target == m_settings.LastOpened() || IsSameFile(target, m_kernel.GetFilePath()) ||
        IsDatabaseFileLocked(target)) {
        m_prompter.ShowError(kDatabaseLockedMessage);
        return std::nullopt;
    }
    return target;
}

// Writes the whole database into target, which the kernel then holds (keepNewFile) or lets go again for
// the current file. An existing target is replaced only by a whole new database. A failure is told with
// the target and its reason, and leaves the current database open and unchanged.
bool DatabaseFileCommands::WriteDatabaseTo(const std::string& target, bool keepNewFile) {
    if (m_onApplyNote) {
        m_onApplyNote();
    }
    m_saving.WaitForPendingWrite();
    const bool existed = AnythingAt(target);
    std::unique_ptr<FileStream> written;
    try {
        written = listora::OpenDatabaseFile(target, true);
    } catch (const DatabaseFileError& error) {
        Diagnostic(kDiagnostics, error.what());
        m_prompter.ShowError(FileErrorText(kCreateDatabaseErrorMessage, target, error));
        return false;
    }
    std::unique_ptr<FileStream> current = KeepCurrentFile();
    if (current == nullptr) {
        written.reset();
        if (!existed) {
            RemoveFileQuietly(target);
        }
        return false;
    }
    m_kernel.SetStream(std::move(written));
    try {
        m_saving.SaveAndWait();
    } catch (const std::exception& error) {
        Diagnostic(kDiagnostics, error.what());
        m_prompter.ShowError(FileErrorText(kCreateDatabaseErrorMessage, target, error));
        m_kernel.SetStream(std::move(current));
        if (!existed) {
            RemoveFileQuietly(target);
        }
        return false;
    }
    if (!keepNewFile) {
        m_kernel.SetStream(std::move(current));
    }
    return true;
}

// A second handle of the current file that shares its lock, so that the file stays held while the kernel
// writes another one; null when the kernel holds no file.
std::unique_ptr<FileStream> DatabaseFileCommands::KeepCurrentFile() const {
    const auto* file = dynamic_cast<const FileStream*>(m_kernel.GetStream());
    if (file == nullptr || m_kernel.GetFilePath().empty()) {
        return nullptr;
    }
    const int descriptor = ::fcntl(file->Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        Diagnostic(kDiagnostics, std::string("Cannot keep the database open: ") + std::strerror(errno));
        return nullptr;
    }
    try {
        return std::make_unique<FileStream>(descriptor, m_kernel.GetFilePath(), FileMode::ReadWrite);
    } catch (const std::exception& error) {
        Diagnostic(kDiagnostics, error.what());
        return nullptr;
    }
}

// ---- Password, captions ----

PasswordCheckCallback DatabaseFileCommands::PasswordPromptCallback() {
    return [this](const std::string& stored, bool& rejected) {
        if (m_trustedPassword && *m_trustedPassword == stored) {
            rejected = false;
            return;
        }
        rejected = !m_databaseDialogs.AskDatabasePassword(stored);
    };
}

QString DatabaseFileCommands::RecentFileCaption(const QString& path) {
    return listora::RecentFileCaption(path);
}

std::string DatabaseFileCommands::WindowCaption(const std::string& applicationTitle) const {
    if (!IsAvailable() || !m_kernel.IsOpen()) {
        return applicationTitle;
    }
    return applicationTitle + " [" + m_settings.LastOpened() + "] ";
}

void DatabaseFileCommands::SaveSettings() {
    try {
        m_settings.SaveSettings();
    } catch (const std::exception& error) {
        // The database itself is fine; only the choice of it is not remembered for the next start.
        Diagnostic(kDiagnostics, std::string("Cannot save the settings: ") + error.what());
    }
}

void DatabaseFileCommands::CaptionChanged() {
    if (m_onCaptionChanged) {
        m_onCaptionChanged();
    }
}

} // namespace listora
