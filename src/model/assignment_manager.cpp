/*
 * Keeps the assignments between tasks and resources in one owning list, with indexes of bare
 * pointers by id, task and resource beside it. List puts an assignment into the list and the
 * indexes, and DeleteAssignment takes it out of all of them again; the other ways of deleting end
 * there. File and Unfile keep the task and resource indexes in step when an end changes, and must
 * be called as a pair around that change. Queries by task or resource walk one bucket, ordered by
 * creation number, instead of the whole list. The texts shown for a task are cached in the task
 * and built again only when it is marked dirty.
 */
#include "model/assignment_manager.h"

#include "core/scoped_update.h"
#include "core/clock.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "io/archive_count.h"
#include "io/tm_archive.h"

#include <memory>
#include <utility>

namespace listora {

namespace {

// Id, Name, resource id and task id, each at least its length.
constexpr std::uint64_t kSmallestAssignmentRecord = 4 * 4;

// Changes only the letters a to z, whatever the locale, and leaves other bytes as they are: "t-9b"
// becomes "T-9B".
std::string UpperCase(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool HasBothEnds(const TTMAssignment& assignment) {
    return assignment.GetTask() != nullptr && assignment.GetResource() != nullptr;
}

// The entries "A", "" and "B" give "A, B". Equal entries are not merged, so "A" twice gives "A,
// A".
void AppendListEntry(std::string& list, const std::string& entry) {
    // An empty entry adds nothing, so no list starts or ends with a bare separator.
    if (entry.empty()) {
        return;
    }
    if (!list.empty()) {
        list += ", ";
    }
    list += entry;
}

} // namespace

// The context is kept by reference and has to outlive the manager, because StampTask reads its
// clock.
TTMAssignmentManager::TTMAssignmentManager(ITMKernel& kernel, const listora::ModelContext& context)
    : ITMAssignmentManager(kernel), m_context(context) {}

// No listener hears of assignments that go with the manager. The indexes are declared after the
// list, so they are destroyed before the assignments they point at.
TTMAssignmentManager::~TTMAssignmentManager() = default;

ITMAssignment* TTMAssignmentManager::GetAssignment(std::int32_t index) const {
    return m_list.At(index);
}

std::int32_t TTMAssignmentManager::GetCount() const {
    return m_list.Size();
}

void TTMAssignmentManager::AddAssignmentListener(IAssignmentEventListener* listener) {
    m_listeners.Add(listener);
}

void TTMAssignmentManager::RemoveAssignmentListener(IAssignmentEventListener* listener) {
    m_listeners.Remove(listener);
}

void TTMAssignmentManager::ClearAssignments() {
    // Stays alive until the last assignment is gone, so all the deletions fall within one kernel
    // update.
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    while (m_list.Size() > 0) {
        DeleteAssignment(0);
    }
}

ITMAssignment* TTMAssignmentManager::CreateAssignment() {
    auto assignment = std::make_unique<TTMAssignment>(*this);
    TTMAssignment* created = assignment.get();
    // A refused assignment stays in the pointer, so it can be given another id and tried again.
    // The base class setter is called directly because there is no index entry to move yet.
    while (!List(assignment)) {
        created->TTMBaseItem::SetId(std::string());
    }
    // Listeners hear of the assignment while both its ends are still none; Assign sets them
    // afterwards and then reports ItemChanged.
    m_listeners.Notify(&IAssignmentEventListener::ItemAdded, static_cast<ITMAssignment*>(created),
                       m_list.IndexOf(*created));
    return created;
}

ITMAssignment* TTMAssignmentManager::Assign(ITMTask* task, ITMResource* resource) {
    if (task == nullptr || resource == nullptr) {
        return nullptr;
    }
    // A pair that is already linked gets its existing assignment back, with no event and no new
    // modification date.
    if (const std::int32_t index = FindIndex(task->GetId(), resource->GetId()); index >= 0) {
        return m_list.At(index);
    }
    ITMAssignment* assignment = CreateAssignment();
    assignment->SetTask(task);
    assignment->SetResource(resource);
    StampTask(task);
    m_listeners.Notify(&IAssignmentEventListener::ItemChanged, assignment,
                       m_list.IndexOf(static_cast<TTMAssignment&>(*assignment)));
    return assignment;
}

void TTMAssignmentManager::DeleteAssignment(std::int32_t index) {
    TTMAssignment* assignment = m_list.At(index);
    if (assignment == nullptr) {
        return;
    }
    // Listeners are told first, while the assignment is still listed and still points at its ends.
    m_listeners.Notify(&IAssignmentEventListener::ItemDeleting, static_cast<ITMAssignment*>(assignment), index);
    StampTask(assignment->GetTask());
    // Unfile needs the keys and the sequence number stored in the assignment, and the id lookup
    // needs its id, so both come before the list gives the assignment up.
    Unfile(*assignment);
    if (const auto it = m_byId.find(assignment->GetId()); it != m_byId.end() && it->second == assignment) {
        m_byId.erase(it);
    }
    // The returned owner is dropped, which destroys the assignment on this line. Afterwards only
    // its former index can be reported.
    m_list.Remove(*assignment);
    m_changes.Bump();
    m_listeners.Notify(&IAssignmentEventListener::ItemDeleted, index);
}

void TTMAssignmentManager::DeleteAssignmentItem(ITMAssignment* assignment) {
    if (assignment == nullptr) {
        return;
    }
    // The id decides what is deleted, so an assignment that is not listed under its id is not
    // looked for by its address.
    if (const TTMAssignment* listed = Find(assignment->GetId())) {
        DeleteAssignment(m_list.IndexOf(*listed));
    }
}

void TTMAssignmentManager::DeleteAssignmentsOfTask(const ITMTask* task) {
    if (task == nullptr) {
        return;
    }
    const Bucket* bucket = TaskBucket(*task);
    if (bucket == nullptr) {
        return;
    }
    // An assignment that lost its resource still points at the task, so it goes too: kept, it would
    // outlive the task it points at.
    std::vector<std::string> ids;
    // Ids are copied first because each deletion takes an entry out of this bucket and the last
    // one erases the bucket itself. Walking backwards deletes the newest assignment first.
    for (auto it = bucket->rbegin(); it != bucket->rend(); ++it) {
        // The bucket key ignores letter case, so tasks "a1" and "A1" share the bucket "A1". The
        // exact comparison spares the other task's assignments. GetTask() is not none here,
        // because only assignments with a task are filed in this index.
        if (it->second->GetTask()->GetId() == task->GetId()) {
            ids.push_back(it->second->GetId());
        }
    }
    DeleteListed(std::move(ids));
}

void TTMAssignmentManager::DeleteAssignmentsOfResource(const ITMResource* resource) {
    if (resource == nullptr) {
        return;
    }
    const auto found = m_byResource.find(resource->GetId());
    if (found == m_byResource.end()) {
        return;
    }
    std::vector<std::string> ids;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        ids.push_back(it->second->GetId());
    }
    DeleteListed(std::move(ids));
}

void TTMAssignmentManager::DeleteListed(std::vector<std::string> ids) {
    for (const std::string& id : ids) {
        // Looked up again for each id, since a listener told of an earlier deletion may have
        // removed this assignment too.
        if (const TTMAssignment* assignment = Find(id)) {
            DeleteAssignment(m_list.IndexOf(*assignment));
        }
    }
}

void TTMAssignmentManager::Unassign(const ITMTask* task, const ITMResource* resource) {
    if (task == nullptr || resource == nullptr) {
        return;
    }
    if (const std::int32_t index = FindIndex(task->GetId(), resource->GetId()); index >= 0) {
        DeleteAssignment(index);
    }
}

void TTMAssignmentManager::StampTask(ITMTask* task) const {
    // Who works on a task is part of the task: its modification date follows.
    if (task != nullptr) {
        // Only Assign and DeleteAssignment come here. SetTask and SetResource do not, so loading
        // an archive leaves the modification dates of the tasks alone.
        task->SetDateModified(m_context.clock->Now());
    }
}

ITMAssignment* TTMAssignmentManager::FindById(const std::string& id) const {
    return Find(id);
}

TTMAssignment* TTMAssignmentManager::Find(const std::string& id) const {
    const auto it = m_byId.find(id);
    return it != m_byId.end() ? it->second : nullptr;
}

std::int32_t TTMAssignmentManager::FindIndex(const std::string& taskId, const std::string& resourceId) const {
    const auto byTask = m_byTask.find(UpperCase(taskId));
    const auto byResource = m_byResource.find(resourceId);
    // A missing bucket means there is no assignment on that side, as Unfile erases a bucket once
    // it is empty.
    if (byTask == m_byTask.end() || byResource == m_byResource.end()) {
        return -1;
    }
    // Both buckets hold the candidates in list order; the shorter one is quicker to walk.
    const Bucket& bucket = byTask->second.size() <= byResource->second.size() ? byTask->second : byResource->second;
    // With 3 assignments for the task and 500 for the resource, only the 3 are walked. The ids are
    // compared in full because the bucket vouches for one end at most, and the other end may be
    // none. If several assignments link the same pair, the earliest is returned.
    for (const auto& [sequence, assignment] : bucket) {
        if (HasBothEnds(*assignment) && assignment->GetTask()->GetId() == taskId &&
            assignment->GetResource()->GetId() == resourceId) {
            return m_list.IndexOf(*assignment);
        }
    }
    return -1;
}

bool TTMAssignmentManager::IsAssigned(const ITMTask* task, const ITMResource* resource) const {
    return task != nullptr && resource != nullptr && FindIndex(task->GetId(), resource->GetId()) >= 0;
}

void TTMAssignmentManager::GetResourcesOfTask(const ITMTask* task, std::vector<ITMResource*>& resources) const {
    resources.clear();
    if (task == nullptr) {
        return;
    }
    if (const Bucket* bucket = TaskBucket(*task)) {
        for (const auto& [sequence, assignment] : *bucket) {
            // An assignment without a resource stays in the task's bucket but has nothing to add
            // here. A resource linked twice to the task is listed twice.
            if (assignment->GetResource() != nullptr) {
                resources.push_back(assignment->GetResource());
            }
        }
    }
}

void TTMAssignmentManager::GetTasksOfResource(const ITMResource* resource, std::vector<ITMTask*>& tasks,
                                              bool onlyOpen) const {
    tasks.clear();
    if (resource == nullptr) {
        return;
    }
    const auto found = m_byResource.find(resource->GetId());
    if (found == m_byResource.end()) {
        return;
    }
    for (const auto& [sequence, assignment] : found->second) {
        ITMTask* task = assignment->GetTask();
        if (task != nullptr && (!onlyOpen || !task->GetDone())) {
            tasks.push_back(task);
        }
    }
}

void TTMAssignmentManager::GetResourcesOfTasks(const std::vector<ITMTask*>& tasks,
                                               std::vector<ITMResource*>& resources) const {
    // The map lists a resource shared by several tasks once and puts the result in order of
    // resource id. The result is added to what the vector already holds.
    std::map<std::string, ITMResource*> byId;
    std::vector<ITMResource*> ofTask;
    for (const ITMTask* task : tasks) {
        GetResourcesOfTask(task, ofTask);
        for (ITMResource* resource : ofTask) {
            byId.try_emplace(resource->GetId(), resource);
        }
    }
    for (const auto& [id, resource] : byId) {
        resources.push_back(resource);
    }
}

std::string TTMAssignmentManager::GetAssignedResourcesText(ITMTask* task) {
    if (task == nullptr) {
        return {};
    }
    RebuildTexts(*task);
    return task->GetAssignedResources();
}

std::string TTMAssignmentManager::GetAssignedDepartmentsText(ITMTask* task) {
    if (task == nullptr) {
        return {};
    }
    RebuildTexts(*task);
    return task->GetAssignedDepartments();
}

void TTMAssignmentManager::MarkTasksOfResourceDirty(const ITMResource* resource) {
    std::vector<ITMTask*> tasks;
    // Finished tasks are included, because their cached texts name the resource as well.
    GetTasksOfResource(resource, tasks, false);
    for (ITMTask* task : tasks) {
        task->SetAssignmentCacheDirty(true);
    }
}

void TTMAssignmentManager::RebuildTexts(ITMTask& task) const {
    // One flag covers both texts, so both are built together and the flag is cleared last. Asking
    // for the resource text thus makes the department text current as well.
    if (!task.GetAssignmentCacheDirty()) {
        return;
    }
    std::vector<ITMResource*> resources;
    GetResourcesOfTask(&task, resources);
    std::string names;
    std::string departments;
    for (const ITMResource* resource : resources) {
        AppendListEntry(names, resource->GetName());
        AppendListEntry(departments, resource->GetDepartment());
    }
    task.SetAssignedResources(names);
    task.SetAssignedDepartments(departments);
    task.SetAssignmentCacheDirty(false);
}

void TTMAssignmentManager::LoadFromArchive(TTMArch& archive) {
    const ITMResourceManager* resources = GetKernel().GetResourceManager();
    const ITMTaskManager* tasks = GetKernel().GetTaskManager();
    const std::int32_t count = listora::ReadRecordCount(archive, kSmallestAssignmentRecord, "assignments");
    for (std::int32_t i = 0; i < count; ++i) {
        // All four strings are read before anything is decided, in the order SaveToArchive writes
        // them. A skipped record therefore leaves the archive at the start of the next one.
        std::string id = archive.ReadString();
        std::string name = archive.ReadString();
        const std::string resourceId = archive.ReadString();
        const std::string taskId = archive.ReadString();

        auto assignment = std::make_unique<TTMAssignment>(*this);
        TTMAssignment* read = assignment.get();
        read->TTMBaseItem::SetId(id);
        read->SetName(name);
        // On refusal the assignment still belongs to the local pointer and is destroyed at the end
        // of this pass. On success the list owns it, and `read` remains the way to reach it.
        if (!List(assignment)) {
            continue;
        }
        // The ends are set once the assignment is listed, so SetResource and SetTask file it in
        // the indexes. Listeners are not notified of loaded assignments.
        read->SetResource(resources != nullptr ? resources->FindById(resourceId) : nullptr);
        read->SetTask(tasks != nullptr ? tasks->FindById(taskId) : nullptr);
    }
}

void TTMAssignmentManager::SaveToArchive(TTMArch& archive) const {
    archive.WriteInt32(m_list.Size());
    m_list.ForEach([&archive](const TTMAssignment& assignment) {
        archive.WriteString(assignment.GetId());
        archive.WriteString(assignment.GetName());
        // An end that is none is written as an empty string, so the record keeps its four strings.
        archive.WriteString(assignment.GetResource() != nullptr ? assignment.GetResource()->GetId() : std::string());
        archive.WriteString(assignment.GetTask() != nullptr ? assignment.GetTask()->GetId() : std::string());
    });
}

bool TTMAssignmentManager::List(std::unique_ptr<TTMAssignment>& assignment) {
    TTMAssignment* listed = assignment.get();
    // The id is claimed before anything else changes, so a refusal leaves the list, the sequence
    // and the caller's pointer as they were.
    if (!m_byId.try_emplace(listed->GetId(), listed).second) {
        return false;
    }
    // Counting starts at 1, which leaves 0 for assignments that are not listed. New assignments go
    // to the end of the list, so ascending numbers match list order in the buckets.
    listed->m_sequence = ++m_lastSequence;
    m_list.Append(std::move(assignment));
    // File ignores unlisted assignments and uses the sequence number as bucket key, so it has to
    // follow both steps above.
    File(*listed);
    return true;
}

void TTMAssignmentManager::ChangeId(TTMAssignment& assignment, const std::string& id) {
    const bool listed = m_list.Contains(assignment);
    if (listed) {
        // The old entry has to go while the assignment still carries the old id, which is the key
        // it is found by.
        m_byId.erase(assignment.GetId());
    }
    assignment.TTMBaseItem::SetId(id);
    m_changes.Bump();
    // If another assignment holds the id, that one keeps it and this one is given another until
    // the index accepts it. An unlisted assignment skips the loop and keeps the id as set.
    while (listed && !m_byId.try_emplace(assignment.GetId(), &assignment).second) {
        assignment.TTMBaseItem::SetId(std::string());
    }
}

void TTMAssignmentManager::File(TTMAssignment& assignment) {
    // Unlisted assignments all have sequence 0, so filing them would make them collide in a
    // bucket. List files the assignment once it has a number.
    if (!m_list.Contains(assignment)) {
        return;
    }
    m_changes.Bump();
    // The keys are the ends' ids when filed: a task or resource keeps its id while it is assigned.
    if (assignment.m_task != nullptr) {
        assignment.m_taskKey = UpperCase(assignment.m_task->GetId());
        m_byTask[assignment.m_taskKey].emplace(assignment.m_sequence, &assignment);
    }
    if (assignment.m_resource != nullptr) {
        assignment.m_resourceKey = assignment.m_resource->GetId();
        m_byResource[assignment.m_resourceKey].emplace(assignment.m_sequence, &assignment);
    }
}

void TTMAssignmentManager::Unfile(TTMAssignment& assignment) {
    // The stored keys say where the entries are, so the old ends are not touched. A cleared key
    // makes a second call do nothing.
    const auto takeOut = [&assignment](std::unordered_map<std::string, Bucket>& buckets, std::string& key) {
        if (key.empty()) {
            return;
        }
        if (const auto it = buckets.find(key); it != buckets.end()) {
            it->second.erase(assignment.m_sequence);
            if (it->second.empty()) {
                buckets.erase(it);
            }
        }
        key.clear();
    };
    takeOut(m_byTask, assignment.m_taskKey);
    takeOut(m_byResource, assignment.m_resourceKey);
}

// The pointer is good only until the bucket's last assignment is unfiled, since the bucket is then
// erased.
const TTMAssignmentManager::Bucket* TTMAssignmentManager::TaskBucket(const ITMTask& task) const {
    const auto it = m_byTask.find(UpperCase(task.GetId()));
    return it != m_byTask.end() ? &it->second : nullptr;
}

} // namespace listora
