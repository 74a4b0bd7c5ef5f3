#pragma once

#include "io/file_stream.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace listora {

// The database file could not be opened, locked or replaced. what() names the file and the step;
// code() is the system's error.
class DatabaseFileError : public std::system_error {
public:
    DatabaseFileError(int errorNumber, const std::string& what)
        : std::system_error(errorNumber, std::generic_category(), what) {}
};

// Opens a database file for the kernel, for reading and writing, and holds an exclusive lock on it for
// as long as the stream lives, so that no other instance can open the same database for writing. A
// symbolic link is followed: the stream works on the file it points to. With createIfMissing an absent
// file is created empty. Throws DatabaseFileError (code EWOULDBLOCK when another process holds the
// file); nothing on disk changes then.
std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing = false);

// True when another open file description holds the lock on the file at path (for tests and tools:
// a file that cannot be opened counts as not locked).
bool IsDatabaseFileLocked(const std::filesystem::path& path);

// Writes a new database beside the old one and puts it in its place in one step:
//   DatabaseFileReplacement replacement(path);
//   write everything into replacement.Stream();
//   std::unique_ptr<FileStream> held = replacement.Commit();
// The new bytes go to a fresh file in the same folder (created exclusively, with the old file's mode
// and, where permitted, its owner), are flushed to disk, the new file is locked and renamed over the
// old one, and the folder entry is flushed too. Until Commit succeeds the old file is untouched;
// whatever fails, the temporary file is removed and DatabaseFileError names the database and the step.
class DatabaseFileReplacement {
public:
    explicit DatabaseFileReplacement(std::filesystem::path target);
    ~DatabaseFileReplacement();
    DatabaseFileReplacement(const DatabaseFileReplacement&) = delete;
    DatabaseFileReplacement& operator=(const DatabaseFileReplacement&) = delete;

    FileStream& Stream() { return *m_stream; }
    const std::filesystem::path& TemporaryPath() const { return m_temporary; }

    // Returns the stream over the new file, locked, now at the target's path (its own Path() still
    // names the temporary file it was written as).
    std::unique_ptr<FileStream> Commit();

private:
    [[noreturn]] void Fail(int errorNumber, const char* step);
    void Abandon() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::unique_ptr<FileStream> m_stream;
    bool m_committed = false;
};

} // namespace listora
