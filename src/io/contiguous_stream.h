#pragma once

#include "io/stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listora {

// A stream over one block of memory: reading, writing, seeking and sizing over m_data, with the block's
// storage left to the stream that derives from it (a growable string, huge pages, a borrowed view).
class ContiguousStream : public Stream {
public:
    std::uint64_t Size() const override;
    void Seek(std::uint64_t position) override;
    void SetSize(std::uint64_t size) override;

    // All bytes of the stream, valid until the next write or change of size.
    std::string_view Bytes() const;

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override;
    void WriteSlow(const void* data, std::size_t count) override;

    // Makes room for at least capacity bytes, keeping the first m_size; updates m_data and m_capacity.
    virtual void Grow(std::uint64_t capacity) = 0;
    // Refuses a write or change of size (a read-only stream throws here).
    virtual void CheckWritable() const {}
    // Called before bytes change: a stream over borrowed bytes takes its own copy here.
    virtual void BeforeChange() {}
    // Whether fast writes may go straight into the block.
    virtual bool WritesInPlace() const { return true; }

    // Takes in what fast writes added past the recorded size.
    void CommitSize();
    void PlaceWindow(std::uint64_t position);
    void Reserve(std::uint64_t capacity);

    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

} // namespace listora
