#include "scheduling/reminder_task_lookup.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"

#include <cstdint>

namespace listora {

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameTaskId(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

ITMTask* FindLiveTask(const ITMTaskManager& manager, const ITMTask* address, const std::string& id) {
    if (address == nullptr) {
        return nullptr;
    }
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        ITMTask* task = manager.GetTask(i);
        if (task == address) {
            return task->GetId() == id ? task : nullptr;
        }
    }
    return nullptr;
}

} // namespace listora
