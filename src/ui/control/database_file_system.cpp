/*
 * Answers questions about paths and carries out the small disk steps behind opening and creating a
 * database. The checks return false on a system error instead of throwing, while creating a file
 * or folder throws an error that carries the system's code. ReasonOf and FileErrorText turn such
 * an error into the text shown to the user. No state is kept between calls, so an answer holds
 * only for the moment it was asked.
 */
#include "ui/control/database_file_system.h"

#include "io/file_stream.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace listora::database_files {

namespace fs = std::filesystem;

bool IsFileAt(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool AnythingAt(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts.
    return fs::exists(fs::symlink_status(path, error));
}

bool IsSameFile(const std::string& first, const fs::path& second) {
    std::error_code error;
    return !first.empty() && !second.empty() && fs::equivalent(first, second, error);
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

QString ToQString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string FromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string DefaultDocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return FromQString(folder);
}

std::string ReadWholeFile(const std::string& path) {
    FileStream file(path, FileMode::Read);
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    // Cut to the count really read, so a short read leaves no trailing zero bytes.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

void CreateNewFile(const std::string& path) {
    // A new database is its user's alone; sharing it with a group is the user's choice, made afterwards.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Kept first, because building the message may itself change errno.
        const int error = errno;
        throw DatabaseFileError(error, "Cannot create the database \"" + path + "\": " + std::strerror(error));
    }
    ::close(descriptor);
}

void RemoveFileQuietly(const std::string& path) {
    // The error-code overload does not throw, so cleaning up inside a catch block cannot replace
    // the error being handled.
    std::error_code ignored;
    fs::remove(path, ignored);
}

void CreateFolderIfMissing(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        return;
    }
    if (AnythingAt(folder)) {
        // A file where the folder should be: the path it was to hold goes through no folder.
        error = std::make_error_code(std::errc::not_a_directory);
    } else {
        fs::create_directories(folder, error);
    }
    if (error) {
        throw DatabaseFileError(error.value(), "Cannot create the folder \"" + folder + "\": " + error.message());
    }
}

bool IsSameFolder(const std::string& first, const std::string& second) {
    const auto normal = [](const std::string& folder) {
        fs::path path = fs::path(folder).lexically_normal();
        // "a/b/" has no file name after its last slash, so its parent "a/b" is taken and equals a
        // plain "a/b". Only the text is compared: links are not resolved.
        return path.has_filename() ? path : path.parent_path();
    };
    return !first.empty() && normal(first) == normal(second);
}

std::string ReasonOf(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        // The code's text alone, since what() may repeat the path that FileErrorText already puts
        // in front.
        return system->code().message();
    }
    return error.what();
}

std::string FileErrorText(std::string_view message, const std::string& path, const std::string& reason) {
    return std::string(message) + "\r" + path + ": " + reason;
}

std::string FileErrorText(std::string_view message, const std::string& path, const std::exception& error) {
    return FileErrorText(message, path, ReasonOf(error));
}

std::string NotAFileReason(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        // A dangling link gives ENOENT here, because status follows links; another failure, such
        // as EACCES, keeps its own text.
        return std::generic_category().message(error && error.value() != ENOENT ? error.value() : ENOENT);
    }
    if (fs::is_directory(status)) {
        return std::generic_category().message(EISDIR);
    }
    // Reached by a pipe, socket or device, but also by a regular file, so ask only after IsFileAt
    // has said no.
    return "not a regular file";
}

} // namespace listora::database_files
