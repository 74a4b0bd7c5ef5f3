/*
 * Checks a ZIP held in memory by working from its end: it finds the end record, follows the
 * directory that record points to, and decodes each listed part in turn. Parts go through a fixed
 * buffer, and only their total size and their first and last 512 bytes are kept, which is enough
 * to compare the recorded size and to match the root element with its closing tag. The first entry
 * that does not fit stops the walk with false.
 */
#include "exchange/grid_export/zip_package_check.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace listora {

namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// Limits the kept head as well as the kept tail, so a root name must be complete within the first
// 512 bytes of its part.
constexpr std::size_t kKeptTail = 512;

// ZIP numbers are little-endian, so the bytes are taken from the highest down: 50 4b 05 06 reads
// as 0x06054b50. There is no bounds check here; callers make sure that `at + width` lies inside
// the text.
std::uint32_t Read(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The name of the first element of an XML text ("worksheet", "a:theme").
std::string RootName(std::string_view xml) {
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        // Skips the XML declaration, comments and DOCTYPE, which start with "<?" or "<!".
        if (at + 1 < xml.size() && xml[at + 1] != '?' && xml[at + 1] != '!') {
            const std::size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
            // A name that is not ended within the given text counts as no name, and
            // EndsWithRootClose then rejects the part.
            return std::string(xml.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1));
        }
        ++at;
    }
    return {};
}

// The part inflated: its size, its first bytes (for the root name) and its last ones.
struct Inflated {
    std::uint64_t size = 0;
    std::string head;
    std::string tail;
};

// True only when the data was decoded to its proper end. Comparing the size with the directory is
// left to the caller.
bool InflatePart(std::string_view data, int method, Inflated& out) {
    const auto take = [&out](const char* bytes, std::size_t count) {
        out.size += count;
        if (out.head.size() < kKeptTail) {
            out.head.append(bytes, std::min(count, kKeptTail - out.head.size()));
        }
        // Appending before trimming lets the tail span two blocks: a last block of 10 bytes still
        // leaves 502 bytes of the one before.
        out.tail.append(bytes, count);
        if (out.tail.size() > kKeptTail) {
            out.tail.erase(0, out.tail.size() - kKeptTail);
        }
    };
    if (method == 0) {
        take(data.data(), data.size());
        return true;
    }
    if (method != Z_DEFLATED) {
        return false;
    }
    z_stream stream{};
    // Negative window bits select raw deflate data, since ZIP parts carry no zlib header or
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    char buffer[64 * 1024];
    int result = Z_OK;
    // When the input is cut short, inflate can make no more progress and returns Z_BUF_ERROR. That
    // ends the loop, and the part fails because Z_STREAM_END was never reached.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        take(buffer, sizeof buffer - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool EndsWithRootClose(const Inflated& part) {
    const std::string root = RootName(part.head);
    std::string_view tail = part.tail;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) {
        tail.remove_suffix(1);
    }
    return !root.empty() && tail.ends_with("</" + root + ">");
}

} // namespace

bool IsWholeXmlPackage(std::string_view zip) {
    if (zip.size() < kEndRecordSize) {
        return false;
    }
    std::size_t end = zip.size() - kEndRecordSize;
    while (Read(zip, end, 4) != kEndOfDirectory) {
        // The end record may be followed by a comment of up to 0xFFFF bytes, so the search steps
        // back at most that far.
        if (end == 0 || zip.size() - end > kEndRecordSize + 0xFFFF) {
            return false;
        }
        --end;
    }
    const std::uint32_t entries = Read(zip, end + 10, 2);
    std::size_t at = Read(zip, end + 16, 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (at + kDirectoryEntrySize > end || Read(zip, at, 4) != kDirectoryEntry) {
            return false;
        }
        const int method = static_cast<int>(Read(zip, at + 10, 2));
        const std::size_t compressed = Read(zip, at + 20, 4);
        const std::uint32_t size = Read(zip, at + 24, 4);
        const std::size_t nameLength = Read(zip, at + 28, 2);
        // The name, extra field and comment follow the fixed 46 bytes of an entry, and all three
        // are skipped to reach the next one.
        const std::size_t skip = nameLength + Read(zip, at + 30, 2) + Read(zip, at + 32, 2);
        const std::size_t local = Read(zip, at + 42, 4);
        if (at + kDirectoryEntrySize + skip > end || local + kLocalHeaderSize > zip.size() ||
            Read(zip, local, 4) != kLocalHeader) {
            return false;
        }
        const std::string_view name = zip.substr(at + kDirectoryEntrySize, nameLength);
        // The local header has its own name and extra lengths, and the extra field may differ from
        // the directory's. With a local header at 0, a name of 19 bytes and no extra field, the
        // data starts at 49.
        const std::size_t data = local + kLocalHeaderSize + Read(zip, local + 26, 2) + Read(zip, local + 28, 2);
        // The first test keeps `zip.size() - data` from wrapping below zero in the second.
        if (data > zip.size() || compressed > zip.size() - data) {
            return false;
        }
        Inflated part;
        if (!InflatePart(zip.substr(data, compressed), method, part) || part.size != size) {
            return false;
        }
        if ((name.ends_with(".xml") || name.ends_with(".rels")) && !EndsWithRootClose(part)) {
            return false;
        }
        at += kDirectoryEntrySize + skip;
    }
    return true;
}

} // namespace listora
