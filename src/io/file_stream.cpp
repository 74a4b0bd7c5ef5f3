/*
 * Buffers file access through one block of memory that is either idle, holding read-ahead, or
 * collecting bytes to write. The inline Read and Write of Stream work inside the window lent by
 * SetWindow; when it cannot serve a request, ReadSlow or WriteSlow refills it, flushes it or
 * changes its state. Pending writes are flushed before a read, a move or a resize touches the
 * file, so those steps see them. File offsets come from Position() and are passed explicitly, so
 * the descriptor's own offset plays no part.
 */
#include "io/file_stream.h"

#include "core/atomic_file.h"
#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

int OpenFlags(FileMode mode) {
    switch (mode) {
    case FileMode::Read:
        return O_RDONLY;
    case FileMode::ReadWrite:
        return O_RDWR;
    case FileMode::ReadWriteCreate:
        return O_RDWR | O_CREAT;
    case FileMode::Truncate:
        return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

} // namespace

FileStream::FileStream(std::filesystem::path path, FileMode mode)
    : m_path(std::move(path)), m_readable(mode != FileMode::Truncate), m_writable(mode != FileMode::Read),
      m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
    int descriptor = -1;
    // Without blocking: a pipe or device put where a file is expected must not stall the program.
    do {
        // A file made here holds the user's data: 0600.
        descriptor = ::open(m_path.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        ThrowSystemError(errno, "Cannot open file");
    }
    struct stat status {};
    // No destructor runs when a constructor throws, so failures are gathered here and the
    // descriptor is closed once below. Saving errno now keeps that close from overwriting it.
    int error = 0;
    const char* action = "Cannot open file";
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        // A directory can be opened for reading without an error, so it has to be turned away
        // here.
        error = EISDIR;
    } else if (!S_ISREG(status.st_mode) && m_readable) {
        // What is read must be a file; writing alone may go to a device.
        error = EINVAL;
        action = "Cannot open what is not a regular file:";
    }
    if (error != 0) {
        ::close(descriptor);
        ThrowSystemError(error, action);
    }
    m_descriptor = descriptor;
    m_fileSize = static_cast<std::uint64_t>(status.st_size);
    SetIdle(0);
}

// The descriptor is closed here when fstat fails. The mode only decides which operations are
// allowed: Truncate empties nothing here, and the descriptor must already permit what the mode
// promises.
FileStream::FileStream(int descriptor, std::filesystem::path path, FileMode mode)
    : m_path(std::move(path)), m_readable(mode != FileMode::Truncate), m_writable(mode != FileMode::Read),
      m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        ThrowSystemError(error, "Cannot open file");
    }
    m_descriptor = descriptor;
    m_fileSize = static_cast<std::uint64_t>(status.st_size);
    SetIdle(0);
}

FileStream::~FileStream() {
    if (m_descriptor < 0) {
        return;
    }
    try {
        FlushBuffer();
    } catch (...) {
        // A destructor cannot report; callers that care call Flush or Close first.
    }
    ::close(m_descriptor);
}

std::uint64_t FileStream::Size() const {
    // Buffered bytes are not yet in m_fileSize: with 100 bytes in the file and 30 pending from
    // offset 90, the size is 120. The maximum keeps an overwrite in the middle from shrinking it.
    return m_state == BufferState::Writing ? std::max(m_fileSize, Position()) : m_fileSize;
}

void FileStream::Seek(std::uint64_t position) {
    ThrowIfClosed("Cannot seek in file");
    // A move inside the read-ahead only shifts the cursor. The window's end counts as inside:
    // nothing is left to read there, so the next read refills from that offset.
    if (m_state == BufferState::Reading && position >= m_windowPosition &&
        position - m_windowPosition <= static_cast<std::uint64_t>(m_readEnd - m_windowStart)) {
        m_cur = m_windowStart + (position - m_windowPosition);
        return;
    }
    FlushBuffer();
    SetIdle(position);
}

void FileStream::SetSize(std::uint64_t size) {
    ThrowIfClosed("Cannot resize file");
    if (!m_writable) {
        ThrowSystemError(EBADF, "Cannot resize file opened for reading");
    }
    FlushBuffer();
    const std::uint64_t position = Position();
    if (::ftruncate(m_descriptor, static_cast<off_t>(size)) != 0) {
        ThrowSystemError(errno, "Cannot resize file");
    }
    m_fileSize = size;
    // Read-ahead may hold bytes that were just cut off, so the window is dropped while the
    // position stays.
    SetIdle(position);
}

void FileStream::Flush() {
    ThrowIfClosed("Cannot write file");
    FlushBuffer();
}

void FileStream::Close() {
    if (m_descriptor < 0) {
        return;
    }
    const int descriptor = m_descriptor;
    try {
        FlushBuffer();
    } catch (...) {
        // The descriptor had to stay set for the flush. Clearing it before closing makes a later
        // Close or the destructor do nothing, and the bytes that could not be written are given
        // up.
        m_descriptor = -1;
        SetIdle(0);
        ::close(descriptor);
        throw;
    }
    m_descriptor = -1;
    SetIdle(0);
    // On Linux the descriptor is released even when close reports EINTR, so this is neither an
    // error nor a reason to close again.
    if (::close(descriptor) != 0 && errno != EINTR) {
        ThrowSystemError(errno, "Cannot close file");
    }
}

std::size_t FileStream::ReadSlow(void* buffer, std::size_t count) {
    ThrowIfClosed("Cannot read file");
    if (!m_readable) {
        ThrowSystemError(EBADF, "Cannot read file opened for writing");
    }
    FlushBuffer();
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // What is left of the read-ahead goes first: with 10 bytes left and 100 wanted, these 10 are
    // copied and the loop fetches the other 90 from the window's end onwards.
    if (m_state == BufferState::Reading && m_readEnd > m_cur) {
        done = std::min(count, static_cast<std::size_t>(m_readEnd - m_cur));
        std::memcpy(out, m_cur, done);
        m_cur += done;
    }
    while (done < count) {
        const std::uint64_t position = Position();
        const std::size_t wanted = count - done;
        if (wanted >= kBufferSize) {
            // A large read goes straight into the caller's memory.
            const std::size_t got = ReadAt(out + done, wanted, position);
            // The buffer no longer matches the position, so it is emptied. A short read just loops
            // again; only 0 bytes means the end.
            SetIdle(position + got);
            if (got == 0) {
                break;
            }
            done += got;
            continue;
        }
        const std::size_t got = ReadAt(m_buffer.get(), kBufferSize, position);
        if (got == 0) {
            SetIdle(position);
            break;
        }
        char* start = m_buffer.get();
        // The write end equals the start, so the next write misses the fast path and WriteSlow can
        // switch the state first.
        SetWindow(position, start, start, start + got, start);
        m_state = BufferState::Reading;
        const std::size_t taken = std::min(got, wanted);
        std::memcpy(out + done, m_cur, taken);
        m_cur += taken;
        done += taken;
    }
    return done;
}

void FileStream::WriteSlow(const void* data, std::size_t count) {
    ThrowIfClosed("Cannot write file");
    if (!m_writable) {
        ThrowSystemError(EBADF, "Cannot write file opened for reading");
    }
    if (count == 0) {
        return;
    }
    if (m_state != BufferState::Writing) {
        StartWriting();
    }
    const char* in = static_cast<const char*>(data);
    while (count != 0) {
        // Only an empty buffer may be bypassed, or these bytes would overtake pending ones. With
        // 10 bytes pending and 200000 to write, 65526 fill and flush the buffer, then 134474 go
        // directly.
        if (m_cur == m_windowStart && count >= kBufferSize) {
            // A large write goes straight from the caller's memory.
            WriteAllAt(in, count, m_windowPosition);
            m_windowPosition += count;
            m_fileSize = std::max(m_fileSize, m_windowPosition);
            return;
        }
        // A fast write can fill the buffer exactly; taken is then 0 and the flush below makes
        // room.
        const std::size_t taken = std::min(count, static_cast<std::size_t>(m_writeEnd - m_cur));
        std::memcpy(m_cur, in, taken);
        m_cur += taken;
        in += taken;
        count -= taken;
        if (m_cur == m_writeEnd) {
            FlushBuffer();
        }
    }
}

void FileStream::SetIdle(std::uint64_t position) {
    char* start = m_buffer.get();
    // With all pointers equal, neither fast path has any bytes, so the next operation reaches the
    // slow path and its checks, also after Close.
    SetWindow(position, start, start, start, start);
    m_state = BufferState::Idle;
}

void FileStream::StartWriting() {
    // Read-ahead is dropped: the buffer now collects bytes for the file at the current position.
    char* start = m_buffer.get();
    // The read end equals the start, so a read after this goes to ReadSlow, which flushes first.
    SetWindow(Position(), start, start, start, start + kBufferSize);
    m_state = BufferState::Writing;
}

void FileStream::FlushBuffer() {
    if (m_state != BufferState::Writing || m_cur == m_windowStart) {
        return;
    }
    const auto pending = static_cast<std::size_t>(m_cur - m_windowStart);
    // On failure the bytes stay buffered and the position unchanged, so the caller may try again.
    WriteAllAt(m_windowStart, pending, m_windowPosition);
    // Advancing the window by what the cursor gives back leaves Position() unchanged: offset 100
    // with 30 pending becomes offset 130 with none.
    m_windowPosition += pending;
    m_fileSize = std::max(m_fileSize, m_windowPosition);
    m_cur = m_windowStart;
}

std::size_t FileStream::ReadAt(void* buffer, std::size_t count, std::uint64_t offset) {
    for (;;) {
        const ssize_t got = ::pread(m_descriptor, buffer, count, static_cast<off_t>(offset));
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            ThrowSystemError(errno, "Cannot read file");
        }
    }
}

void FileStream::WriteAllAt(const void* data, std::size_t count, std::uint64_t offset) {
    const char* in = static_cast<const char*>(data);
    while (count != 0) {
        // pwrite may take only part of the bytes, so the loop goes on behind what was written.
        const ssize_t written = ::pwrite(m_descriptor, in, count, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowSystemError(errno, "Cannot write file");
        }
        // Without this, a write that makes no progress would loop forever.
        if (written == 0) {
            ThrowSystemError(EIO, "Cannot write file");
        }
        in += written;
        offset += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
    StartWritingBack(m_descriptor, m_writebackFrom, offset);
}

void FileStream::ThrowIfClosed(const char* action) const {
    if (m_descriptor < 0) {
        ThrowSystemError(EBADF, action);
    }
}

void FileStream::ThrowSystemError(int errorNumber, const char* action) const {
    throw StreamError(errorNumber, std::string(action) + " \"" + m_path.string() + "\"");
}

} // namespace listora
