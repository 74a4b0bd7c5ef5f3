#pragma once

#include "core/bulk_memory.h"
#include "io/contiguous_stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listora {

// A growable stream in memory of its own (listora::BulkMemory: huge pages where the system gives them),
// for building tens of megabytes at once: filling fresh memory then costs one page fault per 2 MiB, not
// one per 4 KiB, and no pass that clears it first. Reserve what the bytes will probably need; more is
// made room for by copying into a block twice as large.
class BulkMemoryStream final : public ContiguousStream {
public:
    explicit BulkMemoryStream(std::size_t capacity = 0);
    // An empty stream whose room is the given block, whatever it holds.
    explicit BulkMemoryStream(BulkMemory room);

    std::size_t Capacity() const { return m_capacity; }
    // Hands the block over for reuse; the stream is empty and without room afterwards.
    BulkMemory TakeRoom();

protected:
    void Grow(std::uint64_t capacity) override;

private:
    BulkMemory m_memory;
};

} // namespace listora
