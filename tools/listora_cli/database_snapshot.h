#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace listora {
class FileBytes;
}

namespace listora::cli {

// The whole database file, taken under a shared lock: a program holding the database refuses it, and
// none can take the database for writing while it is taken. Needs read permission only. Throws
// listora::DatabaseFileError naming the file and the step.
std::shared_ptr<const FileBytes> ReadDatabaseSnapshot(const std::filesystem::path& path);

struct DatabaseFileHeader {
    std::int32_t formatVersion = 0;
    // Files before format 7 carry no kind; they were all written by the single-user edition.
    std::uint8_t applicationKind = 0;
};

// Where the kind byte stands in files of format 7 and later.
inline constexpr std::size_t kApplicationKindOffset = 4;

// The header at the start of a database's bytes; none when they are too short to hold it.
std::optional<DatabaseFileHeader> PeekDatabaseHeader(std::string_view bytes);

} // namespace listora::cli
