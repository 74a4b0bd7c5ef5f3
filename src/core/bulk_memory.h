#pragma once

#include <cstddef>

namespace listora {

// Zero-filled memory mapped on its own, for a pool of many small objects or a large table. A block of a
// few megabytes or more is aligned to 2 MiB and asked to be backed by huge pages where the system allows
// it, so that filling it takes one page fault per 2 MiB instead of one per 4 KiB. Throws std::bad_alloc.
class BulkMemory {
public:
    BulkMemory() = default;
    explicit BulkMemory(std::size_t size);
    ~BulkMemory();
    BulkMemory(BulkMemory&& other) noexcept;
    BulkMemory& operator=(BulkMemory&& other) noexcept;
    BulkMemory(const BulkMemory&) = delete;
    BulkMemory& operator=(const BulkMemory&) = delete;

    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    void Release() noexcept;

    void* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace listora
