#pragma once

#include <cstdint>

namespace listora {

// The format version this program writes into database files and clipboard blocks; it reads 1 to 21.
inline constexpr std::int32_t kDatabaseFormatVersion = 21;
inline constexpr std::int32_t kOldestDatabaseFormat = 1;
// Formats 1 to 6 are the flat legacy layout read by the legacy loader.
inline constexpr std::int32_t kFirstCurrentDatabaseFormat = 7;
inline constexpr std::int32_t kFirstFormatWithResources = 8;
inline constexpr std::int32_t kFirstFormatWithColumnLayouts = 10;
inline constexpr std::int32_t kFirstFormatWithFilterBlock = 19;
inline constexpr std::int32_t kFirstLegacyFormatWithPassword = 4;

inline constexpr const char* kReadErrorMessage = "Error while reading file.";
inline constexpr const char* kForeignKindMessage = "The file ownership is another application.";

} // namespace listora
