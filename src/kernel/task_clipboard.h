#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

class ITMTask;
class TTMTaskManager;

// The block whole tasks travel in on the clipboard: format version (int32), application kind (byte),
// then a task block (int32 count and the task records as the database holds them).
std::string BuildTaskClipboardPayload(const TTMTaskManager& manager, const std::vector<ITMTask*>& tasks,
                                      std::uint8_t applicationKind);

// Reads the tasks of a payload into new tasks of the manager, each with a fresh id and filed under the
// category with categoryId, and returns them in payload order. The kind byte plays no part; bytes after
// the last record are ignored. A payload of a format this program cannot read, or damaged data, adds
// nothing and raises listora::ArchiveError. Nobody is told of the new tasks here.
std::vector<ITMTask*> ReadTaskClipboardPayload(TTMTaskManager& manager, std::string_view payload,
                                               const std::string& categoryId);

} // namespace listora
