/*
 * Wraps single file-system calls: the lookups take an error code and do not throw on a file-system
 * error, while reading and creating report failure by exception. Paths stay byte strings and
 * change form only in the two QString conversions.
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
    // symlink_status looks at the link itself instead of following it, unlike the check in
    // IsFileAt.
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
    // A read may return fewer bytes than the size promised; shrinking drops the zero filling left
    // at the end.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

void CreateNewFile(const std::string& path) {
    // O_EXCL joins the check and the creation in one step, so two programs cannot both create the
    // file.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Saved first, because building the message may change errno.
        const int error = errno;
        throw DatabaseFileError(error, "Cannot create the database \"" + path + "\": " + std::strerror(error));
    }
    ::close(descriptor);
}

void RemoveFileQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace listora::database_files
