#pragma once

#include "core/assignment_event_listener.h"
#include "core/change_count.h"
#include "core/itm_assignment_manager.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "model/assignment.h"
#include "model/assignment_list.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

class ITMKernel;
class TTMArch;

// Owns the assignments in creation order. Lookups by id, by task and by resource go through indexes,
// so a model of a hundred thousand assigned tasks stays quick to query and to empty.
class TTMAssignmentManager final : public ITMAssignmentManager {
public:
    TTMAssignmentManager(ITMKernel& kernel, const listora::ModelContext& context);
    ~TTMAssignmentManager() override;

    ITMAssignment* GetAssignment(std::int32_t index) const override;
    std::int32_t GetCount() const override;
    void AddAssignmentListener(IAssignmentEventListener* listener) override;
    void RemoveAssignmentListener(IAssignmentEventListener* listener) override;
    void ClearAssignments() override;
    ITMAssignment* CreateAssignment() override;
    // None when the task or the resource is none.
    ITMAssignment* Assign(ITMTask* task, ITMResource* resource) override;
    void DeleteAssignment(std::int32_t index) override;
    void DeleteAssignmentItem(ITMAssignment* assignment) override;
    // Deletes every assignment of the task, those that lost their resource included.
    void DeleteAssignmentsOfTask(const ITMTask* task) override;
    // Deletes every assignment of the resource, those that lost their task included.
    void DeleteAssignmentsOfResource(const ITMResource* resource) override;
    void Unassign(const ITMTask* task, const ITMResource* resource) override;
    ITMAssignment* FindById(const std::string& id) const override;
    std::int32_t FindIndex(const std::string& taskId, const std::string& resourceId) const override;
    bool IsAssigned(const ITMTask* task, const ITMResource* resource) const override;
    void GetResourcesOfTask(const ITMTask* task, std::vector<ITMResource*>& resources) const override;
    void GetTasksOfResource(const ITMResource* resource, std::vector<ITMTask*>& tasks, bool onlyOpen) const override;
    void GetResourcesOfTasks(const std::vector<ITMTask*>& tasks, std::vector<ITMResource*>& resources) const override;
    std::string GetAssignedResourcesText(ITMTask* task) override;
    std::string GetAssignedDepartmentsText(ITMTask* task) override;
    void MarkTasksOfResourceDirty(const ITMResource* resource) override;

    const listora::ModelContext& GetContext() const { return m_context; }

    // The assignment block of the database; adds to the assignments already held. Each end is looked up
    // by id in the kernel's resource and task managers and stays none when nothing has the id. A record
    // whose id an assignment already has is skipped.
    void LoadFromArchive(TTMArch& archive);
    void SaveToArchive(TTMArch& archive) const;
    // Moves on with every change of what SaveToArchive writes: an assignment made, deleted, renamed or
    // pointed at another task or resource.
    std::uint64_t GetChangeCount() const { return m_changes.Get(); }

private:
    friend class TTMAssignment;

    void StampTask(ITMTask* task) const;

    // Assignments of one task or one resource, in list order.
    using Bucket = std::map<std::uint64_t, TTMAssignment*>;

    TTMAssignment* Find(const std::string& id) const;
    // Takes the assignment into the list and the lookups; false (and nothing taken) when its id is listed.
    bool List(std::unique_ptr<TTMAssignment>& assignment);
    void ChangeId(TTMAssignment& assignment, const std::string& id);
    // Files the assignment under its current ends, or takes it out from under them.
    void File(TTMAssignment& assignment);
    void Unfile(TTMAssignment& assignment);
    const Bucket* TaskBucket(const ITMTask& task) const;
    void DeleteListed(std::vector<std::string> ids);
    // Fills the task's cached resource and department texts anew.
    void RebuildTexts(ITMTask& task) const;

    const listora::ModelContext& m_context;
    listora::AssignmentList m_list;
    std::unordered_map<std::string, TTMAssignment*> m_byId;
    // Task ids compared without regard to letter case: the key is the upper-case id.
    std::unordered_map<std::string, Bucket> m_byTask;
    std::unordered_map<std::string, Bucket> m_byResource;
    std::uint64_t m_lastSequence = 0;
    listora::ObserverList<IAssignmentEventListener> m_listeners;
    listora::ChangeCount m_changes;
};

} // namespace listora
