#include "ui/control/database_start_up.h"

#include "ui/control/database_file_commands.h"

#include "app/application_prop_manager.h"
#include "core/atomic_file.h"
#include "core/diagnostics.h"
#include "core/ports/prompter.h"
#include "io/file_stream.h"
#include "kernel/facade.h"
#include "storage/database_file.h"
#include "ui/control/database_file_messages.h"
#include "ui/control/database_file_system.h"
#include "ui/control/database_saving.h"
#include "ui/dialogs/database_dialogs.h"
#include "ui/platform/program_folders.h"

#include <cerrno>
#include <exception>
#include <system_error>

namespace listora {

namespace fs = std::filesystem;

namespace {

using namespace database_files;

constexpr const char* kMigratedName = "oldversion.tqdb";
constexpr const char* kNewDatabaseName = "new_database";

} // namespace

DatabaseStartUp::DatabaseStartUp(DatabaseFileCommands& files) : m_files(files) {}

bool DatabaseStartUp::Open(const std::string& commandLinePath) {
    if (!m_files.IsAvailable()) {
        return OpenSingleDatabase();
    }
    ChooseDatabase(commandLinePath);
    m_files.CaptionChanged();
    return true;
}

bool DatabaseStartUp::Load() {
    m_files.m_kernel.Load(true);
    m_files.CaptionChanged();
    return !m_files.m_kernel.GetPasswordRejected();
}

bool DatabaseStartUp::OpenSingleDatabase() {
    const std::string path = m_files.m_folders.DatabasePath().string();
    m_files.m_settings.SetLastOpened(path);
    m_files.SaveSettings();
    if (!AnythingAt(path)) {
        const std::string folder = m_files.m_folders.DataFolder().string();
        try {
            CreateFolderIfMissing(folder);
        } catch (const std::exception& error) {
            m_files.m_prompter.ShowError(FileErrorText(kCreateDatabaseErrorMessage, folder, error));
            return false;
        }
        try {
            WriteNewDatabase(path);
        } catch (const std::exception& error) {
            m_files.m_prompter.ShowError(FileErrorText(kCreateDatabaseErrorMessage, path, error));
            return false;
        }
    }
    // The one database of the program's own folder is the user's alone, also when an older run made it
    // readable by others; each save keeps the mode it finds.
    std::error_code ignored;
    fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ignored);
    return m_files.AttachFile(path);
}

void DatabaseStartUp::ChooseDatabase(const std::string& commandLinePath) {
    if (IsFileAt(commandLinePath)) {
        std::error_code error;
        const fs::path absolute = fs::absolute(commandLinePath, error).lexically_normal();
        m_files.m_settings.SetLastOpened(error ? commandLinePath : absolute.string());
    } else if (m_files.m_settings.LastOpened().empty()) {
        MigrateOldDatabase();
        if (m_files.m_settings.LastOpened().empty()) {
            AskForNewDatabase();
        }
    }
    if (IsFileAt(m_files.m_settings.LastOpened())) {
        m_files.AttachFile(m_files.m_settings.LastOpened());
    }
}

// The single database of Listora becomes the first named database of the larger editions; the original
// stays where it is.
void DatabaseStartUp::MigrateOldDatabase() {
    const std::string old = m_files.m_folders.DatabasePath().string();
    if (!IsFileAt(old)) {
        return;
    }
    const std::string copy = (m_files.m_folders.DataFolder() / kMigratedName).string();
    if (IsDatabaseFileLocked(copy)) {
        // Another window works on an earlier copy: it is not written over.
        return;
    }
    try {
        WriteFileAtomically(copy, ReadWholeFile(old), PrivateFileOptions());
    } catch (const std::exception& error) {
        Diagnostic(kDiagnostics, std::string("Cannot copy the old database: ") + error.what());
        return;
    }
    m_files.m_settings.SetLastOpened(copy);
    m_files.SaveSettings();
}

void DatabaseStartUp::AskForNewDatabase() {
    std::string proposed = (fs::path(m_files.m_documentsFolder) / kNewDatabaseName).string();
    for (;;) {
        const std::optional<std::string> path = m_files.m_databaseDialogs.AskNewDatabasePath(proposed);
        if (!path) {
            return;
        }
        // A failure names the file and the reason, and the user chooses another place or cancels.
        try {
            m_files.CreateProposedFolder(*path);
            WriteNewDatabase(*path);
        } catch (const std::exception& error) {
            Diagnostic(kDiagnostics, error.what());
            m_files.m_prompter.ShowError(FileErrorText(kCreateDatabaseErrorMessage, *path, error));
            proposed = *path;
            continue;
        }
        m_files.m_settings.SetLastOpened(*path);
        m_files.SaveSettings();
        return;
    }
}

// Creates the file and writes an empty database into it (the kernel's default category "My Tasks"),
// then lets it go. A file already at path is never written over. Throws what went wrong; the file made
// here is then removed again.
void DatabaseStartUp::WriteNewDatabase(const std::string& path) {
    CreateNewFile(path);
    try {
        std::unique_ptr<FileStream> stream = listora::OpenDatabaseFile(path);
        if (stream->Size() != 0) {
            // Another program wrote it between its creation and the lock: it is theirs now.
            throw DatabaseFileError(EEXIST, "The database \"" + path + "\" was written by another program");
        }
        m_files.m_saving.WaitForPendingWrite();
        m_files.m_kernel.SetStream(std::move(stream));
        m_files.m_saving.SaveAndWait();
    } catch (...) {
        m_files.m_kernel.CloseFile();
        if (!IsDatabaseFileLocked(path)) {
            std::error_code error;
            if (fs::file_size(path, error) == 0 && !error) {
                RemoveFileQuietly(path);
            }
        }
        throw;
    }
    m_files.m_kernel.CloseFile();
}

} // namespace listora
