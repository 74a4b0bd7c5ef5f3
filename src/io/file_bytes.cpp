#include "io/file_bytes.h"

#include "io/stream_error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

[[noreturn]] void Throw(int errorNumber, const std::filesystem::path& path) {
    throw StreamError(errorNumber, "Cannot read file \"" + path.string() + "\"");
}

// An unnamed file in the folder of path holding the first size bytes of descriptor; -1 when none can be
// made. The system copies (or, where the file system can, shares) the blocks itself.
int PrivateCopyOf(int descriptor, const std::filesystem::path& path, std::size_t size) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int copy = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (copy < 0) {
        return -1;
    }
    loff_t from = 0;
    while (static_cast<std::size_t>(from) < size) {
        const ssize_t copied =
            ::copy_file_range(descriptor, &from, copy, nullptr, size - static_cast<std::size_t>(from), 0);
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        if (copied <= 0) {
            ::close(copy);
            return -1;
        }
    }
    return copy;
}

} // namespace

FileBytes::~FileBytes() {
    if (m_mapped) {
        ::munmap(m_data, m_size);
    }
}

void FileBytes::LetPagesGo() const {
    if (m_mapped) {
        // The mapping is private and read-only, so no page of it was ever copied: dropping them loses
        // nothing, and the next read maps the file's own page again.
        ::madvise(m_data, m_size, MADV_DONTNEED);
    }
}

bool FileBytes::MapAndClose(int descriptor, std::size_t size) {
    if (descriptor < 0) {
        return false;
    }
    // Read-only and private: the pages are the file cache's own, filled in one go, never copied.
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    ::close(descriptor);
    if (mapped == MAP_FAILED) {
        return false;
    }
    m_data = static_cast<char*>(mapped);
    m_size = size;
    m_mapped = true;
    return true;
}

std::shared_ptr<const FileBytes> FileBytes::Take(int descriptor, const std::filesystem::path& path, Source source) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        Throw(errno, path);
    }
    std::shared_ptr<FileBytes> bytes(new FileBytes);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        return bytes;
    }
    if (source == Source::PrivateCopy && S_ISREG(status.st_mode)) {
        // The mapping keeps the copy; without a name it goes with the mapping.
        if (bytes->MapAndClose(PrivateCopyOf(descriptor, path, size), size)) {
            return bytes;
        }
        // No copy to be had: the bytes are read into memory of their own.
    }
    if (source == Source::Mapped && S_ISREG(status.st_mode)) {
        // A mapping holds on to the open file it was made through, and with it any lock taken on that: it is
        // made through the same file opened anew, so that the caller's lock ends when the caller closes.
        const int own = ::open(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), O_RDONLY | O_CLOEXEC);
        struct stat ownStatus {};
        if (own >= 0 && ::fstat(own, &ownStatus) == 0 && ownStatus.st_dev == status.st_dev &&
            ownStatus.st_ino == status.st_ino) {
            if (bytes->MapAndClose(own, size)) {
                return bytes;
            }
        } else if (own >= 0) {
            ::close(own);
        }
        // No way to map the file on its own (a file system that cannot map, no /proc): it is read instead.
    }
    // One pass into memory that nobody clears first; a file that shrank meanwhile gives what it still has.
    bytes->m_owned = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, bytes->m_owned.get() + done, size - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Throw(errno, path);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes->m_data = bytes->m_owned.get();
    bytes->m_size = done;
    return bytes;
}

std::shared_ptr<const FileBytes> FileBytes::Copy(std::string_view text) {
    std::shared_ptr<FileBytes> bytes(new FileBytes);
    if (!text.empty()) {
        bytes->m_owned = std::make_unique_for_overwrite<char[]>(text.size());
        std::memcpy(bytes->m_owned.get(), text.data(), text.size());
        bytes->m_data = bytes->m_owned.get();
        bytes->m_size = text.size();
    }
    return bytes;
}

} // namespace listora
