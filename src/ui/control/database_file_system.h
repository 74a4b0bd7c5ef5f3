#pragma once

#include "storage/database_file.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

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
// Creates the folder with its missing parents when it is not there. Throws DatabaseFileError.
void CreateFolderIfMissing(const std::string& folder);
// Both name the same folder, however they are spelt ("a/b" and "a/b/").
bool IsSameFolder(const std::string& first, const std::string& second);

// The system's own words for what went wrong: its error text for a refused file operation ("No such file
// or directory"), else the error's message.
std::string ReasonOf(const std::exception& error);
// A file error as the user is shown it: the message, then a line with the path and the reason.
std::string FileErrorText(std::string_view message, const std::string& path, const std::string& reason);
std::string FileErrorText(std::string_view message, const std::string& path, const std::exception& error);
// Why path cannot be opened as a database file: nothing is there, or something that is no file.
std::string NotAFileReason(const std::string& path);

} // namespace listora::database_files
