#pragma once

#include <string>
#include <vector>

namespace listora {

class ITMAssignmentManager;
class ITMResource;
class ITMTask;

// A resource's to-do list as it is mailed and published: its tasks not done, earliest due first,
// equal due date-times by priority number (lower first), then by name without regard to letter case.
std::vector<ITMTask*> ToDoListTasks(const ITMAssignmentManager& assignments, const ITMResource& resource);
void SortToDoList(std::vector<ITMTask*>& tasks);

// "To Do List for '<name>'": the page title and the mail subject.
std::string ToDoListTitle(const ITMResource& resource);
// What the user is told for a resource that has nothing left to do.
std::string NothingToDoMessage(const ITMResource& resource);

} // namespace listora
