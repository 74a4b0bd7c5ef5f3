#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The temporary files one mail or publish operation writes before it hands them to a queue. Until
// Release they belong to the operation, and an operation that fails part-way removes them again
// instead of leaving pages and task lists in the temporary folder.
class TemporaryFiles {
public:
    explicit TemporaryFiles(std::string folder) : m_folder(std::move(folder)) {}
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // A new unique file in the folder holding `bytes`; returns its path. Errors throw (see
    // WriteUniqueFile).
    std::string Write(std::string_view prefix, std::string_view extension, std::string_view bytes);
    // The queues own the files from here on.
    void Release() { m_paths.clear(); }

private:
    std::string m_folder;
    std::vector<std::string> m_paths;
};

} // namespace listora
