#pragma once

#include "core/date_time.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/task_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMRecurrenceRule;
class ITMRecurrenceRuleFactory;

// One line of the team edition's resource check list.
struct TaskResourceTick {
    std::string id;
    std::string name;
    std::string email;
    std::string jobTitle;
    bool ticked = false;
};

// What the task editor edits: a copy of one task's fields, so that the form never touches the task and
// Cancel leaves it as it was. A new object holds the values a new task starts with.
struct TTaskDataObject {
    // now: what the dates start as; the rule list is made by the factory with one default rule per kind.
    TTaskDataObject(const ITMRecurrenceRuleFactory& factory, DateTime now);

    std::string Name;
    TTaskPriority Priority = tpNormal;
    std::string CategoryId;
    TextLines Note;
    TextLines NoteRTF;
    bool IsDueDate = false;
    DateTime DueDate = 0;
    std::int32_t Complete = 0;
    bool IsReminder = false;
    DateTime ReminderTime = 0;
    DateTime ReminderDate = 0;
    bool ReminderMsgBox = true;
    std::string ReminderFile;
    std::string ReminderEMail;
    std::string DateOpenedText;
    std::string DateCreatedText;
    std::string DateCompletedText;
    std::string DateModifiedText;
    std::string URL;
    TTaskStatus Status = tsCreated;
    bool Done = false;
    // Team edition only; empty otherwise.
    std::vector<TaskResourceTick> Resources;
    std::unique_ptr<ITMRecurrenceRuleList> RecurrenceRules;
    TRecurrenceKind RecurrenceKind = rkOnce;
    TRecurrenceKind LastRecurrenceKind = rkOnce;
    std::int32_t RemindRelativeValue = 1;
    TReminderKind ReminderKind = rmAt;
    TReminderUnit RemindRelativeKind = ruMinutes;
    DateTime EstimatedTime = 0;
    DateTime ActualTime = 0;

    bool IsRecurring() const { return RecurrenceKind != rkOnce; }
    // The rule of the chosen kind; none only in a damaged list.
    ITMRecurrenceRule* ActiveRule() const;
    ITMRecurrenceRule* OnceRule() const;
};

} // namespace listora
