#pragma once

#include "core/bulk_memory.h"

#include <cstddef>
#include <vector>

namespace listora {

// Places for the objects of one owner, all of one size, taken from blocks of many places each: reading a
// database of many tasks then asks the system for memory a few times (in huge pages where it gives them)
// instead of asking the allocator once per task. A freed place is used again by the next object made.
class ObjectPool {
public:
    // objectSize and alignment as sizeof and alignof give them; alignment at most 16.
    ObjectPool(std::size_t objectSize, std::size_t alignment);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Uninitialised room for one object. Throws std::bad_alloc.
    void* Allocate();
    // Takes back a place Allocate gave, whose object has been destroyed.
    void Free(void* place) noexcept;
    // Makes sure that count more objects fit without another block.
    void Reserve(std::size_t count);
    // Gives every block back to the system; only while no object lives in them.
    void Release() noexcept;
    std::size_t LiveCount() const { return m_live; }

private:
    void AddBlock(std::size_t places);
    void PushFreed(void* place) noexcept;

    std::size_t m_stride;
    std::vector<BulkMemory> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
    // Freed places, each holding the address of the next.
    void* m_freed = nullptr;
    std::size_t m_freedCount = 0;
    std::size_t m_live = 0;
};

} // namespace listora
