#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace listora::test {

// A fresh folder under the system's temporary folder for one test, removed with everything in
// it when the test ends (write permissions are restored first, so a test may lock parts of it).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of `name` inside the folder, as text.
    std::string File(std::string_view name) const;

    // Creates (or replaces) a file with these bytes and returns its path.
    std::string WriteFile(std::string_view name, std::string_view bytes) const;
    // The file's bytes; empty when it cannot be read.
    static std::string ReadFile(const std::string& path);

private:
    std::filesystem::path m_path;
};

} // namespace listora::test
