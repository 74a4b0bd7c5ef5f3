/*
 * Records the path of each file it writes, so that destruction can delete whatever has not been
 * released.
 */
#include "exchange/temporary_files.h"

#include "core/unique_file.h"

#include <filesystem>

namespace listora {

TemporaryFiles::~TemporaryFiles() {
    for (const std::string& path : m_paths) {
        std::error_code ignored;
        // The error-code overload keeps a failed deletion from throwing out of the destructor.
        std::filesystem::remove(path, ignored);
    }
}

std::string TemporaryFiles::Write(std::string_view prefix, std::string_view extension, std::string_view bytes) {
    // With the room reserved first, push_back cannot fail after the file exists and leave it on
    // disk unrecorded.
    m_paths.reserve(m_paths.size() + 1);
    m_paths.push_back(WriteUniqueFile(m_folder, prefix, extension, bytes));
    return m_paths.back();
}

} // namespace listora
