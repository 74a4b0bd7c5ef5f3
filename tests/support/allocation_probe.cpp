/*
 * Replaces the global allocation operators with malloc and free, keeping the largest size
 * requested since the last reset. The plain and nothrow forms of new share one recording helper,
 * so a test resets the mark, runs the code under test and then reads the peak.
 */
#include "support/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_largestAllocation{0};

void* AllocateAndRecord(std::size_t size) {
    // Recorded before malloc runs, so a request that then fails still counts.
    std::size_t largest = g_largestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads largest, so the loop ends once this size is stored or another
    // thread has stored one at least as big. With 100 stored, a request for 40 writes nothing.
    while (size > largest && !g_largestAllocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
    // malloc(0) may return null, which would look like exhausted memory here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

namespace listora::test {

void ResetLargestAllocation() {
    g_largestAllocation.store(0, std::memory_order_relaxed);
}

std::size_t LargestAllocation() {
    return g_largestAllocation.load(std::memory_order_relaxed);
}

} // namespace listora::test

void* operator new(std::size_t size) {
    return AllocateAndRecord(size);
}

void* operator new[](std::size_t size) {
    return AllocateAndRecord(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateAndRecord(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateAndRecord(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
