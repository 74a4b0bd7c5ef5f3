#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace listora {

// A seekable byte stream.
//
// A derived stream lends the base a window of its memory (the buffer of a file stream, the bytes of a
// memory stream): [m_cur, m_readEnd) can be read and [m_cur, m_writeEnd) written with a plain copy, so
// reading a database field by field costs no virtual call per field. ReadSlow and WriteSlow run only when
// the window cannot serve a request; they move, refill or flush the window.
class Stream {
public:
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Reads up to count bytes into buffer and returns how many were read: fewer only at the end.
    std::size_t Read(void* buffer, std::size_t count) {
        if (count != 0 && count <= ReadableInWindow()) {
            std::memcpy(buffer, m_cur, count);
            m_cur += count;
            return count;
        }
        return ReadSlow(buffer, count);
    }

    // Writes all count bytes or throws StreamError.
    void Write(const void* data, std::size_t count) {
        if (count != 0 && count <= WritableInWindow()) {
            std::memcpy(m_cur, data, count);
            m_cur += count;
            return;
        }
        WriteSlow(data, count);
    }

    // When the window holds the next count bytes: moves past them and returns where they are (valid until
    // the next operation on the stream). Otherwise returns null and moves nothing.
    const char* ReadInPlace(std::size_t count) {
        if (count == 0 || count > ReadableInWindow()) {
            return nullptr;
        }
        const char* bytes = m_cur;
        m_cur += count;
        return bytes;
    }

    // The next count bytes when the window holds them, without moving past them; otherwise null.
    const char* PeekInPlace(std::size_t count) const {
        return count != 0 && count <= ReadableInWindow() ? m_cur : nullptr;
    }

    std::uint64_t Position() const { return m_windowPosition + static_cast<std::uint64_t>(m_cur - m_windowStart); }
    virtual std::uint64_t Size() const = 0;
    // Bytes between the position and the end; 0 when the position is past the end.
    std::uint64_t Remaining() const;
    bool AtEnd() const { return Remaining() == 0; }

    // A position past the end reads nothing; a write there fills the gap with zero bytes.
    virtual void Seek(std::uint64_t position) = 0;
    // Cuts the stream to size bytes or extends it with zero bytes; the position does not move.
    virtual void SetSize(std::uint64_t size) = 0;
    // Hands buffered writes to the underlying store; their errors surface here at the latest.
    virtual void Flush() {}

    // Whoever keeps what this returns keeps every byte that ReadInPlace and PeekInPlace give valid and
    // unchanged, after the stream is gone; none when those bytes live only until the stream moves on (a
    // buffer that is refilled, bytes the caller lends). A reader may then hold on to views of them instead
    // of copies.
    virtual std::shared_ptr<const void> LastingBytes() const { return nullptr; }

protected:
    Stream() = default;

    virtual std::size_t ReadSlow(void* buffer, std::size_t count) = 0;
    virtual void WriteSlow(const void* data, std::size_t count) = 0;

    // windowStart lies at stream offset windowPosition; cur is the position. Pass readEnd and writeEnd equal
    // to cur (or below it) for a window that cannot read or write.
    void SetWindow(std::uint64_t windowPosition, char* windowStart, char* cur, const char* readEnd, char* writeEnd) {
        m_windowPosition = windowPosition;
        m_windowStart = windowStart;
        m_cur = cur;
        m_readEnd = readEnd;
        m_writeEnd = writeEnd;
    }
    // No window at all: every operation goes to the slow path.
    void SetEmptyWindow(std::uint64_t position) { SetWindow(position, nullptr, nullptr, nullptr, nullptr); }

    std::uint64_t m_windowPosition = 0;
    char* m_windowStart = nullptr;
    char* m_cur = nullptr;
    const char* m_readEnd = nullptr;
    char* m_writeEnd = nullptr;

private:
    // The ends may lie below m_cur (a window that only writes, or only reads).
    std::size_t ReadableInWindow() const { return m_readEnd > m_cur ? static_cast<std::size_t>(m_readEnd - m_cur) : 0; }
    std::size_t WritableInWindow() const {
        return m_writeEnd > m_cur ? static_cast<std::size_t>(m_writeEnd - m_cur) : 0;
    }
};

} // namespace listora
