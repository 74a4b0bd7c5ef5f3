#include "filter/task_search.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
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

} // namespace

std::vector<ITMTask*> SearchTasks(const ITMTaskManager& tasks, const TFindTaskParam& param, const TaskShown& shown) {
    const FoldedTextSearch needle(param.text);
    std::vector<ITMTask*> found;
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        ITMTask* task = tasks.GetTask(i);
        if (!InScope(*task, param.scope, shown)) {
            continue;
        }
        if (needle.FoundIn(task->GetName()) || (param.inNote && needle.FoundIn(task->GetNoteText()))) {
            found.push_back(task);
        }
    }
    return found;
}

} // namespace listora
