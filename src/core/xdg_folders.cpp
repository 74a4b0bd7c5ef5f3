/*
 * Picks a base folder from an environment variable, read through the given lookup or else getenv,
 * and falls back to a folder under HOME.
 */
#include "core/xdg_folders.h"

#include <cstdlib>

namespace listora {

std::filesystem::path XdgBaseFolder(const char* variable, const char* fallback, const Environment& environment) {
    const auto lookup = [&environment](const char* name) {
        if (environment) {
            return environment(name);
        }
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    const std::string value = lookup(variable);
    // A relative value counts as unset.
    if (!value.empty() && value.front() == '/') {
        return value;
    }
    std::string home = lookup("HOME");
    if (home.empty()) {
        home = "/tmp";
    }
    // fallback must be relative: an absolute one would replace home.
    return std::filesystem::path(home) / fallback;
}

} // namespace listora
