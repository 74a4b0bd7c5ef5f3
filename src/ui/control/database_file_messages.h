#pragma once

namespace listora {

// The database file commands' own messages ("Error while reading file." is the kernel's,
// kernel/database_format.h).
inline constexpr const char* kInvalidFileNameMessage = "Invalid file name.";
inline constexpr const char* kFileExistsMessage = "File already exists.";
inline constexpr const char* kDatabaseLockedMessage = "Database file has been locked";
inline constexpr const char* kCreateDatabaseErrorMessage = "Error while creating database.";
// Second line under "Error while reading file." when another program holds the database; %s is its path.
inline constexpr const char* kDatabaseInUseMessage = "The database \"%s\" is in use by another program.";
// When the database being left cannot be saved; the system's reason follows in parentheses.
inline constexpr const char* kLeaveSaveErrorMessage = "The database could not be saved, so it stays open.";

} // namespace listora
