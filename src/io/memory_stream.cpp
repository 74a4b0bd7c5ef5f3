/*
 * Supplies the storage behind a memory stream in three forms: its own string, a borrowed view, or
 * shared bytes. For a change the base calls CheckWritable, BeforeChange and, if room is short,
 * Grow, in that order, so a view throws before anything changes, and shared bytes are already in
 * m_buffer when Grow resizes it.
 */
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

MemoryStream::MemoryStream(const void* data, std::size_t size) : m_readOnly(true) {
    // The view is never written: the write window is always empty.
    m_data = static_cast<char*>(const_cast<void*>(data));
    m_capacity = size;
    m_size = size;
    PlaceWindow(0);
}

MemoryStream::MemoryStream(std::shared_ptr<const FileBytes> bytes) : m_lasting(std::move(bytes)) {
    // The bytes are never written: the write window stays empty until a write copies them.
    m_data = m_lasting ? const_cast<char*>(m_lasting->Data()) : nullptr;
    m_capacity = m_lasting ? m_lasting->Size() : 0;
    m_size = m_capacity;
    PlaceWindow(0);
}

std::string MemoryStream::TakeBytes() {
    CommitSize();
    std::string bytes;
    if (m_readOnly || m_lasting) {
        bytes.assign(m_data, m_size);
    } else {
        // The string is as long as the capacity, so the unused tail is cut off before the bytes
        // are handed over.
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

void MemoryStream::Grow(std::uint64_t capacity) {
    if (capacity > m_buffer.max_size()) {
        throw StreamError(EFBIG, "Cannot grow a memory stream");
    }
    // Room grows by half: asking for 1001 bytes with a capacity of 1000 gives 1500.
    const std::size_t grown =
        std::max({static_cast<std::size_t>(capacity), m_capacity + m_capacity / 2, kMinimumCapacity});
    // Resizing keeps the old bytes but may move them, so m_data is fetched anew.
    m_buffer.resize(std::min(grown, m_buffer.max_size()));
    m_data = m_buffer.data();
    m_capacity = m_buffer.size();
}

void MemoryStream::BeforeChange() {
    if (!m_lasting) {
        return;
    }
    const std::uint64_t position = Position();
    // The copy needs the shared bytes still held, and they must be released before PlaceWindow,
    // which asks WritesInPlace whether m_lasting is set.
    m_buffer.assign(m_data, m_size);
    m_data = m_buffer.data();
    m_capacity = m_size;
    m_lasting.reset();
    PlaceWindow(position);
}

void MemoryStream::CheckWritable() const {
    if (m_readOnly) {
        throw StreamError(EBADF, "Cannot write to a read-only memory stream");
    }
}

} // namespace listora
