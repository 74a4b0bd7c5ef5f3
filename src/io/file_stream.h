#pragma once

#include "io/stream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace listora {

enum class FileMode {
    Read,            // an existing file, reading only
    ReadWrite,       // an existing file, reading and writing
    ReadWriteCreate, // as ReadWrite, creating the file when it does not exist
    Truncate,        // a new or emptied file, writing only
};

// A buffered stream over a file. Reads and writes go through one buffer, so reading a database field by
// field makes one system call per buffer, not per field. Errors of the operating system are thrown as
// StreamError with its text; buffered writes reach the file at Flush, Close, Seek, SetSize, a read, or when
// the buffer is full.
class FileStream : public Stream {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    FileStream(std::filesystem::path path, FileMode mode);
    // Takes over an open descriptor (closed with the stream); path names it in messages.
    FileStream(int descriptor, std::filesystem::path path, FileMode mode);
    // Flushes what is still buffered, ignoring errors: call Flush or Close to learn of them.
    ~FileStream() override;

    std::uint64_t Size() const override;
    void Seek(std::uint64_t position) override;
    void SetSize(std::uint64_t size) override;
    void Flush() override;
    // Flushes and releases the file; the file is released even when flushing fails.
    void Close();

    bool IsOpen() const { return m_descriptor >= 0; }
    bool IsWritable() const { return m_writable; }
    const std::filesystem::path& Path() const { return m_path; }
    int Descriptor() const { return m_descriptor; }

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override;
    void WriteSlow(const void* data, std::size_t count) override;

private:
    enum class BufferState { Idle, Reading, Writing };

    void SetIdle(std::uint64_t position);
    void StartWriting();
    void FlushBuffer();
    std::size_t ReadAt(void* buffer, std::size_t count, std::uint64_t offset);
    void WriteAllAt(const void* data, std::size_t count, std::uint64_t offset);
    void ThrowIfClosed(const char* action) const;
    [[noreturn]] void ThrowSystemError(int errorNumber, const char* action) const;

    std::filesystem::path m_path;
    int m_descriptor = -1;
    bool m_readable = false;
    bool m_writable = false;
    std::uint64_t m_fileSize = 0; // as far as this stream has written or found it
    std::uint64_t m_writebackFrom = 0;
    std::unique_ptr<char[]> m_buffer;
    BufferState m_state = BufferState::Idle;
};

} // namespace listora
