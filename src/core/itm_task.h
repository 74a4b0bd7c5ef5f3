/*
 * Abstract view of one to-do item, which lets callers work with tasks without the concrete class.
 * Values go in through setters that tell nobody, and the manager from GetManager passes the news
 * to listeners. Getters that return std::string by value have no setter here, while those that
 * return a const std::string reference each have one. Reminder and recurrence settings sit on the
 * task too, and the task itself answers whether its reminder has fired.
 */
#pragma once

#include "core/base_item.h"
#include "core/date_time.h"
#include "core/task_types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// Declarations are enough because these types appear here just as pointers and references.
// Including their headers is not needed, and itm_task_manager.h names ITMTask in the same way, so
// neither header depends on the other.
class ITMCategory;
class ITMRecurrenceRuleList;
class ITMTaskManager;

// A to-do item as the rest of the program sees it. Setters only store (and, where the concrete
// class says so, stamp the modification date); telling observers is the task manager's job.
class ITMTask : public TTMBaseItem {
public:
    virtual const listora::TextLines& GetNote() const = 0;
    virtual const listora::TextLines& GetNoteRTF() const = 0;
    // The notes as one text each, every line followed by CR LF; cheaper than the lines. Valid until the
    // note changes.
    virtual std::string_view GetNoteText() const = 0;
    // The view does not own its characters. Copy it into a std::string before calling SetNoteRTF
    // if the old text is still needed afterwards.
    virtual std::string_view GetNoteRTFText() const = 0;
    virtual TTaskPriority GetPriority() const = 0;
    // The flag and the date are two values with two setters. Nothing in this interface promises
    // that SetDueDate also turns the flag on, so set both when a task gets a due date.
    virtual bool GetIsDueDate() const = 0;
    virtual listora::DateTime GetDueDate() const = 0;
    // Estimated and actual time use DateTime as a length, not as a moment. A whole day is 1.0, so
    // 90 minutes is 1.5 / 24 = 0.0625.
    virtual listora::DateTime GetEstimatedTime() const = 0;
    virtual listora::DateTime GetActualTime() const = 0;
    virtual bool GetDone() const = 0;
    virtual bool GetIsReminder() const = 0;
    virtual listora::DateTime GetReminderDate() const = 0;
    virtual listora::DateTime GetReminderTime() const = 0;
    virtual const std::string& GetReminderFile() const = 0;
    virtual std::string GetReminderText() const = 0;
    virtual const std::string& GetReminderEMail() const = 0;
    virtual bool GetReminderMsgBox() const = 0;
    virtual std::int32_t GetComplete() const = 0;
    virtual std::int32_t GetDaysLeft() const = 0;
    virtual listora::DateTime GetTimeLeft() const = 0;
    virtual std::string GetTimeLeftText() const = 0;
    virtual ITMCategory* GetCategory() const = 0;
    virtual TTaskStatus GetStatus() const = 0;
    virtual listora::DateTime GetDateCreated() const = 0;
    virtual listora::DateTime GetDateOpened() const = 0;
    virtual listora::DateTime GetDateCompleted() const = 0;
    virtual listora::DateTime GetDateModified() const = 0;
    virtual const std::string& GetURL() const = 0;
    virtual std::string GetDateCreatedText() const = 0;
    virtual std::string GetDateCompletedText() const = 0;
    virtual std::string GetDateModifiedText() const = 0;
    virtual std::string GetDateOpenedText() const = 0;
    virtual std::string GetStatusText() const = 0;
    virtual std::string GetCompleteText() const = 0;
    virtual std::string GetDaysLeftText() const = 0;
    virtual std::string GetDueDateText() const = 0;
    virtual std::string GetPriorityText() const = 0;
    virtual ITMTaskManager* GetManager() const = 0;
    // The list holds one rule of each kind, so the rule for GetRecurrenceKind is found with
    // FindByKind on this list. The task owns the list; callers must not delete it.
    virtual ITMRecurrenceRuleList* GetRecurrenceRules() const = 0;
    virtual TRecurrenceKind GetRecurrenceKind() const = 0;
    virtual TRecurrenceKind GetLastRecurrenceKind() const = 0;
    virtual TReminderKind GetReminderKind() const = 0;
    virtual listora::DateTime GetNextReminder() const = 0;
    virtual listora::DateTime GetReminderOffset() const = 0;
    virtual TReminderUnit GetRemindRelativeKind() const = 0;
    // Read this together with GetRemindRelativeKind: a value of 2 says nothing until its unit is
    // known.
    virtual std::int32_t GetRemindRelativeValue() const = 0;
    virtual listora::DateTime GetReminderMoment() const = 0;
    // Bits listora::kIndicatorNote and its siblings.
    virtual std::uint8_t GetIndicators() const = 0;
    virtual std::string GetIndicatorText() const = 0;
    virtual const std::string& GetAssignedDepartments() const = 0;
    // Departments and resources are handed over as finished text. Code that needs the ITMResource
    // objects themselves has to get them elsewhere, as the task offers no pointer to them.
    virtual const std::string& GetAssignedResources() const = 0;
    virtual bool GetAssignmentCacheDirty() const = 0;
    virtual bool GetEditing() const = 0;

    // Because setters do not notify, a caller can make several changes, say SetDone and then
    // SetPriority, and announce them together with one ITMTaskManager::NotifyTaskChanged. Without
    // that call listeners are not told.
    virtual void SetDone(bool done) = 0;
    virtual void SetCategory(ITMCategory* category) = 0;
    virtual void SetComplete(std::int32_t complete) = 0;
    virtual void SetDueDate(listora::DateTime dueDate) = 0;
    // A length in days, as in GetEstimatedTime: 6 hours is passed as 0.25.
    virtual void SetEstimatedTime(listora::DateTime duration) = 0;
    virtual void SetActualTime(listora::DateTime duration) = 0;
    virtual void SetIsDueDate(bool isDueDate) = 0;
    virtual void SetIsReminder(bool isReminder) = 0;
    virtual void SetPriority(TTaskPriority priority) = 0;
    virtual void SetReminderDate(listora::DateTime date) = 0;
    virtual void SetReminderEMail(const std::string& addresses) = 0;
    virtual void SetReminderFile(const std::string& path) = 0;
    virtual void SetReminderMsgBox(bool show) = 0;
    virtual void SetReminderTime(listora::DateTime time) = 0;
    virtual void SetNote(const listora::TextLines& note) = 0;
    virtual void SetNoteRTF(const listora::TextLines& note) = 0;
    virtual void SetStatus(TTaskStatus status) = 0;
    virtual void SetDateCreated(listora::DateTime value) = 0;
    virtual void SetDateOpened(listora::DateTime value) = 0;
    virtual void SetDateCompleted(listora::DateTime value) = 0;
    virtual void SetDateModified(listora::DateTime value) = 0;
    virtual void SetURL(const std::string& url) = 0;
    // Copies the rules; the task keeps its own list.
    virtual void SetRecurrenceRules(const ITMRecurrenceRuleList& rules) = 0;
    virtual void SetRecurrenceKind(TRecurrenceKind kind) = 0;
    virtual void SetLastRecurrenceKind(TRecurrenceKind kind) = 0;
    virtual void SetReminderKind(TReminderKind kind) = 0;
    virtual void SetNextReminder(listora::DateTime moment) = 0;
    virtual void SetRemindRelativeKind(TReminderUnit unit) = 0;
    virtual void SetRemindRelativeValue(std::int32_t value) = 0;
    virtual void SetAssignedDepartments(const std::string& text) = 0;
    virtual void SetAssignedResources(const std::string& text) = 0;
    virtual void SetEditing(bool editing) = 0;
    virtual void SetAssignmentCacheDirty(bool dirty) = 0;
    virtual void IncPriority() = 0;
    virtual void DecPriority() = 0;
    // True when the reminder fired at now.
    virtual bool CheckReminder(listora::DateTime now) = 0;
    // Takes no time argument, unlike CheckReminder, whose caller supplies now and can so test many
    // tasks against one and the same moment.
    virtual void RecomputeReminder() = 0;
    virtual std::string GetEstimatedTimeText() const = 0;
    virtual std::string GetActualTimeText() const = 0;

protected:
    // Protected, so tasks are built through a derived class; callers get theirs from
    // ITMTaskManager::CreateTask. This form gives the item a new id, the one below keeps an id
    // that already exists.
    ITMTask() = default;
    // An item with the given id instead of a new one.
    explicit ITMTask(const listora::Guid& id) : TTMBaseItem(id) {}
};

} // namespace listora
