#pragma once

#include <stdexcept>
#include <string>

namespace listora {

// Data read through an archive is damaged: it ends early or holds an impossible length.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace listora
