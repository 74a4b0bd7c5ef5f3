/*
 * Keeps a stream's bytes in one large block and replaces that block when it runs out of room. The
 * base stream calls Grow through Reserve while the window still points at the old block, and
 * places the window anew afterwards.
 */
#include "io/bulk_memory_stream.h"

#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace listora {

namespace {

constexpr std::size_t kMinimumGrowth = std::size_t{1} << 20;

} // namespace

BulkMemoryStream::BulkMemoryStream(std::size_t capacity) {
    Reserve(capacity);
    PlaceWindow(0);
}

BulkMemoryStream::BulkMemoryStream(BulkMemory room) : m_memory(std::move(room)) {
    m_data = static_cast<char*>(m_memory.Data());
    m_capacity = m_memory.Size();
    PlaceWindow(0);
}

BulkMemory BulkMemoryStream::TakeRoom() {
    BulkMemory room = std::move(m_memory);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    PlaceWindow(0);
    return room;
}

void BulkMemoryStream::Grow(std::uint64_t capacity) {
    if (capacity > std::numeric_limits<std::size_t>::max() / 2) {
        throw StreamError(EFBIG, "Cannot grow a memory stream");
    }
    // Growing at least doubles the block: one byte more than 4 MiB gives 8 MiB, so the copying
    // stays proportional to the bytes written.
    const std::size_t grown = std::max({static_cast<std::size_t>(capacity), 2 * m_capacity, kMinimumGrowth});
    BulkMemory larger(grown);
    if (m_size != 0) {
        std::memcpy(larger.Data(), m_data, m_size);
    }
    m_memory = std::move(larger);
    m_data = static_cast<char*>(m_memory.Data());
    m_capacity = m_memory.Size();
}

} // namespace listora
