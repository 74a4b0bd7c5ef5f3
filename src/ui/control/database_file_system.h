#pragma once

#include "storage/database_file.h"

#include <QString>

#include <filesystem>
#include <string>

// Small file-system steps of the database file commands. Paths are file-system bytes.
namespace listora::database_files {

inline constexpr const char* kDiagnostics = "listora.database";

// A regular file (or a link to one) is at path.
bool IsFileAt(const std::string& path);
// Anything is at path, a dangling link included.
bool AnythingAt(const std::string& path);
// Both name the same existing file, whatever their spelling.
bool IsSameFile(const std::string& first, const std::filesystem::path& second);
std::string FolderOf(const std::string& path);

QString ToQString(const std::string& path);
std::string FromQString(const QString& path);
// The user's documents folder, or the home folder when there is none.
std::string DefaultDocumentsFolder();

// Throws StreamError.
std::string ReadWholeFile(const std::string& path);
// Makes a new empty file; a file already at path is an error (EEXIST) and is not touched. Throws
// DatabaseFileError.
void CreateNewFile(const std::string& path);
void RemoveFileQuietly(const std::string& path);

} // namespace listora::database_files
