#pragma once

#include "io/file_bytes.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace listora::test {

// MappedFile reads a file's bytes taken whole (listora::FileBytes), as the kernel reads a database.
enum class StreamKind { Memory, MemoryView, File, MappedFile };

inline std::ostream& operator<<(std::ostream& out, StreamKind kind) {
    switch (kind) {
    case StreamKind::Memory:
        return out << "Memory";
    case StreamKind::MemoryView:
        return out << "MemoryView";
    case StreamKind::File:
        return out << "File";
    case StreamKind::MappedFile:
        return out << "MappedFile";
    }
    return out;
}

inline std::string StreamKindName(const testing::TestParamInfo<StreamKind>& info) {
    std::ostringstream name;
    name << info.param;
    return name.str();
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes and reads the same bytes through each kind of stream: an owned memory buffer, a read-only view of
// memory (written through an owned buffer), or a file in a scratch folder.
class StreamKinds {
public:
    explicit StreamKinds(StreamKind kind) : m_kind(kind) {}

    // Runs write over a fresh stream of this kind and returns the bytes that reached its store.
    std::string WriteThrough(const std::function<void(Stream&)>& write) {
        if (m_kind == StreamKind::File || m_kind == StreamKind::MappedFile) {
            const auto path = NextPath();
            FileStream stream(path, FileMode::Truncate);
            write(stream);
            stream.Close();
            return ReadWholeFile(path);
        }
        MemoryStream stream;
        write(stream);
        return stream.TakeBytes();
    }

    // A stream of this kind holding bytes, positioned at their start; valid until the next call.
    Stream& ReaderOver(std::string bytes) {
        m_bytes = std::move(bytes);
        switch (m_kind) {
        case StreamKind::Memory:
            m_reader = std::make_unique<MemoryStream>(m_bytes);
            break;
        case StreamKind::MemoryView:
            m_reader = std::make_unique<MemoryStream>(m_bytes.data(), m_bytes.size());
            break;
        case StreamKind::File: {
            const auto path = NextPath();
            WriteWholeFile(path, m_bytes);
            m_reader = std::make_unique<FileStream>(path, FileMode::Read);
            break;
        }
        case StreamKind::MappedFile: {
            const auto path = NextPath();
            WriteWholeFile(path, m_bytes);
            const FileStream file(path, FileMode::Read);
            m_reader = std::make_unique<MemoryStream>(FileBytes::Take(file.Descriptor(), path));
            break;
        }
        }
        return *m_reader;
    }

private:
    std::filesystem::path NextPath() { return m_folder.File("stream" + std::to_string(m_files++) + ".dat"); }

    StreamKind m_kind;
    TempDir m_folder;
    int m_files = 0;
    std::string m_bytes;
    std::unique_ptr<Stream> m_reader;
};

inline std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace listora::test
