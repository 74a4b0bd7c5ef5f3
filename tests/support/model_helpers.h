#pragma once

#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora::test {

// A task of the manager, named and filed in the category (or none).
inline ITMTask* AddNamedTask(ITMTaskManager& tasks, const std::string& name, ITMCategory* category = nullptr,
                             bool done = false) {
    ITMTask* task = tasks.CreateTask();
    task->SetName(name);
    task->SetCategory(category);
    task->SetDone(done);
    return task;
}

// The manager's task names in list order.
inline std::vector<std::string> TaskNamesOf(const ITMTaskManager& tasks) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        names.push_back(tasks.GetTask(i)->GetName());
    }
    return names;
}

} // namespace listora::test
