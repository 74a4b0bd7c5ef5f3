/*
 * Resolves the link /proc/self/exe to the program's path; a failed read gives an empty string, not
 * an exception.
 */
#include "app/executable_path.h"

#include <system_error>
#include <filesystem>

namespace listora {

std::string ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace listora
