/*
 * Creates a file under a fresh random name, owns its descriptor and writes to it. The public
 * constructor passes RandomPart to the second one, which tries names until an exclusive create
 * succeeds. From then on m_fd is the ownership mark: a value of 0 or more is closed exactly once,
 * by Close, the destructor or a move assignment, and -1 means there is nothing to close.
 * WriteUniqueFile runs the whole sequence of create, write and close, and removes the file if
 * writing or closing fails.
 */
#include "core/unique_file.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace listora {

namespace {

constexpr int kAttempts = 100;
constexpr std::size_t kRandomLength = 16;

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// 16 characters of 36 give about 82 bits: a name another user cannot guess ahead of us.
std::string RandomPart() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kRandomLength> bytes{};
    std::size_t filled = 0;
    // getrandom may be interrupted by a signal or deliver fewer bytes than asked, so each round
    // continues at filled until all 16 are there.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno, "Cannot make a random file name");
        }
        filled += static_cast<std::size_t>(got);
    }
    std::string part;
    part.reserve(bytes.size());
    // 252 is the largest multiple of 36 below 256; a byte past it would favour the first letters.
    for (unsigned char byte : bytes) {
        // 252 is 7 times 36, so each character stands for exactly seven byte values; a 253 is
        // drawn again. An interrupted call leaves the byte as it was, still too large, and the
        // loop repeats.
        while (byte >= 252) {
            if (::getrandom(&byte, 1, 0) != 1 && errno != EINTR)
                Fail(errno, "Cannot make a random file name");
        }
        part += kChars[byte % 36];
    }
    return part;
}

// "/tmp" and "/tmp/" both give "/tmp/name"; an empty folder gives the bare name, which matches the
// "." opened by the constructor.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

UniqueFile::UniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension)
    : UniqueFile(folder, prefix, extension, RandomPart) {}

UniqueFile::UniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension,
                       const std::function<std::string()>& randomPart) {
    if (prefix.find('/') != std::string_view::npos || extension.find('/') != std::string_view::npos)
        throw std::invalid_argument("A file name part holds a slash");
    const std::string where = folder.empty() ? std::string(".") : folder;
    // The folder is opened once, so every attempt lands in the same folder even if its path is
    // swapped meanwhile; the folder path itself may be a link (as a temporary folder often is).
    const int dirFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        Fail(errno, "Cannot open the folder \"" + where + "\"");
    // A taken name and an interrupted open each use up one of the 100 attempts; a descriptor in
    // m_fd ends the loop early.
    for (int attempt = 0; attempt < kAttempts && m_fd < 0; ++attempt) {
        const std::string name = std::string(prefix) + randomPart() + std::string(extension);
        // The random part may come from a caller's function, so the assembled name is checked as
        // well: with a slash in it, openat could leave the opened folder.
        if (name.find('/') != std::string::npos) {
            ::close(dirFd);
            throw std::invalid_argument("A file name part holds a slash");
        }
        // O_EXCL with O_CREAT refuses any existing name, a planted link above all; O_NOFOLLOW
        // says so once more.
        const int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_path = Join(folder, name);
        } else if (errno != EEXIST && errno != EINTR) {
            // Saved first, because the close that follows may overwrite errno.
            const int error = errno;
            ::close(dirFd);
            Fail(error, "Cannot create a file in \"" + where + "\"");
        }
    }
    ::close(dirFd);
    if (m_fd < 0)
        Fail(EEXIST, "Cannot create a file in \"" + where + "\"");
}

// An error from this close is lost; a caller who must know that the data arrived calls Close
// first.
UniqueFile::~UniqueFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
UniqueFile::UniqueFile(UniqueFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)) {}

UniqueFile& UniqueFile::operator=(UniqueFile&& other) noexcept {
    // Without this test, a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void UniqueFile::Write(std::string_view bytes) {
    if (m_fd < 0)
        Fail(EBADF, "Cannot write \"" + m_path + "\"");
    // write may accept only part of the data: if 4 of 10 bytes are taken, the next round offers
    // the remaining 6.
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno, "Cannot write \"" + m_path + "\"");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void UniqueFile::Close() {
    if (m_fd < 0)
        return;
    // Cleared before the close, so that even after a failed one the destructor does not close the
    // same number again, which may by then belong to another file.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        Fail(errno, "Cannot write \"" + m_path + "\"");
}

std::string WriteUniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension,
                            std::string_view bytes) {
    UniqueFile file(folder, prefix, extension);
    // Close stands inside the try so that a late write error removes the file too. The name can be
    // unlinked while the descriptor is still open; the destructor closes it during unwinding.
    try {
        file.Write(bytes);
        file.Close();
    } catch (...) {
        ::unlink(file.Path().c_str());
        throw;
    }
    return file.Path();
}

} // namespace listora
