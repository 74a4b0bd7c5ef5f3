/*
 * Gathers appended text in memory and passes it to an atomic file in chunks; the last partial
 * chunk reaches the file only in Commit.
 */
#include "exchange/grid_export/export_file.h"

namespace listora {

namespace {

constexpr std::size_t kChunk = 1024 * 1024;

} // namespace

ExportFile::ExportFile(const std::string& path) : m_file(path, ExportFileOptions()) {
    // The spare quarter lets a short append cross the threshold without reallocating.
    m_buffer.reserve(kChunk + kChunk / 4);
}

ExportFile& ExportFile::operator<<(std::string_view text) {
    m_buffer.append(text);
    if (m_buffer.size() >= kChunk) {
        m_file.Write(m_buffer);
        m_buffer.clear();
    }
    return *this;
}

void ExportFile::Commit() {
    m_file.Write(m_buffer);
    m_buffer.clear();
    m_file.Commit();
}

} // namespace listora
