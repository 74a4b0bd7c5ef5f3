#pragma once

#include "storage/database_backups.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace listora {

class TTMFacade;

// A copy of a database with what it holds, as a list of copies to restore from shows it.
struct BackupListing {
    DatabaseBackup backup;
    // None when the copy cannot be read.
    std::optional<std::int32_t> taskCount;
    // The copy is one of the extra folder's.
    bool extra = false;
};

// The number of tasks in a database file of any format and edition (a protected one included: nothing is
// asked); none when it cannot be read whole.
std::optional<std::int32_t> CountDatabaseTasks(const std::filesystem::path& file);

// The copies of the database in the backups folder and the extra one, newest first, with their task counts.
std::vector<BackupListing> ListBackups(const DatabaseBackups& backups, const std::filesystem::path& database);

// Puts a copy in the place of the database the kernel holds, and loads it. The present state is saved and
// kept as a copy first (returned), so that the restore itself can be taken back by restoring that copy. The
// new file keeps the database file's permission bits. Throws std::runtime_error (or std::system_error) with
// the reason, before the database is touched, when it cannot be saved or copied or the copy cannot be read.
std::filesystem::path RestoreBackup(TTMFacade& kernel, const DatabaseBackups& backups,
                                    const std::filesystem::path& copy);

} // namespace listora
