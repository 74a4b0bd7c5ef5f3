#include "filter/task_search.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "filter/filter_text.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <thread>
#include <utility>

namespace listora {

namespace {

// Below this many tasks a thread of its own is not worth starting.
constexpr std::size_t kTasksPerThread = 50'000;
constexpr std::size_t kSearchThreads = 8;

// The scopes a task's own state decides; the grid's (fsFilteredTasks) is asked separately.
bool InScope(const ITMTask& task, std::uint8_t scope) {
    switch (scope) {
    case fsDoneTasks:
        return task.GetDone();
    case fsUndoneTasks:
        return !task.GetDone();
    default:
        return true;
    }
}

} // namespace

std::vector<ITMTask*> SearchTasks(const ITMTaskManager& tasks, const TFindTaskParam& param, const TaskShown& shown) {
    const FoldedTextSearch needle(param.text);
    const auto count = static_cast<std::size_t>(std::max(tasks.GetCount(), 0));
    // The grid's test is asked afterwards, of the tasks whose text matched only, one after the other on this
    // thread; the comparing, which reads the tasks only, is shared out below.
    const bool askGrid = param.scope == fsFilteredTasks;
    if (askGrid && !shown) {
        return {};
    }
    const auto findIn = [&](std::size_t from, std::size_t to, std::vector<ITMTask*>& found) {
        for (std::size_t i = from; i < to; ++i) {
            ITMTask* task = tasks.GetTask(static_cast<std::int32_t>(i));
            if (InScope(*task, param.scope) &&
                (needle.FoundIn(task->GetName()) || (param.inNote && needle.FoundIn(task->GetNoteText())))) {
                found.push_back(task);
            }
        }
    };
    const std::size_t threads = std::min<std::size_t>(
        {kSearchThreads, std::max(1U, std::thread::hardware_concurrency()), count / kTasksPerThread + 1});
    std::vector<std::vector<ITMTask*>> found(threads);
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < threads; ++k) {
        helpers.emplace_back(findIn, count * k / threads, count * (k + 1) / threads, std::ref(found[k]));
    }
    findIn(0, count / threads, found[0]);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (std::size_t k = 1; k < threads; ++k) {
        found[0].insert(found[0].end(), found[k].begin(), found[k].end());
    }
    if (askGrid) {
        std::erase_if(found[0], [&shown](const ITMTask* task) { return !shown(task); });
    }
    return std::move(found[0]);
}

} // namespace listora
