#include "core/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

[[noreturn]] void Fail(int error, const std::string& path, const char* step) {
    throw std::system_error(error, std::generic_category(), "Cannot write \"" + path + "\" (" + step + ")");
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file that is really meant: the target of a symbolic link, so the link survives the save.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = kChars[pick(random)];
    return suffix;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A crash right after the rename must not bring the old directory entry back.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty())
        Fail(ENOENT, path, "no file name");
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string baseName = target.substr(target.find_last_of('/') + 1);

    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode))
        Fail(EISDIR, path, "a folder has that name");

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + "/." + baseName + "." + RandomSuffix() + ".tmp";
        // A new file gets the usual mode (0666 less the umask); an old one's mode is copied below.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, hadFile ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            Fail(errno, path, "creating a temporary file");
    }
    if (fd < 0)
        Fail(EEXIST, path, "creating a temporary file");

    auto abandon = [&](int error, const char* step) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(error, path, step);
    };

    if (hadFile) {
        // Only root may give the file away; for anyone else the owner is already right.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            abandon(errno, "keeping the owner");
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            abandon(errno, "keeping the permissions");
    }
    if (!WriteAll(fd, bytes))
        abandon(errno, "writing");
    if (::fsync(fd) != 0)
        abandon(errno, "flushing to disk");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, path, "closing");
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, path, "replacing the old file");
    }
    SyncFolder(folder);
}

} // namespace listora
