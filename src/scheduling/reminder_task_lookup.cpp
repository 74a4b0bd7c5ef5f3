/*
 * Compares task ids and checks by a linear walk whether a remembered task is still in the manager.
 */
#include "scheduling/reminder_task_lookup.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/text_toolkit.h"

#include <cstdint>

namespace listora {

bool SameTaskId(std::string_view a, std::string_view b) {
    return SameTextIgnoringCase(a, b);
}

ITMTask* FindLiveTask(const ITMTaskManager& manager, const ITMTask* address, const std::string& id) {
    if (address == nullptr) {
        return nullptr;
    }
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        ITMTask* task = manager.GetTask(i);
        if (task == address) {
            // Unlike SameTaskId this comparison is exact, so id must have the letter case GetId
            // returns.
            return task->GetId() == id ? task : nullptr;
        }
    }
    return nullptr;
}

} // namespace listora
