#include "storage/database_file.h"

#include "core/atomic_file.h"
#include "io/stream_error.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

// Another instance saving all the time could keep replacing the file; past this, give up.
constexpr int kOpenAttempts = 16;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The file that is really meant: a symbolic link survives a save because its target is replaced.
std::filesystem::path ResolveLink(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error) {
            return target;
        }
    }
    return path;
}

DatabaseFileError OpenFailure(const std::filesystem::path& target, const StreamError& error) {
    return DatabaseFileError(error.code().value(),
                             "Cannot open the database " + Quoted(target) + ": " + error.code().message());
}

bool Lock(int descriptor, int kind) {
    int result = 0;
    do {
        result = ::flock(descriptor, kind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// True when path names the file open at descriptor, or when that cannot be told.
bool StillNamed(const std::filesystem::path& path, int descriptor) {
    struct stat named {};
    struct stat held {};
    if (::fstat(descriptor, &held) != 0) {
        return true;
    }
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Opens and locks the file, again while another instance's save renames a new file over the one opened:
// holding the replaced file would load old data and later save it over the new.
std::unique_ptr<FileStream> OpenLocked(const std::filesystem::path& target, FileMode mode, int lockKind,
                                       const std::function<void()>& beforeLock) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        std::unique_ptr<FileStream> stream;
        try {
            stream = std::make_unique<FileStream>(target, mode);
        } catch (const StreamError& error) {
            throw OpenFailure(target, error);
        }
        if (beforeLock) {
            beforeLock();
        }
        if (!Lock(stream->Descriptor(), lockKind)) {
            const int error = errno;
            throw DatabaseFileError(error, "The database " + Quoted(target) + " is in use by another program");
        }
        if (StillNamed(target, stream->Descriptor())) {
            return stream;
        }
    }
    throw DatabaseFileError(EAGAIN, "Cannot open the database " + Quoted(target) +
                                        ": it is being replaced by another program all the time");
}

} // namespace

std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing) {
    return OpenDatabaseFile(path, createIfMissing, {});
}

std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing,
                                             const std::function<void()>& beforeLock) {
    const std::filesystem::path target = ResolveLink(path);
    std::unique_ptr<FileStream> stream =
        OpenLocked(target, createIfMissing ? FileMode::ReadWriteCreate : FileMode::ReadWrite, LOCK_EX, beforeLock);
    RemoveStaleTemporaryFiles(target.string());
    return stream;
}

std::unique_ptr<FileStream> OpenDatabaseFileForReading(const std::filesystem::path& path) {
    const std::filesystem::path target = ResolveLink(path);
    try {
        return std::make_unique<FileStream>(target, FileMode::Read);
    } catch (const StreamError& error) {
        throw OpenFailure(target, error);
    }
}

bool IsDatabaseFileLocked(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return false;
    }
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

DatabaseFileReplacement::DatabaseFileReplacement(std::filesystem::path target, mode_t modeLimit)
    : m_target(ResolveLink(target)) {
    RemoveStaleTemporaryFiles(m_target.string());
    try {
        AtomicFileOptions options;
        options.modeLimit = modeLimit;
        m_file = std::make_unique<AtomicFile>(m_target.string(), options);
        m_temporary = m_file->TemporaryPath();
        // The temporary file is locked from its creation, so the stream's lock is the database's lock
        // from the moment the file takes the database's name.
        m_stream = std::make_unique<FileStream>(m_file->ReleaseDescriptor(), m_temporary, FileMode::ReadWrite);
    } catch (const AtomicFileError& error) {
        m_file.reset();
        Fail(error.code().value(), error.Step());
    } catch (const StreamError& error) {
        m_file.reset();
        Fail(error.code().value(), "opening the new file");
    }
}

DatabaseFileReplacement::~DatabaseFileReplacement() {
    // Without a commit the AtomicFile removes the temporary file; the stream closes its descriptor.
    m_file.reset();
    m_stream.reset();
}

std::unique_ptr<FileStream> DatabaseFileReplacement::Commit() {
    try {
        m_stream->Flush();
    } catch (const StreamError& failure) {
        m_file.reset();
        Fail(failure.code().value(), "writing");
    }
    try {
        m_file->Commit();
    } catch (const AtomicFileError& error) {
        Fail(error.code().value(), error.Step());
    }
    return std::move(m_stream);
}

void DatabaseFileReplacement::Fail(int errorNumber, const char* step) {
    throw DatabaseFileError(errorNumber, "Cannot save the database " + Quoted(m_target) + " (" + step +
                                             "): " + std::generic_category().message(errorNumber));
}

} // namespace listora
