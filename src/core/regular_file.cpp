/*
 * Reads a whole file into memory, testing type and size on the open descriptor so that they belong
 * to the very file being read; the limit applies to the reported size and again to the bytes
 * received.
 */
#include "core/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, bool* missing) {
    if (missing != nullptr) {
        *missing = false;
    }
    int fd = -1;
    do {
        // O_NONBLOCK lets the open of a pipe without a writer return at once instead of waiting
        // for one.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (missing != nullptr) {
            *missing = errno == ENOENT || errno == ENOTDIR;
        }
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
        // From here on an empty file yields an empty string, not nothing.
        bytes.emplace();
        bytes->reserve(static_cast<std::size_t>(info.st_size));
        char buffer[8192];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                bytes.reset();
                break;
            }
            if (count == 0) {
                break;
            }
            // The file may grow while it is read.
            if (bytes->size() + static_cast<std::size_t>(count) > maxBytes) {
                // With maxBytes 10, a file of 8 bytes that has grown to 12 ends here, so no
                // cut-off content is returned.
                bytes.reset();
                break;
            }
            bytes->append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace listora
