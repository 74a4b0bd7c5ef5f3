#include "database_snapshot.h"

#include "kernel/database_format.h"
#include "io/archive.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"

namespace listora::cli {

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
