/*
 * Reads, writes and resizes a stream held in one block, as the slow path behind the window's plain
 * copies, which move only m_cur. A change is first checked for permission, then the written end is
 * taken into m_size, then the derived stream may copy or grow its storage, and last the window is
 * placed on the block as it now is.
 */
#include "io/contiguous_stream.h"

#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace listora {

std::uint64_t ContiguousStream::Size() const {
    // Plain copies can carry m_cur past m_size: with m_size 10, writing 5 bytes at position 8
    // gives 13.
    return std::max(m_size, static_cast<std::size_t>(m_cur - m_data));
}

void ContiguousStream::Seek(std::uint64_t position) {
    CommitSize();
    PlaceWindow(position);
}

void ContiguousStream::SetSize(std::uint64_t size) {
    CheckWritable();
    CommitSize();
    BeforeChange();
    const std::uint64_t position = Position();
    Reserve(size);
    if (size > m_size) {
        // The block may hold bytes of a longer size before: what the stream grows by reads as zeros.
        std::memset(m_data + m_size, 0, static_cast<std::size_t>(size) - m_size);
    }
    m_size = static_cast<std::size_t>(size);
    PlaceWindow(position);
}

std::string_view ContiguousStream::Bytes() const {
    return {m_data, static_cast<std::size_t>(Size())};
}

std::size_t ContiguousStream::ReadSlow(void* buffer, std::size_t count) {
    // Without this, a position moved past m_size by plain copies would look like a gap, and the
    // written bytes would drop out of the size.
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

void ContiguousStream::WriteSlow(const void* data, std::size_t count) {
    CheckWritable();
    if (count == 0) {
        return;
    }
    CommitSize();
    BeforeChange();
    const std::uint64_t position = Position();
    // Subtracting here keeps position + count from wrapping round.
    if (count > std::numeric_limits<std::size_t>::max() - position) {
        throw StreamError(EFBIG, "Cannot write to a memory stream");
    }
    const std::uint64_t end = position + count;
    Reserve(end);
    // With 10 bytes held and position 15, writing 3 bytes clears offsets 10 to 14 and gives size
    // 18.
    if (position > m_size) {
        std::memset(m_data + m_size, 0, static_cast<std::size_t>(position) - m_size);
    }
    std::memcpy(m_data + position, data, count);
    m_size = std::max(m_size, static_cast<std::size_t>(end));
    PlaceWindow(end);
}

void ContiguousStream::CommitSize() {
    m_size = static_cast<std::size_t>(Size());
}

void ContiguousStream::PlaceWindow(std::uint64_t position) {
    if (position <= m_size) {
        // A write end of m_data never lies above the position, so it sends each write to
        // WriteSlow.
        SetWindow(0, m_data, m_data + position, m_data + m_size, WritesInPlace() ? m_data + m_capacity : m_data);
    } else {
        // Past the end the window is empty, so the first write comes through WriteSlow and fills the gap.
        SetWindow(position, m_data, m_data, m_data, m_data);
    }
}

void ContiguousStream::Reserve(std::uint64_t capacity) {
    if (capacity > m_capacity) {
        Grow(capacity);
    }
}

} // namespace listora
