#pragma once

#include "core/atomic_file.h"

#include <string>
#include <string_view>

namespace listora {

// A text export written beside its path and renamed over it once whole. Text gathers in a buffer that
// goes to the file a megabyte at a time, so a large grid never sits in memory twice. Throws
// AtomicFileError; without Commit nothing is left behind.
class ExportFile {
public:
    explicit ExportFile(const std::string& path);

    ExportFile& operator<<(std::string_view text);
    void Commit();

private:
    AtomicFile m_file;
    std::string m_buffer;
};

} // namespace listora
