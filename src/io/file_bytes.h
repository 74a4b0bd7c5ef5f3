#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace listora {

// The whole content of a file as it was when taken, read-only, for as long as anybody holds it.
//
// Taking the bytes maps the file into memory (private and read-only: nothing is copied, and the pages are
// the system's file cache); where the file cannot be mapped they are read once into memory of their own,
// which is not cleared first. The mapping is made through the file opened anew, so it keeps no lock of
// the caller's alive. It stays valid when the file is replaced by another one (renamed over it), as the
// program saves, or deleted; like any mapping it cannot survive the file being cut shorter in place by a
// program that ignores the database lock.
//
// A program that keeps the bytes while others may write the file takes a private copy instead: the file
// is copied into a file without a name beside it (a clone where the file system shares blocks), which
// nobody else can open, and that copy is mapped; where no such copy can be made (a full disk, a file
// system without unnamed files) the bytes are read into memory.
class FileBytes {
public:
    enum class Source { Mapped, Read, PrivateCopy };

    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The bytes of the open file descriptor, from its start to its present end; path only names the file
    // in errors. Throws StreamError. An empty file gives no bytes.
    static std::shared_ptr<const FileBytes> Take(int descriptor, const std::filesystem::path& path,
                                                 Source source = Source::Mapped);
    // Copies of bytes, in memory of their own (for bytes that must differ from a file's).
    static std::shared_ptr<const FileBytes> Copy(std::string_view bytes);

    const char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    std::string_view View() const { return {m_data, m_size}; }
    bool IsMapped() const { return m_mapped; }
    // Mapped bytes stop counting as this process's memory: the pages stay in the system's file cache and
    // are mapped again, unchanged, when next read (a minor fault, no reading from disk). For a model that
    // keeps views of a file it reads seldom after loading it. Nothing changes for bytes read into memory.
    void LetPagesGo() const;

private:
    FileBytes() = default;
    // Maps the first size bytes of the descriptor, which is closed either way; false (nothing mapped) when
    // there is no descriptor or the mapping fails.
    bool MapAndClose(int descriptor, std::size_t size);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
    std::unique_ptr<char[]> m_owned;
};

} // namespace listora
