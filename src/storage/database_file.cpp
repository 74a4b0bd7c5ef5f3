#include "storage/database_file.h"

#include "io/stream_error.h"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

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

bool LockExclusively(int descriptor) {
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix) {
        c = kChars[pick(random)];
    }
    return suffix;
}

// A crash right after the rename must not bring the old folder entry back.
int SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    // Some file systems cannot flush a folder; the rename itself has succeeded.
    return error == EINVAL || error == EROFS ? 0 : error;
}

} // namespace

std::unique_ptr<FileStream> OpenDatabaseFile(const std::filesystem::path& path, bool createIfMissing) {
    const std::filesystem::path target = ResolveLink(path);
    std::unique_ptr<FileStream> stream;
    try {
        stream = std::make_unique<FileStream>(target, createIfMissing ? FileMode::ReadWriteCreate : FileMode::ReadWrite);
    } catch (const StreamError& error) {
        throw DatabaseFileError(error.code().value(), "Cannot open the database " + Quoted(target) + ": " +
                                                          error.code().message());
    }
    if (!LockExclusively(stream->Descriptor())) {
        const int error = errno;
        throw DatabaseFileError(error, "The database " + Quoted(target) + " is in use by another program");
    }
    return stream;
}

bool IsDatabaseFileLocked(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

DatabaseFileReplacement::DatabaseFileReplacement(std::filesystem::path target) : m_target(ResolveLink(target)) {
    struct stat old {};
    const bool hadFile = ::stat(m_target.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) {
        Fail(EISDIR, "a folder has that name");
    }
    const std::filesystem::path folder = m_target.has_parent_path() ? m_target.parent_path() : ".";
    const std::string baseName = m_target.filename().string();

    int descriptor = -1;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        m_temporary = folder / ("." + baseName + "." + RandomSuffix() + ".tmp");
        descriptor = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, hadFile ? 0600 : 0666);
        if (descriptor < 0 && errno != EEXIST) {
            const int error = errno;
            m_temporary.clear();
            Fail(error, "creating the new file");
        }
    }
    if (descriptor < 0) {
        m_temporary.clear();
        Fail(EEXIST, "creating the new file");
    }
    int error = 0;
    const char* step = nullptr;
    if (hadFile) {
        // Only root may give the file away; for anyone else the owner is already right.
        if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            error = errno;
            step = "keeping the owner";
        } else if (::fchmod(descriptor, old.st_mode & 07777) != 0) {
            error = errno;
            step = "keeping the permissions";
        }
    }
    if (error == 0) {
        try {
            m_stream = std::make_unique<FileStream>(m_temporary, FileMode::ReadWrite);
            struct stat created {};
            struct stat opened {};
            if (::fstat(descriptor, &created) != 0 || ::fstat(m_stream->Descriptor(), &opened) != 0 ||
                created.st_dev != opened.st_dev || created.st_ino != opened.st_ino) {
                // Someone swapped the file under its fresh name: write nothing into theirs.
                error = EEXIST;
                step = "creating the new file";
                m_stream.reset();
            }
        } catch (const StreamError& failure) {
            error = failure.code().value();
            step = "opening the new file";
        }
    }
    ::close(descriptor);
    if (error != 0) {
        Abandon();
        Fail(error, step);
    }
}

DatabaseFileReplacement::~DatabaseFileReplacement() {
    if (!m_committed) {
        Abandon();
    }
}

std::unique_ptr<FileStream> DatabaseFileReplacement::Commit() {
    int error = 0;
    const char* step = nullptr;
    try {
        m_stream->Flush();
    } catch (const StreamError& failure) {
        error = failure.code().value();
        step = "writing";
    }
    if (error == 0 && ::fsync(m_stream->Descriptor()) != 0) {
        error = errno;
        step = "flushing to disk";
    }
    // Locked before it takes the database's name, so no other instance can take it in between.
    if (error == 0 && !LockExclusively(m_stream->Descriptor())) {
        error = errno;
        step = "locking the new file";
    }
    if (error == 0 && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = errno;
        step = "replacing the old file";
    }
    if (error != 0) {
        Abandon();
        Fail(error, step);
    }
    m_committed = true;
    // The new database is in place; a folder that cannot be flushed is no reason to report failure.
    SyncFolder(m_target.has_parent_path() ? m_target.parent_path() : std::filesystem::path("."));
    return std::move(m_stream);
}

void DatabaseFileReplacement::Fail(int errorNumber, const char* step) {
    throw DatabaseFileError(errorNumber, "Cannot save the database " + Quoted(m_target) + " (" + step +
                                             "): " + std::generic_category().message(errorNumber));
}

void DatabaseFileReplacement::Abandon() noexcept {
    if (m_stream) {
        try {
            m_stream->Close();
        } catch (...) {
            // The file is removed below; what it could not take no longer matters.
        }
        m_stream.reset();
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
}

} // namespace listora
