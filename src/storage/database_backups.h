#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace listora {

class Clock;

// One copy of a database in its backup folder: "<name>-YYYY-MM-DD.tqdb", or with "-HHMMSS" after the date
// when more than one was made that day.
struct DatabaseBackup {
    std::filesystem::path file;
    DateTime made = 0.0; // to the second, from the name
    std::uintmax_t size = 0;
};

// A second place for the copies (a synced folder, an external drive), with how many of the newest it keeps.
// The copies of a database go into a folder of the database's name below it, as in the backups folder.
struct ExtraBackupFolder {
    std::filesystem::path folder;
    int copies = 0;

    bool IsSet() const { return !folder.empty() && copies > 0; }
};

// The copies a database's backups are kept as: before the first save of each day, the file as it is on
// disk is copied (a copy of its own, flushed, renamed into place whole, with the file's permission bits)
// into a folder of its own below the backups folder; the newest copy of each of the last 14 days that
// have one, and of each of the 8 weeks before them, are kept, older ones removed. Each copy goes into the
// extra folder too, when one is given, which keeps its own number of the newest.
class DatabaseBackups {
public:
    static constexpr int kDailyCopies = 14;
    static constexpr int kWeeklyCopies = 8;

    // backupsRoot: RootIn the edition's data folder.
    DatabaseBackups(std::filesystem::path backupsRoot, const Clock& clock, ExtraBackupFolder extra = {});

    // Where an edition keeps the copies of its databases: "backups" in its data folder
    // ("${XDG_DATA_HOME}/<edition>").
    static std::filesystem::path RootIn(const std::filesystem::path& dataFolder) { return dataFolder / "backups"; }

    // The folder of one database's copies: the database file's name without its extension.
    std::filesystem::path FolderFor(const std::filesystem::path& database) const;
    // Newest first; what is not one of the copies' names is left out.
    std::vector<DatabaseBackup> List(const std::filesystem::path& database) const;
    // The copies in the extra folder, newest first; none without one.
    std::vector<DatabaseBackup> ListExtra(const std::filesystem::path& database) const;
    const ExtraBackupFolder& Extra() const { return m_extra; }

    // Copies the database file when no copy of today exists yet, then removes what is no longer kept.
    // Nothing when the file is missing or empty. Throws std::system_error with the reason when the copy
    // cannot be made (the database itself is never touched).
    void BeforeSave(const std::filesystem::path& database) const;
    // A copy now, whatever copies today has (before an import or a password change), also into the extra
    // folder. Returns the one in the backups folder; a failure in the extra folder throws once that is made.
    std::filesystem::path MakeCopy(const std::filesystem::path& database) const;
    void RemoveUnkept(const std::filesystem::path& database) const;

private:
    std::filesystem::path CopyInto(const std::filesystem::path& root, const std::filesystem::path& database) const;

    std::filesystem::path m_root;
    const Clock& m_clock;
    ExtraBackupFolder m_extra;
};

} // namespace listora
