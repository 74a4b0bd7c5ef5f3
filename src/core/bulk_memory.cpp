/*
 * Maps anonymous memory block by block and gives it back. The constructor chooses between ordinary
 * pages and a block aligned to 2 MiB; from then on m_data and m_size describe the mapping that
 * Release and the page hints work on. A move hands that pair over and leaves the source empty, so
 * a mapping has one owner. A backer keeps only the raw address and size of its block.
 */
#include "core/bulk_memory.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace listora {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Smaller blocks are not worth a huge page of their own.
constexpr std::size_t kHugeBlock = 2 * kHugePage;

std::size_t PageSize() {
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

BulkMemory::BulkMemory(std::size_t size, Pages pages) {
    if (size == 0) {
        return;
    }
    const std::size_t page = PageSize();
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192. Size() therefore reports
    // the rounded figure, not the one asked for.
    size = (size + page - 1) / page * page;
    if (size < kHugeBlock || pages == Pages::Small) {
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        m_data = mapped;
        m_size = size;
        if (pages == Pages::Small) {
            ::madvise(m_data, m_size, MADV_NOHUGEPAGE);
        }
        return;
    }
    // Room to move the start to a 2 MiB boundary; what lies outside the block is given back at once.
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t span = size + kHugePage;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // With a mapping at 5 MiB the block starts at 6 MiB; the 1 MiB before it and the 1 MiB after
    // it are unmapped.
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = aligned + size;
    if (start + span > end) {
        ::munmap(reinterpret_cast<void*>(end), start + span - end);
    }
    m_data = reinterpret_cast<void*>(aligned);
    m_size = size;
    // Only advice: where huge pages are not to be had, the block works with ordinary ones.
    ::madvise(m_data, m_size, MADV_HUGEPAGE);
}

// Stores a zero in the first byte of each page, so it must not run on contents still needed. The
// volatile pointer keeps the compiler from dropping the stores.
void BulkMemory::Prefault() {
    auto* bytes = static_cast<volatile char*>(m_data);
    for (std::size_t offset = 0; offset < m_size; offset += PageSize()) {
        bytes[offset] = 0;
    }
}

void BulkMemory::Discard() noexcept {
    if (m_data != nullptr) {
        ::madvise(m_data, m_size, MADV_FREE);
    }
}

BulkMemory::~BulkMemory() {
    Release();
}

BulkMemory::BulkMemory(BulkMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

BulkMemory& BulkMemory::operator=(BulkMemory&& other) noexcept {
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void BulkMemory::Release() noexcept {
    if (m_data != nullptr) {
        ::munmap(m_data, m_size);
        m_data = nullptr;
        m_size = 0;
    }
}

BulkMemoryBacker::BulkMemoryBacker(const BulkMemory& block) {
    if (block.Size() < kHugeBlock) {
        return;
    }
    char* const data = static_cast<char*>(block.Data());
    const std::size_t size = block.Size();
    for (int k = 0; k < kThreads; ++k) {
        m_threads[k] = std::thread([this, data, size, k] {
            // A stretch at a time from the front, so that the owner, close behind, finds the next one ready.
            constexpr std::size_t kStretch = kHugePage;
            // Thread 0 takes the stretches at 0, 4 and 8 MiB, thread 1 those at 2, 6 and 10 MiB,
            // so no stretch is asked for twice.
            for (std::size_t offset = k * kStretch; offset < size && !m_stop.load(std::memory_order_relaxed);
                 offset += kThreads * kStretch) {
                if (::madvise(data + offset, std::min(kStretch, size - offset), MADV_POPULATE_WRITE) != 0) {
                    return;
                }
            }
        });
    }
}

BulkMemoryBacker::~BulkMemoryBacker() {
    // The flag is looked at between stretches, so the join waits at most for the call each thread
    // is in.
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

} // namespace listora
