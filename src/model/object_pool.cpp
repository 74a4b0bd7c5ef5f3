/*
 * Hands out equally sized places from large blocks. Allocate takes the most recently freed place
 * first, then the next unused one of the current block, and only then adds a block. Freed places
 * form a list stored in the places themselves, so keeping track of them needs no extra memory.
 */
#include "model/object_pool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace listora {

namespace {

// The first block holds a few tasks' worth; each next one doubles, up to this size.
constexpr std::size_t kFirstBlockBytes = 16 * 1024;
// Limits only the growth in Allocate; Reserve may ask for a larger block.
constexpr std::size_t kLargestGrowthBytes = 4 * 1024 * 1024;

} // namespace

ObjectPool::ObjectPool(std::size_t objectSize, std::size_t alignment) {
    // A freed place must hold a pointer, hence the minimum size and alignment. Size 20 with
    // alignment 8 gives a stride of 24.
    const std::size_t align = std::max<std::size_t>(alignment, alignof(void*));
    m_stride = (std::max(objectSize, sizeof(void*)) + align - 1) / align * align;
}

ObjectPool::~ObjectPool() = default;

void* ObjectPool::Allocate() {
    void* place = nullptr;
    if (m_freed != nullptr) {
        place = m_freed;
        std::memcpy(&m_freed, place, sizeof m_freed);
        --m_freedCount;
    } else {
        if (m_next == m_end) {
            const std::size_t lastBytes = m_blocks.empty() ? 0 : m_blocks.back().Size();
            const std::size_t bytes = std::clamp(2 * lastBytes, kFirstBlockBytes, kLargestGrowthBytes);
            // An object larger than the planned block still gets one place.
            AddBlock(std::max<std::size_t>(bytes / m_stride, 1));
        }
        place = m_next;
        m_next += m_stride;
    }
    ++m_live;
    return place;
}

void ObjectPool::Free(void* place) noexcept {
    PushFreed(place);
    --m_live;
}

// Leaves m_live alone, since AddBlock also passes places that were never handed out.
void ObjectPool::PushFreed(void* place) noexcept {
    std::memcpy(place, &m_freed, sizeof m_freed);
    m_freed = place;
    ++m_freedCount;
}

void ObjectPool::Reserve(std::size_t count) {
    const std::size_t room = m_freedCount + static_cast<std::size_t>(m_end - m_next) / m_stride;
    if (count > room) {
        AddBlock(count - room);
    }
}

void ObjectPool::Release() noexcept {
    if (m_live != 0) {
        return;
    }
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_next = nullptr;
    m_end = nullptr;
    m_freed = nullptr;
    m_freedCount = 0;
}

void ObjectPool::AddBlock(std::size_t places) {
    // Reserving first means the push_back below cannot fail for lack of room.
    m_blocks.reserve(m_blocks.size() + 1);
    BulkMemory block(places * m_stride);
    // What is left of the block in use joins the freed places, so that nothing is lost.
    for (; m_next != m_end; m_next += m_stride) {
        PushFreed(m_next);
    }
    m_next = static_cast<char*>(block.Data());
    m_end = m_next + block.Size() / m_stride * m_stride;
    m_blocks.push_back(std::move(block));
}

} // namespace listora
