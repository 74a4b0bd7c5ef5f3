#include "io/memory_stream.h"

#include "io/file_bytes.h"
#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace listora {

namespace {

constexpr std::size_t kMinimumCapacity = 256;

} // namespace

MemoryStream::MemoryStream() {
    PlaceWindow(0);
}

MemoryStream::MemoryStream(std::string bytes) : m_buffer(std::move(bytes)) {
    m_data = m_buffer.data();
    m_capacity = m_buffer.size();
    m_size = m_buffer.size();
    PlaceWindow(0);
}

MemoryStream::MemoryStream(const void* data, std::size_t size)
    // The view is never written: the write window is always empty.
    : m_data(static_cast<char*>(const_cast<void*>(data))), m_capacity(size), m_size(size), m_readOnly(true) {
    PlaceWindow(0);
}

MemoryStream::MemoryStream(std::shared_ptr<const FileBytes> bytes)
    : m_data(bytes ? const_cast<char*>(bytes->Data()) : nullptr), m_capacity(bytes ? bytes->Size() : 0),
      m_size(m_capacity), m_lasting(std::move(bytes)) {
    // The bytes are never written: the write window stays empty until a write copies them.
    PlaceWindow(0);
}

std::uint64_t MemoryStream::Size() const {
    return std::max(m_size, static_cast<std::size_t>(m_cur - m_data));
}

void MemoryStream::Seek(std::uint64_t position) {
    CommitSize();
    PlaceWindow(position);
}

void MemoryStream::SetSize(std::uint64_t size) {
    ThrowIfReadOnly();
    CommitSize();
    Detach();
    const std::uint64_t position = Position();
    Reserve(size);
    if (size > m_size) {
        std::fill(m_data + m_size, m_data + size, '\0');
    }
    m_size = static_cast<std::size_t>(size);
    PlaceWindow(position);
}

std::string_view MemoryStream::Bytes() const {
    return {m_data, static_cast<std::size_t>(Size())};
}

std::string MemoryStream::TakeBytes() {
    CommitSize();
    std::string bytes;
    if (m_readOnly || m_lasting) {
        bytes.assign(m_data, m_size);
    } else {
        m_buffer.resize(m_size);
        bytes = std::move(m_buffer);
        m_buffer.clear();
        m_data = m_buffer.data();
        m_capacity = 0;
        m_size = 0;
    }
    PlaceWindow(0);
    return bytes;
}

std::size_t MemoryStream::ReadSlow(void* buffer, std::size_t count) {
    CommitSize();
    const std::uint64_t position = Position();
    std::size_t copied = 0;
    if (position < m_size) {
        copied = std::min(count, m_size - static_cast<std::size_t>(position));
        if (copied != 0) {
            std::memcpy(buffer, m_data + position, copied);
        }
    }
    PlaceWindow(position + copied);
    return copied;
}

void MemoryStream::WriteSlow(const void* data, std::size_t count) {
    ThrowIfReadOnly();
    if (count == 0) {
        return;
    }
    CommitSize();
    Detach();
    const std::uint64_t position = Position();
    if (count > std::numeric_limits<std::uint64_t>::max() - position) {
        throw StreamError(EFBIG, "Cannot write to a memory stream");
    }
    const std::uint64_t end = position + count;
    Reserve(end);
    if (position > m_size) {
        std::fill(m_data + m_size, m_data + position, '\0');
    }
    std::memcpy(m_data + position, data, count);
    m_size = std::max(m_size, static_cast<std::size_t>(end));
    PlaceWindow(end);
}

void MemoryStream::CommitSize() {
    m_size = static_cast<std::size_t>(Size());
}

void MemoryStream::PlaceWindow(std::uint64_t position) {
    if (position <= m_size) {
        char* cur = m_data + position;
        SetWindow(0, m_data, cur, m_data + m_size, m_readOnly || m_lasting ? m_data : m_data + m_capacity);
    } else {
        // Past the end the window is empty, so the first write comes through WriteSlow and fills the gap.
        SetWindow(position, m_data, m_data, m_data, m_data);
    }
}

void MemoryStream::Reserve(std::uint64_t capacity) {
    if (capacity <= m_capacity) {
        return;
    }
    if (capacity > m_buffer.max_size()) {
        throw StreamError(EFBIG, "Cannot grow a memory stream");
    }
    const std::size_t grown =
        std::max({static_cast<std::size_t>(capacity), m_capacity + m_capacity / 2, kMinimumCapacity});
    m_buffer.resize(std::min(grown, m_buffer.max_size()));
    m_data = m_buffer.data();
    m_capacity = m_buffer.size();
}

void MemoryStream::Detach() {
    if (!m_lasting) {
        return;
    }
    const std::uint64_t position = Position();
    m_buffer.assign(m_data, m_size);
    m_data = m_buffer.data();
    m_capacity = m_size;
    m_lasting.reset();
    PlaceWindow(position);
}

void MemoryStream::ThrowIfReadOnly() const {
    if (m_readOnly) {
        throw StreamError(EBADF, "Cannot write to a read-only memory stream");
    }
}

} // namespace listora
