/*
 * Reads a database file's bytes under a shared lock, and separately picks the format version and
 * kind out of bytes already in memory. The second needs no file and no kernel, so a caller can
 * choose the kernel's kind before loading.
 */
#include "database_snapshot.h"

#include "kernel/database_format.h"
#include "io/archive.h"
#include "io/archive_error.h"
#include "storage/database_file.h"
#include "io/file_bytes.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"

#include <cerrno>

#include <sys/file.h>

namespace listora::cli {

std::shared_ptr<const FileBytes> ReadDatabaseSnapshot(const std::filesystem::path& path) {
    const std::string quoted = "\"" + path.string() + "\"";
    try {
        FileStream file(path, FileMode::Read);
        int result = 0;
        // LOCK_NB makes a held lock fail at once instead of waiting; only a call interrupted by a
        // signal is tried again.
        do {
            result = ::flock(file.Descriptor(), LOCK_SH | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            throw DatabaseFileError(errno, "The database " + quoted + " is in use by another program");
        }
        // Mapped under the lock: a program that saves the database meanwhile puts a new file in its place
        // and leaves these bytes as they were.
        return FileBytes::Take(file.Descriptor(), path);
    } catch (const StreamError& error) {
        throw DatabaseFileError(error.code().value(),
                                "Cannot read the database " + quoted + ": " + error.code().message());
    }
}

std::optional<DatabaseFileHeader> PeekDatabaseHeader(std::string_view bytes) {
    MemoryStream stream(bytes.data(), bytes.size());
    TArch archive(stream);
    DatabaseFileHeader header;
    try {
        header.formatVersion = archive.ReadInt32();
        // An older file needs just the four version bytes and keeps kind 0. A current one needs a
        // fifth, so four bytes alone give no header.
        if (header.formatVersion >= kFirstCurrentDatabaseFormat) {
            header.applicationKind = archive.ReadByte();
        }
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
    return header;
}

} // namespace listora::cli
