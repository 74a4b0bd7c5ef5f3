#include "exchange/to_do_list.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "core/text_toolkit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace listora {

// Sorts pairs of task and original position, then writes the tasks back, because std::sort does
// not keep the order of equal elements.
void SortToDoList(std::vector<ITMTask*>& tasks) {
    // Tasks alike in all three keys keep the assignment order; the position is the last key.
    std::vector<std::pair<ITMTask*, std::size_t>> ordered;
    ordered.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
        ordered.emplace_back(tasks[i], i);
    std::sort(ordered.begin(), ordered.end(), [](const auto& left, const auto& right) {
        const ITMTask* a = left.first;
        const ITMTask* b = right.first;
        const double dueA = a->GetDueDate();
        const double dueB = b->GetDueDate();
        // Each key decides only when the ones before it are equal: with the same due date-time,
        // priority 1 comes before priority 2 whatever the names are.
        if (dueA != dueB)
            return dueA < dueB;
        const int priorityA = static_cast<int>(a->GetPriority());
        const int priorityB = static_cast<int>(b->GetPriority());
        if (priorityA != priorityB)
            return priorityA < priorityB;
        // The names are compared both ways; when neither is less, as with "Report" and "report",
        // the original position decides.
        if (LessIgnoringCase(a->GetName(), b->GetName()))
            return true;
        if (LessIgnoringCase(b->GetName(), a->GetName()))
            return false;
        return left.second < right.second;
    });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        tasks[i] = ordered[i].first;
}

std::vector<ITMTask*> ToDoListTasks(const ITMAssignmentManager& assignments, const ITMResource& resource) {
    std::vector<ITMTask*> tasks;
    // Nothing is filtered afterwards, so which tasks are on the list rests on this call alone.
    assignments.GetTasksOfResource(&resource, tasks, true);
    SortToDoList(tasks);
    return tasks;
}

std::string ToDoListTitle(const ITMResource& resource) {
    return "To Do List for '" + resource.GetName() + "'";
}

std::string NothingToDoMessage(const ITMResource& resource) {
    return "No data to send for resource '" + resource.GetName() + "',all task have been completed.";
}

} // namespace listora
