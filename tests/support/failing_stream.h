#pragma once

#include "io/memory_stream.h"
#include "io/stream.h"
#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace listora::test {

// A memory stream that takes the first writeLimit bytes written and then fails as a full disk does
// (after storing the part that still fits). Reads can be made to fail the same way after readLimit bytes,
// as a failing device does. It lends no window, so every operation reaches the checks below.
class FailingStream : public Stream {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    explicit FailingStream(std::size_t writeLimit, std::string initialBytes = {})
        : m_inner(std::move(initialBytes)), m_writeLimit(writeLimit) {}

    void SetReadLimit(std::size_t readLimit) { m_readLimit = readLimit; }
    void SetWriteError(int errorNumber) { m_writeError = errorNumber; }

    std::size_t BytesWritten() const { return m_written; }
    std::size_t BytesRead() const { return m_read; }
    std::string_view Bytes() const { return m_inner.Bytes(); }

    std::uint64_t Size() const override { return m_inner.Size(); }
    void Seek(std::uint64_t position) override {
        m_inner.Seek(position);
        SetEmptyWindow(position);
    }
    void SetSize(std::uint64_t size) override { m_inner.SetSize(size); }

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override {
        const std::size_t allowed = std::min(count, m_readLimit - m_read);
        const std::size_t got = m_inner.Read(buffer, allowed);
        m_read += got;
        SetEmptyWindow(m_inner.Position());
        if (got < count && m_read == m_readLimit && m_inner.Position() < m_inner.Size()) {
            throw StreamError(EIO, "Cannot read test stream");
        }
        return got;
    }

    void WriteSlow(const void* data, std::size_t count) override {
        const std::size_t allowed = std::min(count, m_writeLimit - m_written);
        m_inner.Write(data, allowed);
        m_written += allowed;
        SetEmptyWindow(m_inner.Position());
        if (allowed < count) {
            throw StreamError(m_writeError, "Cannot write test stream");
        }
    }

private:
    MemoryStream m_inner;
    std::size_t m_writeLimit;
    std::size_t m_readLimit = kNoLimit;
    std::size_t m_written = 0;
    std::size_t m_read = 0;
    int m_writeError = ENOSPC;
};

} // namespace listora::test
