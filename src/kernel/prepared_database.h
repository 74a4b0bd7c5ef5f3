#pragma once

#include "io/bulk_memory_stream.h"
#include "io/file_stream.h"
#include "io/stream_error.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace listora {

// A whole database file built in memory (TTMFacade::PrepareSave) and not yet written. The bytes are
// plain data: any thread may write them while the model goes on changing.
struct PreparedDatabase {
    // The database file they replace. Empty when nothing was prepared: the kernel held no stream, was
    // busy, or held a stream that is not a file (TTMFacade::Save writes such a stream in place).
    std::filesystem::path target;
    std::unique_ptr<BulkMemoryStream> contents;
    // The permission bits the new file may have at most.
    mode_t modeLimit = 07777;

    bool IsEmpty() const { return target.empty(); }
    std::string_view Bytes() const { return contents != nullptr ? contents->Bytes() : std::string_view(); }
};

// Writes the prepared bytes into a new file beside the target, flushes it to disk and renames it over
// the target (DatabaseFileReplacement). Returns the new file, locked; hand it to TTMFacade::AdoptSavedFile
// on the kernel's thread. Touches no kernel, so it may run on any thread. Throws DatabaseFileError naming
// the database and the failed step; the old file is then whole and no temporary file is left.
std::unique_ptr<FileStream> WritePreparedDatabase(const PreparedDatabase& prepared);

// The error a failed write into the new file of the database at target is reported as: the stream names
// the temporary file, the user knows the database by its own name.
[[noreturn]] void ThrowDatabaseWriteError(const std::filesystem::path& target, const StreamError& error);

} // namespace listora
