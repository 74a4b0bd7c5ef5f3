#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace listora {

// A new file that nobody else can have prepared: created in `folder` under a name made of
// `prefix`, random letters and digits, and `extension` (e.g. ".html"), with the mode 0600 (less
// the umask). Creation fails rather than open anything that already has the name, a symbolic
// link included, and a taken name is retried with fresh random letters. The file stays on disk
// when the object goes; only the descriptor is closed. Errors throw std::system_error naming the
// folder or file; a prefix or extension holding a slash throws std::invalid_argument.
class UniqueFile {
public:
    UniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension);
    // Takes the random part of each attempted name from `randomPart` (tests use it to steer the
    // names onto files they planted).
    UniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension,
               const std::function<std::string()>& randomPart);
    ~UniqueFile();
    UniqueFile(UniqueFile&& other) noexcept;
    UniqueFile& operator=(UniqueFile&& other) noexcept;
    UniqueFile(const UniqueFile&) = delete;
    UniqueFile& operator=(const UniqueFile&) = delete;

    const std::string& Path() const { return m_path; }
    // -1 once closed.
    int Descriptor() const { return m_fd; }

    // Appends all of `bytes`.
    void Write(std::string_view bytes);
    // Closes the descriptor, reporting a failed close (a late write error) as an exception.
    void Close();

private:
    std::string m_path;
    int m_fd = -1;
};

// Writes `bytes` to a new unique file (as UniqueFile) and returns its path. On failure the file
// is removed again before the error is thrown.
std::string WriteUniqueFile(const std::string& folder, std::string_view prefix, std::string_view extension,
                            std::string_view bytes);

} // namespace listora
