#pragma once

#include "core/itm_base_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

// Only pointers to these are used, so incomplete types suffice; code that dereferences one
// includes its header.
class IAssignmentEventListener;
class ITMAssignment;
class ITMResource;
class ITMTask;

// Owns the assignments and keeps tasks and resources linked.
class ITMAssignmentManager : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    // None for an index out of range.
    virtual ITMAssignment* GetAssignment(std::int32_t index) const = 0;
    virtual std::int32_t GetCount() const = 0;
    virtual void AddAssignmentListener(IAssignmentEventListener* listener) = 0;
    virtual void RemoveAssignmentListener(IAssignmentEventListener* listener) = 0;
    virtual void ClearAssignments() = 0;
    virtual ITMAssignment* CreateAssignment() = 0;
    virtual ITMAssignment* Assign(ITMTask* task, ITMResource* resource) = 0;
    virtual void DeleteAssignment(std::int32_t index) = 0;
    virtual void DeleteAssignmentItem(ITMAssignment* assignment) = 0;
    virtual void DeleteAssignmentsOfTask(const ITMTask* task) = 0;
    virtual void DeleteAssignmentsOfResource(const ITMResource* resource) = 0;
    virtual void Unassign(const ITMTask* task, const ITMResource* resource) = 0;
    virtual ITMAssignment* FindById(const std::string& id) const = 0;
    // Both ids are strings, so swapping them still compiles; the task's comes first.
    virtual std::int32_t FindIndex(const std::string& taskId, const std::string& resourceId) const = 0;
    virtual bool IsAssigned(const ITMTask* task, const ITMResource* resource) const = 0;
    // Empties the list first.
    virtual void GetResourcesOfTask(const ITMTask* task, std::vector<ITMResource*>& resources) const = 0;
    // Empties the list first.
    virtual void GetTasksOfResource(const ITMResource* resource, std::vector<ITMTask*>& tasks, bool onlyOpen) const = 0;
    // Appends, without emptying the list first.
    virtual void GetResourcesOfTasks(const std::vector<ITMTask*>& tasks,
                                     std::vector<ITMResource*>& resources) const = 0;
    // Both rebuild the task's cached texts first.
    virtual std::string GetAssignedResourcesText(ITMTask* task) = 0;
    // The task is not const because of that rebuild, so a const ITMTask cannot be passed.
    virtual std::string GetAssignedDepartmentsText(ITMTask* task) = 0;
    virtual void MarkTasksOfResourceDirty(const ITMResource* resource) = 0;
};

} // namespace listora
