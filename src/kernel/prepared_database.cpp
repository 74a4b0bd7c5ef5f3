/*
 * Streams a database image held in memory into a replacement file, commits it, and reports a
 * failed write with the stream's error code under the database's own path.
 */
#include "kernel/prepared_database.h"

#include "storage/database_file.h"

namespace listora {

std::unique_ptr<FileStream> WritePreparedDatabase(const PreparedDatabase& prepared) {
    DatabaseFileReplacement replacement(prepared.target, prepared.modeLimit);
    try {
        const std::string_view bytes = prepared.Bytes();
        replacement.Stream().Write(bytes.data(), bytes.size());
    } catch (const StreamError& error) {
        ThrowDatabaseWriteError(prepared.target, error);
    }
    // Outside the try block, so an error from the commit keeps its own wording.
    return replacement.Commit();
}

void ThrowDatabaseWriteError(const std::filesystem::path& target, const StreamError& error) {
    throw DatabaseFileError(error.code().value(), "Cannot save the database \"" + target.string() +
                                                      "\" (writing): " + error.code().message());
}

} // namespace listora
