#pragma once

#include "core/bulk_memory.h"
#include "io/stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listora {

// A growable stream in memory of its own (listora::BulkMemory: huge pages where the system gives them),
// for building tens of megabytes at once: filling fresh memory then costs one page fault per 2 MiB, not
// one per 4 KiB, and no pass that clears it first. Reserve what the bytes will probably need; more is
// made room for by copying into a block twice as large.
class BulkMemoryStream final : public Stream {
public:
    explicit BulkMemoryStream(std::size_t capacity = 0);

    std::uint64_t Size() const override;
    void Seek(std::uint64_t position) override;
    void SetSize(std::uint64_t size) override;

    // All bytes of the stream, valid until the next write or change of size.
    std::string_view Bytes() const;
    std::size_t Capacity() const { return m_capacity; }

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override;
    void WriteSlow(const void* data, std::size_t count) override;

private:
    // Takes in what fast writes added past the recorded size.
    void CommitSize();
    void PlaceWindow(std::uint64_t position);
    void Reserve(std::uint64_t capacity);

    BulkMemory m_memory;
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

} // namespace listora
