#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace listora {

// Looks up an environment variable; empty when it is not set.
using Environment = std::function<std::string(const char* name)>;

// An XDG base folder: ${variable} when it is an absolute path (relative values are ignored), else
// $HOME/fallback ("XDG_DATA_HOME", ".local/share"), /tmp standing in for a home that is not set.
// environment: the process environment when empty.
std::filesystem::path XdgBaseFolder(const char* variable, const char* fallback, const Environment& environment = {});

} // namespace listora
