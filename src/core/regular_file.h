#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace listora {

// The whole of a small file the program keeps beside its data (settings, layouts, lists, entries it wrote).
// The file is opened without blocking and read only when it is a regular file of at most maxBytes, so a
// pipe, a device or a folder put in its place cannot stall or flood the program. Nothing when the file is
// missing or cannot be read as such; missing, when given, tells the two apart.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           bool* missing = nullptr);

} // namespace listora
