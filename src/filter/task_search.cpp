#include "filter/task_search.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/model_text.h"
#include "filter/filter_text.h"

#include <string_view>

namespace listora {

namespace {

bool InScope(const ITMTask& task, std::uint8_t scope, const TaskShown& shown) {
    switch (scope) {
    case fsDoneTasks:
        return task.GetDone();
    case fsUndoneTasks:
        return !task.GetDone();
    case fsFilteredTasks:
        return shown && shown(&task);
    default:
        return true;
    }
}

// Both sides are compared as the user reads them, so a name kept in an older 8-bit encoding is found by
// the text typed for it; for UTF-8 text (nearly all) this is the bytes themselves.
std::string Comparable(std::string_view text) {
    return UpperCaseAscii(ModelTextAsUtf8(text));
}

bool Contains(std::string_view text, const std::string& comparableNeedle) {
    return Comparable(text).find(comparableNeedle) != std::string::npos;
}

} // namespace

std::vector<ITMTask*> SearchTasks(const ITMTaskManager& tasks, const TFindTaskParam& param, const TaskShown& shown) {
    const std::string needle = Comparable(param.text);
    std::vector<ITMTask*> found;
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        ITMTask* task = tasks.GetTask(i);
        if (!InScope(*task, param.scope, shown)) {
            continue;
        }
        if (Contains(task->GetName(), needle) || (param.inNote && Contains(task->GetNoteText(), needle))) {
            found.push_back(task);
        }
    }
    return found;
}

} // namespace listora
