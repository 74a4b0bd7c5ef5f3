#pragma once

#include <string>
#include <string_view>

namespace listora {

class ITMTask;
class ITMTaskManager;

// Task ids as the reminder window and its controller compare them: letter case ignored.
bool SameTaskId(std::string_view a, std::string_view b);

// The task at the address when the manager still holds it under the id, else none. For a task that may
// have been deleted while a sound played or a dialog was open: only addresses are compared until one
// matches, so a freed task is never read, and the id rules out a new task made at the same address.
ITMTask* FindLiveTask(const ITMTaskManager& manager, const ITMTask* address, const std::string& id);

} // namespace listora
