#pragma once

#include "io/file_stream.h"

#include <filesystem>

#include <sys/types.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace listora {

class AtomicFile;

// The database file could not be opened, locked or replaced. what() is exactly the text given (it names
// the file, the step and the system's error once); code() is the system's error.
class DatabaseFileError : public std::system_error {
public:
    DatabaseFileError(int errorNumber, std::string what)
        : std::system_error(errorNumber, std::generic_category()), m_what(std::move(what)) {}
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Opens a database file for the kernel, for reading and writing, and holds an exclusive lock on it for
// as long as the stream lives, so that no other instance can open the same database for writing. A
// symbolic link is followed: the stream works on the file it points to. With createIfMissing an absent
// file is created empty. The stream is always the file the path names once the lock is taken: a file
// another instance replaced meanwhile (by saving) is let go and the new one opened. Temporary files that
// killed saves left beside the database are removed. Throws DatabaseFileError (code EWOULDBLOCK when
// another process holds the file); nothing on disk changes then.
std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing = false);
// As above; beforeLock runs between opening and locking each time (tests replace the file there).
std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing,
                                             const std::function<void()>& beforeLock);

// Opens the database file for reading only, as it is on disk, whether or not a program holds it: a
// program never writes its database in place but renames a whole new file over it, so the file opened
// stays whole and unchanged while the stream lives, even when a save replaces it meanwhile. Takes no
// lock, so it neither waits for nor keeps out a program. Throws DatabaseFileError.
std::unique_ptr<FileStream> OpenDatabaseFileForReading(const std::filesystem::path& path);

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
    // modeLimit: the permission bits the new file may have at most (it takes the old file's, within these).
    explicit DatabaseFileReplacement(std::filesystem::path target, mode_t modeLimit = 07777);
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

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::unique_ptr<AtomicFile> m_file;
    std::unique_ptr<FileStream> m_stream;
};

} // namespace listora
