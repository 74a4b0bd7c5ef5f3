#include "database_snapshot.h"

#include "kernel/database_format.h"
#include "io/archive.h"
#include "io/archive_error.h"
#include "storage/database_file.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"

#include <memory>

namespace listora::cli {

std::string ReadDatabaseSnapshot(const std::filesystem::path& path) {
    const std::unique_ptr<FileStream> file = OpenDatabaseFileForReading(path);
    try {
        std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
        bytes.resize(file->Read(bytes.data(), bytes.size()));
        return bytes;
    } catch (const StreamError& error) {
        throw DatabaseFileError(error.code().value(), "Cannot read the database \"" + path.string() +
                                                          "\": " + error.code().message());
    }
}

std::optional<DatabaseFileHeader> PeekDatabaseHeader(std::string_view bytes) {
    MemoryStream stream(bytes.data(), bytes.size());
    TArch archive(stream);
    DatabaseFileHeader header;
    try {
        header.formatVersion = archive.ReadInt32();
        if (header.formatVersion >= kFirstCurrentDatabaseFormat) {
            header.applicationKind = archive.ReadByte();
        }
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
    return header;
}

} // namespace listora::cli
