/*
 * Makes a uniquely named folder, reads and writes files in it, and clears it away in the
 * destructor even when a test has taken permissions from parts of it.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace listora::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "listora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    namespace fs = std::filesystem;
    // A destructor must not throw, so the error codes are collected and dropped.
    std::error_code ignored;
    // The top folder comes first: without its permissions the walk below could not list it.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Each folder is opened up when it is reached, before the iterator steps into it. Symbolic
        // links are left out because the change would hit their target, perhaps outside this
        // folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

std::string TempDir::File(std::string_view name) const {
    return (m_path / name).string();
}

std::string TempDir::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("Cannot write the test file " + path);
    return path;
}

std::string TempDir::ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace listora::test
