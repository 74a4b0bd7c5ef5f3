#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace listora::cli {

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
