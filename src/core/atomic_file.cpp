#include "core/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

constexpr int kAttempts = 16;
constexpr std::size_t kSuffixLength = 8;
constexpr char kSuffixChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kTemporaryEnd = ".tmp";

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The file that is really meant: the target of a symbolic link, so the link survives the write.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return path;
    }
    return resolved;
}

std::string RandomSuffix() {
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixChars - 2);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) {
        c = kSuffixChars[pick(random)];
    }
    return suffix;
}

// ".NAME.XXXXXXXX.tmp" for the file NAME, exactly as AtomicFile makes it.
bool IsTemporaryNameOf(std::string_view name, std::string_view baseName) {
    const std::size_t length = 1 + baseName.size() + 1 + kSuffixLength + kTemporaryEnd.size();
    if (name.size() != length || name[0] != '.' || name.substr(1, baseName.size()) != baseName ||
        name[1 + baseName.size()] != '.' || !name.ends_with(kTemporaryEnd)) {
        return false;
    }
    const std::string_view suffix = name.substr(2 + baseName.size(), kSuffixLength);
    return suffix.find_first_not_of(std::string_view(kSuffixChars, sizeof kSuffixChars - 1)) == std::string_view::npos;
}

bool TryLock(int descriptor) {
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when path still names the file open at descriptor.
bool StillNamed(const std::string& path, int descriptor) {
    struct stat named {};
    struct stat held {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(descriptor, &held) == 0 && SameFile(named, held);
}

} // namespace

AtomicFileError::AtomicFileError(int errorNumber, std::string path, const char* step)
    : std::system_error(errorNumber, std::generic_category(), "Cannot write \"" + path + "\" (" + step + ")"),
      m_path(std::move(path)), m_step(step) {}

AtomicFile::AtomicFile(const std::string& path, AtomicFileOptions options) : m_path(path) {
    if (path.empty()) {
        Fail(ENOENT, "no file name");
    }
    m_target = options.followLink ? ResolveTarget(path) : path;
    m_folder = FolderOf(m_target);
    const std::string baseName = BaseNameOf(m_target);

    struct stat old {};
    // A link that is replaced itself lends neither its mode nor its owner.
    const bool hadFile = ::lstat(m_target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (hadFile && S_ISDIR(old.st_mode)) {
        Fail(EISDIR, "a folder has that name");
    }

    for (int attempt = 0; attempt < kAttempts && m_descriptor < 0; ++attempt) {
        m_temporary = m_folder + "/." + baseName + "." + RandomSuffix() + std::string(kTemporaryEnd);
        // A new file gets the asked mode (less the umask) within the limit; an old one's is copied below.
        const mode_t mode = (hadFile ? 0600 : options.newFileMode) & options.modeLimit;
        const int descriptor = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0) {
            if (errno == EEXIST || errno == EINTR) {
                continue;
            }
            const int error = errno;
            m_temporary.clear();
            Fail(error, "creating a temporary file");
        }
        // A cleaner that took the file for a crash's leftover between the two steps has removed it by
        // the time the lock is ours: then the name is no longer ours either.
        if (TryLock(descriptor) && StillNamed(m_temporary, descriptor)) {
            m_descriptor = descriptor;
        } else {
            ::close(descriptor);
        }
    }
    if (m_descriptor < 0) {
        m_temporary.clear();
        Fail(EEXIST, "creating a temporary file");
    }
    if (hadFile) {
        // Only root may give the file away; for anyone else the owner is already right.
        if (::fchown(m_descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            const int error = errno;
            Abandon();
            Fail(error, "keeping the owner");
        }
        if (::fchmod(m_descriptor, old.st_mode & 07777 & options.modeLimit) != 0) {
            const int error = errno;
            Abandon();
            Fail(error, "keeping the permissions");
        }
    }
}

AtomicFile::~AtomicFile() {
    if (!m_committed) {
        Abandon();
    }
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            Abandon();
            Fail(error, "writing");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        m_written += static_cast<std::uint64_t>(written);
    }
    StartWritingBack(m_descriptor, m_writebackFrom, m_written);
}

void StartWritingBack(int descriptor, std::uint64_t& from, std::uint64_t end) {
    static constexpr std::uint64_t kGathered = 8U << 20;
    if (end < from + kGathered) {
        return;
    }
    ::sync_file_range(descriptor, static_cast<off_t>(from), static_cast<off_t>(end - from), SYNC_FILE_RANGE_WRITE);
    from = end;
}

int AtomicFile::ReleaseDescriptor() {
    m_released = std::exchange(m_descriptor, -1);
    return m_released;
}

void AtomicFile::Commit(const std::function<void(int descriptor)>& beforeRename) {
    const int descriptor = m_descriptor >= 0 ? m_descriptor : m_released;
    if (::fsync(descriptor) != 0) {
        const int error = errno;
        Abandon();
        Fail(error, "flushing to disk");
    }
    if (beforeRename) {
        try {
            beforeRename(descriptor);
        } catch (...) {
            Abandon();
            throw;
        }
    }
    if (m_descriptor >= 0 && ::close(std::exchange(m_descriptor, -1)) != 0) {
        const int error = errno;
        Abandon();
        Fail(error, "closing");
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        Abandon();
        Fail(error, "replacing the old file");
    }
    m_committed = true;
    // A crash right after the rename must not bring the old folder entry back; some file systems cannot
    // flush a folder, and the new file is in place regardless.
    const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void AtomicFile::Fail(int error, const char* step) {
    throw AtomicFileError(error, m_path, step);
}

void AtomicFile::Abandon() noexcept {
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    if (m_descriptor >= 0) {
        ::close(std::exchange(m_descriptor, -1));
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, AtomicFileOptions options) {
    AtomicFile file(path, options);
    file.Write(bytes);
    file.Commit();
}

int RemoveStaleTemporaryFiles(const std::string& path) {
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string baseName = BaseNameOf(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!IsTemporaryNameOf(name, baseName)) {
            continue;
        }
        const std::string candidate = folder + "/" + std::string(name);
        const int descriptor = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat info {};
        // A live writer holds its lock until its rename; the removal happens under our lock, so a writer
        // that locks the file after us finds it gone and picks another name.
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && TryLock(descriptor) &&
            StillNamed(candidate, descriptor) && ::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
        ::close(descriptor);
    }
    ::closedir(listing);
    return removed;
}

} // namespace listora
