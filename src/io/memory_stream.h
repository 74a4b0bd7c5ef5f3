#pragma once

#include "io/stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

class FileBytes;

// A stream over bytes in memory: either its own growable buffer, or (read-only) bytes that the caller
// keeps alive for the stream's lifetime.
class MemoryStream : public Stream {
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

    std::uint64_t Size() const override;
    std::shared_ptr<const void> LastingBytes() const override { return m_lasting; }
    void Seek(std::uint64_t position) override;
    void SetSize(std::uint64_t size) override;

    bool IsReadOnly() const { return m_readOnly; }
    // All bytes of the stream, valid until the next write or size change.
    std::string_view Bytes() const;
    // Hands over all bytes and leaves the stream empty (a view, or lasting bytes, stay and are copied).
    std::string TakeBytes();

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override;
    void WriteSlow(const void* data, std::size_t count) override;

private:
    // Takes in what fast writes added past the recorded size.
    void CommitSize();
    void PlaceWindow(std::uint64_t position);
    void Reserve(std::uint64_t capacity);
    void ThrowIfReadOnly() const;
    // Copies lasting bytes into the stream's own buffer before they would be written.
    void Detach();

    std::string m_buffer; // owned storage; its length is the capacity
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    bool m_readOnly = false;
    std::shared_ptr<const FileBytes> m_lasting;
};

} // namespace listora
