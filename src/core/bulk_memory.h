#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace listora {

// Zero-filled memory mapped on its own, for a pool of many small objects or a large table. A block of a
// few megabytes or more is aligned to 2 MiB and asked to be backed by huge pages where the system allows
// it, so that filling it takes one page fault per 2 MiB instead of one per 4 KiB. Throws std::bad_alloc.
//
// A block kept for reuse (the room a large file is built in, from one save to the next) can be backed in
// advance on another thread (Prefault) and its contents given up between uses (Discard): the pages stay in
// place, so writing it again costs no page fault, yet the system may take them back when memory runs short.
class BulkMemory {
public:
    enum class Pages {
        // Huge pages where the system allows it: the fewest page faults, but a fault may wait while the
        // system gathers a free huge page.
        HugeWherePossible,
        // Ordinary pages only: more faults, each of them short.
        Small,
    };

    BulkMemory() = default;
    explicit BulkMemory(std::size_t size, Pages pages = Pages::HugeWherePossible);
    ~BulkMemory();
    BulkMemory(BulkMemory&& other) noexcept;
    BulkMemory& operator=(BulkMemory&& other) noexcept;
    BulkMemory(const BulkMemory&) = delete;
    BulkMemory& operator=(const BulkMemory&) = delete;

    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

    // Writes to every page, so that each is backed by memory now rather than at its first use.
    void Prefault();
    // The contents are no longer needed: until the block is written again the system may reclaim its
    // pages, which then read as zeros. Only a hint; where it is not supported nothing changes.
    void Discard() noexcept;

private:
    void Release() noexcept;

    void* m_data = nullptr;
    std::size_t m_size = 0;
};

// Backs a block with memory on a thread of its own, from the front, while its owner fills it from the
// front: the owner's writes then seldom wait for a page fault of fresh memory, and nothing is held before
// or after. It never writes into the block (the system is only asked to back its pages, which keeps what
// they hold), so owner and backer may touch the same page at once. Stops and joins when destroyed, and
// by itself where the system cannot back pages in advance or the block has been let go meanwhile.
class BulkMemoryBacker {
public:
    explicit BulkMemoryBacker(const BulkMemory& block);
    ~BulkMemoryBacker();
    BulkMemoryBacker(const BulkMemoryBacker&) = delete;
    BulkMemoryBacker& operator=(const BulkMemoryBacker&) = delete;

private:
    // Two threads, taking every other stretch, keep ahead of an owner filling memory at full speed.
    static constexpr int kThreads = 2;

    std::atomic<bool> m_stop{false};
    std::thread m_threads[kThreads];
};

} // namespace listora
