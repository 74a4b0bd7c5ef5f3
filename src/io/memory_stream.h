#pragma once

#include "io/contiguous_stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

class FileBytes;

// A stream over bytes in memory: either its own growable buffer, or (read-only) bytes that the caller
// keeps alive for the stream's lifetime.
class MemoryStream : public ContiguousStream {
public:
    // An empty, writable stream.
    MemoryStream();
    // A writable stream holding bytes, positioned at their start.
    explicit MemoryStream(std::string bytes);
    // A read-only view of size bytes at data; nothing is copied.
    MemoryStream(const void* data, std::size_t size);
    // A view of bytes that the stream keeps alive, and hands on (LastingBytes) to readers that keep views
    // of them; nothing is copied. The bytes themselves are never changed: the first write or change of size
    // copies them into the stream's own buffer, and from then on the stream hands nothing on.
    explicit MemoryStream(std::shared_ptr<const FileBytes> bytes);

    std::shared_ptr<const void> LastingBytes() const override { return m_lasting; }

    bool IsReadOnly() const { return m_readOnly; }
    // Hands over all bytes and leaves the stream empty (a view, or lasting bytes, stay and are copied).
    std::string TakeBytes();

protected:
    void Grow(std::uint64_t capacity) override;
    void CheckWritable() const override;
    // Copies lasting bytes into the stream's own buffer before they would be written.
    void BeforeChange() override;
    bool WritesInPlace() const override { return !m_readOnly && !m_lasting; }

private:
    std::string m_buffer; // owned storage; its length is the capacity
    bool m_readOnly = false;
    std::shared_ptr<const FileBytes> m_lasting;
};

} // namespace listora
