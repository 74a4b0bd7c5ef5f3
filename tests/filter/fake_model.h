/*
 * Implements the task, category, resource and assignment interfaces as simple objects that a test
 * fills by hand. A test writes a task's public fields and hands the task to a filter, which gets
 * the values back through the virtual getters. The setters overridden here do nothing, so those
 * fields have to be written directly. Which resources a task has is not held in the task but in
 * FakeAssignments, keyed by the task's address. Categories and resources are linked by plain
 * pointers without ownership, so the test must keep them alive for as long as they may be read.
 */
#pragma once

#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"

#include <map>
#include <string>
#include <vector>

namespace listora::test {

// Filters only read tasks through the abstract interfaces; these stand-ins hold just what a filter
// reads and answer everything else with an empty value.
template <class T> inline const T kEmpty{};

// When ITMTask gains a pure virtual method, it needs an override here too, or FakeTask becomes
// abstract and tests that create one no longer compile.
class FakeTask final : public ITMTask {
public:
    // The name is kept by the base class, so it has no field here. The constructor is explicit so
    // that a string does not silently turn into a task.
    explicit FakeTask(const std::string& name = {}) { SetName(name); }

    // The fields are independent of each other and nothing keeps them consistent. Setting done to
    // true changes neither status nor dateCompleted, so a test sets every field its filter looks
    // at.
    TTaskPriority priority = tpNormal;
    // Says whether dueDate counts. Setting dueDate alone leaves a task that still reports no due
    // date.
    bool isDueDate = false;
    DateTime dueDate = 0.0;
    bool done = false;
    // Not owned; null means the task has no category.
    ITMCategory* category = nullptr;
    TTaskStatus status = tsCreated;
    // The dates start at the zero date. They may be set while status or done says otherwise, which
    // lets a test show that a filter ignores the opened date of a task still in tsCreated.
    DateTime dateCreated = 0.0;
    DateTime dateOpened = 0.0;
    DateTime dateCompleted = 0.0;
    DateTime dateModified = 0.0;

    // Getters that return a reference need an object that outlives the call. kEmpty is a constant
    // with static lifetime for each type, while returning {} here would refer to a temporary that
    // is gone at once.
    const TextLines& GetNote() const override { return kEmpty<TextLines>; }
    const TextLines& GetNoteRTF() const override { return kEmpty<TextLines>; }
    // A string_view is returned by value, so {} is enough: a view of length zero.
    std::string_view GetNoteText() const override { return {}; }
    std::string_view GetNoteRTFText() const override { return {}; }
    TTaskPriority GetPriority() const override { return priority; }
    bool GetIsDueDate() const override { return isDueDate; }
    DateTime GetDueDate() const override { return dueDate; }
    // In the getters returning by value, {} gives the zero of the type: 0.0 for a DateTime, false
    // for a bool, 0 for a number, null for a pointer.
    DateTime GetEstimatedTime() const override { return {}; }
    DateTime GetActualTime() const override { return {}; }
    bool GetDone() const override { return done; }
    bool GetIsReminder() const override { return {}; }
    DateTime GetReminderDate() const override { return {}; }
    DateTime GetReminderTime() const override { return {}; }
    const std::string& GetReminderFile() const override { return kEmpty<std::string>; }
    std::string GetReminderText() const override { return {}; }
    const std::string& GetReminderEMail() const override { return kEmpty<std::string>; }
    bool GetReminderMsgBox() const override { return {}; }
    std::int32_t GetComplete() const override { return {}; }
    std::int32_t GetDaysLeft() const override { return {}; }
    DateTime GetTimeLeft() const override { return {}; }
    std::string GetTimeLeftText() const override { return {}; }
    // Hands out the pointer as it stands, null included.
    ITMCategory* GetCategory() const override { return category; }
    TTaskStatus GetStatus() const override { return status; }
    DateTime GetDateCreated() const override { return dateCreated; }
    DateTime GetDateOpened() const override { return dateOpened; }
    // Returns the field even while done is false. Whether an undone task has a completion date is
    // left for the code under test to decide, and likewise for the opened date and the status.
    DateTime GetDateCompleted() const override { return dateCompleted; }
    DateTime GetDateModified() const override { return dateModified; }
    const std::string& GetURL() const override { return kEmpty<std::string>; }
    std::string GetDateCreatedText() const override { return {}; }
    std::string GetDateCompletedText() const override { return {}; }
    std::string GetDateModifiedText() const override { return {}; }
    std::string GetDateOpenedText() const override { return {}; }
    // The text getters do not follow the fields: this stays empty even when status is tsOpen.
    std::string GetStatusText() const override { return {}; }
    std::string GetCompleteText() const override { return {}; }
    std::string GetDaysLeftText() const override { return {}; }
    std::string GetDueDateText() const override { return {}; }
    std::string GetPriorityText() const override { return {}; }
    // The task belongs to no manager, so code that goes from a task to its manager gets null.
    ITMTaskManager* GetManager() const override { return {}; }
    ITMRecurrenceRuleList* GetRecurrenceRules() const override { return {}; }
    TRecurrenceKind GetRecurrenceKind() const override { return {}; }
    TRecurrenceKind GetLastRecurrenceKind() const override { return {}; }
    TReminderKind GetReminderKind() const override { return {}; }
    DateTime GetNextReminder() const override { return {}; }
    DateTime GetReminderOffset() const override { return {}; }
    TReminderUnit GetRemindRelativeKind() const override { return {}; }
    std::int32_t GetRemindRelativeValue() const override { return {}; }
    DateTime GetReminderMoment() const override { return {}; }
    std::uint8_t GetIndicators() const override { return {}; }
    std::string GetIndicatorText() const override { return {}; }
    const std::string& GetAssignedDepartments() const override { return kEmpty<std::string>; }
    const std::string& GetAssignedResources() const override { return kEmpty<std::string>; }
    bool GetAssignmentCacheDirty() const override { return {}; }
    bool GetEditing() const override { return {}; }
    // The setters drop their argument. After SetDone(true), GetDone still returns whatever the
    // field done holds.
    void SetDone(bool) override {}
    void SetCategory(ITMCategory*) override {}
    void SetComplete(std::int32_t) override {}
    void SetDueDate(DateTime) override {}
    void SetEstimatedTime(DateTime) override {}
    void SetActualTime(DateTime) override {}
    void SetIsDueDate(bool) override {}
    void SetIsReminder(bool) override {}
    void SetPriority(TTaskPriority) override {}
    void SetReminderDate(DateTime) override {}
    void SetReminderEMail(const std::string&) override {}
    void SetReminderFile(const std::string&) override {}
    void SetReminderMsgBox(bool) override {}
    void SetReminderTime(DateTime) override {}
    void SetNote(const TextLines&) override {}
    void SetNoteRTF(const TextLines&) override {}
    void SetStatus(TTaskStatus) override {}
    void SetDateCreated(DateTime) override {}
    void SetDateOpened(DateTime) override {}
    void SetDateCompleted(DateTime) override {}
    void SetDateModified(DateTime) override {}
    void SetURL(const std::string&) override {}
    void SetRecurrenceRules(const ITMRecurrenceRuleList&) override {}
    void SetRecurrenceKind(TRecurrenceKind) override {}
    void SetLastRecurrenceKind(TRecurrenceKind) override {}
    void SetReminderKind(TReminderKind) override {}
    void SetNextReminder(DateTime) override {}
    void SetRemindRelativeKind(TReminderUnit) override {}
    void SetRemindRelativeValue(std::int32_t) override {}
    void SetAssignedDepartments(const std::string&) override {}
    void SetAssignedResources(const std::string&) override {}
    void SetEditing(bool) override {}
    void SetAssignmentCacheDirty(bool) override {}
    void IncPriority() override {}
    void DecPriority() override {}
    // No reminder is ever reported as due, whatever moment is asked about.
    bool CheckReminder(DateTime) override { return {}; }
    void RecomputeReminder() override {}
    std::string GetEstimatedTimeText() const override { return {}; }
    std::string GetActualTimeText() const override { return {}; }
};

// Holds no data of its own. What tells two categories apart comes from the base class, such as the
// GetId() value a test puts into a category condition.
class FakeCategory final : public ITMCategory {
public:
    bool GetExpanded(std::int32_t) const override { return {}; }
    void SetExpanded(std::int32_t, bool) override {}
    // Answers false although GetParent returns null as well, so a fake category is neither a root
    // nor placed below another one.
    bool IsRoot() const override { return {}; }
    ITMCategory* GetChild(std::int32_t) const override { return {}; }
    // Agrees with GetChild returning null: a walk down the tree ends here at once.
    std::int32_t GetChildCount() const override { return {}; }
    ITMCategoryManager* GetManager() const override { return {}; }
    ITMCategory* GetParent() const override { return {}; }
    std::int32_t GetImageIndex() const override { return {}; }
    std::int32_t GetIndex() const override { return {}; }
    std::int32_t GetLevel() const override { return {}; }
    std::int32_t GetOpenTaskCount() const override { return {}; }
    std::int32_t CountTasks() override { return {}; }
    void SetImageIndex(std::int32_t) override {}
    ITMCategory* AddChild() override { return {}; }
    void DeleteChild(std::int32_t) override {}
    void MoveChild(std::int32_t, std::int32_t) override {}
    void MoveChildUp(std::int32_t) override {}
    void MoveChildDown(std::int32_t) override {}
    void MoveUp() override {}
    void MoveDown() override {}
    void Outdent() override {}
    void Indent() override {}
    void SortChildren() override {}
    std::string GetDisplayPath() const override { return {}; }
    // False for every argument, so a fake category is never matched by way of a parent category.
    bool IsDescendantOf(const ITMCategory*) const override { return {}; }
};

// Like FakeCategory, without data of its own: e-mail, department and the other texts stay empty
// even after their setters are called.
class FakeResource final : public ITMResource {
public:
    void SetEMail(const std::string&) override {}
    const std::string& GetEMail() const override { return kEmpty<std::string>; }
    void SetAddress(const std::string&) override {}
    const std::string& GetAddress() const override { return kEmpty<std::string>; }
    void SetPhone(const std::string&) override {}
    const std::string& GetPhone() const override { return kEmpty<std::string>; }
    void SetJobTitle(const std::string&) override {}
    const std::string& GetJobTitle() const override { return kEmpty<std::string>; }
    void SetTodoFileName(const std::string&) override {}
    const std::string& GetTodoFileName() const override { return kEmpty<std::string>; }
    std::string GetDisplayName() const override { return {}; }
    void SetDepartment(const std::string&) override {}
    const std::string& GetDepartment() const override { return kEmpty<std::string>; }
};

// Answers which resources a task has from a table the test fills.
class FakeAssignments final : public ITMAssignmentManager {
public:
    // The kernel is only passed on to the base class; nothing in this class reads it.
    explicit FakeAssignments(ITMKernel& kernel) : ITMAssignmentManager(kernel) {}

    // Keyed by address, so a copy of a task is a different task and has no entry. Neither the
    // tasks nor the resources are owned. A task without an entry counts as having no resources.
    std::map<const ITMTask*, std::vector<ITMResource*>> resourcesOfTask;

    ITMAssignment* GetAssignment(std::int32_t) const override { return {}; }
    std::int32_t GetCount() const override { return {}; }
    void AddAssignmentListener(IAssignmentEventListener*) override {}
    void RemoveAssignmentListener(IAssignmentEventListener*) override {}
    void ClearAssignments() override {}
    ITMAssignment* CreateAssignment() override { return {}; }
    ITMAssignment* Assign(ITMTask*, ITMResource*) override { return {}; }
    void DeleteAssignment(std::int32_t) override {}
    void DeleteAssignmentItem(ITMAssignment*) override {}
    void DeleteAssignmentsOfTask(const ITMTask*) override {}
    void DeleteAssignmentsOfResource(const ITMResource*) override {}
    void Unassign(const ITMTask*, const ITMResource*) override {}
    ITMAssignment* FindById(const std::string&) const override { return {}; }
    std::int32_t FindIndex(const std::string&, const std::string&) const override { return {}; }
    // Does not look into resourcesOfTask and is false even for a pair listed there; only
    // GetResourcesOfTask reads the table.
    bool IsAssigned(const ITMTask*, const ITMResource*) const override { return {}; }
    void GetResourcesOfTask(const ITMTask* task, std::vector<ITMResource*>& resources) const override {
        // Cleared first because a caller may reuse one vector for several tasks. If the first task
        // has two resources and the next has no entry, the second call must give none, not the two
        // left from before.
        resources.clear();
        // Uses find because operator[] would insert an entry for an unknown task and cannot be
        // called in a const method.
        if (const auto it = resourcesOfTask.find(task); it != resourcesOfTask.end()) {
            // Copies the list, so the caller may change its vector without altering the table.
            resources = it->second;
        }
    }
    // Leaves the vector as the caller passed it and does not clear it, unlike GetResourcesOfTask.
    void GetTasksOfResource(const ITMResource*, std::vector<ITMTask*>&, bool) const override {}
    void GetResourcesOfTasks(const std::vector<ITMTask*>&, std::vector<ITMResource*>&) const override {}
    std::string GetAssignedResourcesText(ITMTask*) override { return {}; }
    std::string GetAssignedDepartmentsText(ITMTask*) override { return {}; }
    void MarkTasksOfResourceDirty(const ITMResource*) override {}
};

} // namespace listora::test
