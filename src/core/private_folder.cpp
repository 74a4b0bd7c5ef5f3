/*
 * Checks or establishes that a folder is open to its owner alone, using lstat so that a symbolic
 * link does not count as a folder; MakePrivateFolder creates first and inspects afterwards, so new
 * and existing folders pass the same tests.
 */
#include "core/private_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

bool Fail(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

} // namespace

bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::filesystem::path& folder, std::string* why) {
    const std::string name = "\"" + folder.string() + "\"";
    if (folder.has_parent_path()) {
        // The error is dropped because mkdir below fails in turn when a parent is missing, and its
        // errno gives the reported reason.
        std::error_code error;
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    // EEXIST may also mean that a file or a link has the name; the checks below sort that out.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Fail(why, "Cannot create the folder " + name + ": " + std::strerror(errno));
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return Fail(why, "Cannot reach the folder " + name + ": " + std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return Fail(why, name + " is not a folder");
    }
    if (info.st_uid != ::getuid()) {
        return Fail(why, "The folder " + name + " belongs to another user");
    }
    // Mode 0755 has 055 set for group and others and becomes 0700.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), info.st_mode & 07700) != 0) {
        return Fail(why, "Cannot make the folder " + name + " private: " + std::strerror(errno));
    }
    return true;
}

} // namespace listora
