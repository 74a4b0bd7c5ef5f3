/*
 * Counts the tasks in database files, lists the copies of a database and puts one of them in its
 * place. Each count loads the file's bytes into a temporary kernel over a memory stream, so the
 * kernel in use is not involved. A restore runs the same count on the copy before it saves, copies
 * and replaces the open file, in that order.
 */
#include "kernel/backup_restore.h"

#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/ports/prompter.h"
#include "kernel/facade.h"
#include "model/task_manager.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace listora {

namespace {

// A read may return fewer bytes than asked, so the loop goes on from done until the size taken at
// the start is reached. If the stream ends early, the string is cut to what came: of 100 bytes
// expected and 60 read, 60 remain.
std::string ReadBytes(const std::filesystem::path& file) {
    FileStream stream(file, FileMode::Read);
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t got = stream.Read(bytes.data() + done, bytes.size() - done);
        if (got == 0) {
            bytes.resize(done);
            break;
        }
        done += got;
    }
    return bytes;
}

std::optional<std::int32_t> CountTasksIn(const std::string& bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const SystemClock clock;
    SilentPrompter prompter;
    // The highest kind reads the files of every edition.
    TTMFacade kernel(clock, prompter, {}, akTeam);
    kernel.SetHoldsDatabaseLong(false);
    kernel.SetStream(std::make_unique<MemoryStream>(bytes.data(), bytes.size()));
    // None stands for a failed load, which keeps it apart from a database with 0 tasks.
    if (!kernel.Load(false) || !kernel.IsOpen()) {
        return std::nullopt;
    }
    return kernel.Tasks().GetCount();
}

} // namespace

std::optional<std::int32_t> CountDatabaseTasks(const std::filesystem::path& file) {
    try {
        return CountTasksIn(ReadBytes(file));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<BackupListing> ListBackups(const DatabaseBackups& backups, const std::filesystem::path& database) {
    std::vector<BackupListing> listings;
    for (const bool extra : {false, true}) {
        for (const DatabaseBackup& backup : extra ? backups.ListExtra(database) : backups.List(database)) {
            listings.push_back({backup, CountDatabaseTasks(backup.file), extra});
        }
    }
    // Copies made at the same time keep the order of the loops, the backups folder before the
    // extra one.
    std::stable_sort(listings.begin(), listings.end(),
                     [](const BackupListing& a, const BackupListing& b) { return a.backup.made > b.backup.made; });
    return listings;
}

std::filesystem::path RestoreBackup(TTMFacade& kernel, const DatabaseBackups& backups,
                                    const std::filesystem::path& copy) {
    const std::filesystem::path database = kernel.GetFilePath();
    if (database.empty()) {
        throw std::runtime_error("No database file is open.");
    }
    std::string bytes;
    try {
        bytes = ReadBytes(copy);
    } catch (const StreamError& error) {
        throw std::runtime_error("Cannot read \"" + copy.string() + "\": " + error.what());
    }
    if (!CountTasksIn(bytes)) {
        throw std::runtime_error("\"" + copy.string() + "\" is not a whole database.");
    }
    // Saving comes first so that the copy also holds changes not yet in the file.
    kernel.Save();
    const std::filesystem::path before = backups.MakeCopy(database);

    struct stat info {};
    AtomicFileOptions options;
    options.followLink = false;
    if (::stat(database.c_str(), &info) == 0) {
        // The mask drops the file type bits: 0100640 becomes 0640.
        options.newFileMode = info.st_mode & 0777;
        options.modeLimit = info.st_mode & 0777;
    }
    // The kernel lets the file go before it is replaced, and takes the new one as any database it opens.
    kernel.CloseFile();
    WriteFileAtomically(database.string(), bytes, options);
    if (kernel.OpenFile(database)) {
        kernel.Load(false);
    }
    return before;
}

} // namespace listora
