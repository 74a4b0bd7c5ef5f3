/*
 * Turns tasks into a block of bytes and back, using an archive over a memory stream. Both
 * directions must keep the same field order, since nothing in the block marks where a field
 * starts.
 */
#include "kernel/task_clipboard.h"

#include "kernel/database_format.h"
#include "model/task_manager.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

namespace listora {

std::string BuildTaskClipboardPayload(const TTMTaskManager& manager, const std::vector<ITMTask*>& tasks,
                                      std::uint8_t applicationKind) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    archive.WriteInt32(kDatabaseFormatVersion);
    archive.WriteByte(applicationKind);
    manager.WriteTasks(archive, tasks);
    return stream.TakeBytes();
}

std::vector<ITMTask*> ReadTaskClipboardPayload(TTMTaskManager& manager, std::string_view payload,
                                               const std::string& categoryId) {
    MemoryStream stream(payload.data(), payload.size());
    TTMArch archive(stream, ArchiveMode::Read);
    const std::int32_t version = archive.ReadInt32();
    if (version < kFirstCurrentDatabaseFormat || version > kDatabaseFormatVersion) {
        throw ArchiveError("The clipboard holds tasks of unknown format " + std::to_string(version));
    }
    // The version must be set before the task records are read, because the block may be of an
    // earlier accepted format.
    archive.SetVersion(version);
    archive.SetSourceKind(archive.ReadByte());

    const std::int32_t before = manager.GetCount();
    std::vector<ITMTask*> tasks;
    try {
        manager.ReadTasks(archive, categoryId, &tasks, true);
    } catch (...) {
        // A damaged block pastes nothing rather than some tasks and a half-read one.
        while (manager.GetCount() > before) {
            // Deletes from the end down to the earlier count, so tasks held before the paste keep
            // their positions.
            manager.DeleteTaskAt(manager.GetCount() - 1);
        }
        throw;
    }
    return tasks;
}

} // namespace listora
