/*
 * Holds one task's state and keeps its linked fields in step. Setters that edit the task call
 * Changing before they touch a field, so the journal can still see the old state. SetDone and
 * SetStatus call each other, and each stores its own value first so that the round ends. While two
 * dates are enough to describe the recurrence rules, no rule list exists; Rules builds it on
 * demand, CompactRuleList drops it again, and GetDueDate reads whichever form is there. Reminder
 * settings take effect through RecomputeReminder, which works out the moment that CheckReminder
 * later clears.
 */
#include "model/task.h"

#include "core/clock.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_task_manager.h"
#include "core/text_toolkit.h"
#include "model/duration_text.h"
#include "model/task_list.h"
#include "model/task_note.h"
#include "model/task_record_rules.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace listora {

namespace {

// Date values count in days, so a minute is a small fraction of 1.
constexpr listora::DateTime kOneMinute = 1.0 / listora::kMinutesPerDay;

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

TTMTask::TTMTask(const listora::ModelContext& context, TTMTaskList* list)
    : TTMTask(context, list, context.clock->Now(), listora::Guid::NewRandom()) {}

// One instant fills every date, so a new task's created, opened, completed and modified dates are
// equal, and the due date starts as that day.
TTMTask::TTMTask(const listora::ModelContext& context, TTMTaskList* list, listora::DateTime now,
                 const listora::Guid& id)
    : ITMTask(id), m_context(&context), m_list(list) {
    m_reminderDate = listora::DatePart(now);
    m_reminderTime = listora::TimePart(now);
    m_dueDateValue = listora::DatePart(now);
    m_dateCreated = now;
    m_dateOpened = now;
    m_dateCompleted = now;
    m_dateModified = now;
    m_reminderDueRef = now;
    m_rulesCreated = now;
    m_onceStart = now;
}

TTMTask::~TTMTask() = default;

// Puts the fields back without touching the id, the list or the manager. The name goes through the
// base class because SetName would report to the journal a second time. A new member that belongs
// to the task's content has to be reset here as well.
void TTMTask::ResetToNew(listora::DateTime now) {
    Changing(listora::TaskChangeScope::Whole);
    TTMBaseItem::SetName(std::string_view());
    m_nextReminder = 0.0;
    m_isReminder = false;
    m_done = false;
    m_isDueDate = false;
    m_reminderMsgBox = true;
    m_priority = tpNormal;
    m_status = tsCreated;
    m_reminderKind = rmAt;
    m_remindRelativeKind = ruMinutes;
    m_recurrenceKind = rkOnce;
    m_lastRecurrenceKind = rkOnce;
    m_complete = 0;
    m_remindRelativeValue = 1;
    m_reminderDate = listora::DatePart(now);
    m_reminderTime = listora::TimePart(now);
    m_dueDateValue = listora::DatePart(now);
    m_dateCreated = now;
    m_dateOpened = now;
    m_dateCompleted = now;
    m_dateModified = now;
    m_reminderDueRef = now;
    m_estimatedTime = 0.0;
    m_actualTime = 0.0;
    m_category = nullptr;
    m_rules.reset();
    m_rulesCreated = now;
    m_onceStart = now;
    m_rareTexts.reset();
    m_note.SetStored(std::string_view());
    m_noteRTF.SetStored(std::string_view());
}

// While the list has a reading instant, its tasks measure against that one moment, so values read
// one after another agree with each other.
listora::DateTime TTMTask::Now() const {
    if (m_list != nullptr && m_list->GetReadingInstant()) {
        return *m_list->GetReadingInstant();
    }
    return m_context->clock->Now();
}

// Has to run before the change it announces. The scope says how much may change: Status covers
// what GetStatusFields returns, Fields covers GetFields and the category, and Whole also takes in
// the name, id, texts and rule list. Setters call it before comparing values, so an announced
// change may turn out to be none.
void TTMTask::Changing(listora::TaskChangeScope scope) const {
    if (m_list != nullptr) {
        if (listora::TaskJournal* journal = m_list->GetJournal()) {
            journal->TaskChanging(*this, scope);
        }
    }
}

// The category, the texts and a rule list that has been made are not part of this copy. The two
// dates that stand for an unmade rule list are.
TTMTask::Fields TTMTask::GetFields() const {
    Fields fields;
    fields.nextReminder = m_nextReminder;
    fields.isReminder = m_isReminder;
    fields.done = m_done;
    fields.isDueDate = m_isDueDate;
    fields.reminderMsgBox = m_reminderMsgBox;
    fields.priority = m_priority;
    fields.status = m_status;
    fields.reminderKind = m_reminderKind;
    fields.remindRelativeKind = m_remindRelativeKind;
    fields.recurrenceKind = m_recurrenceKind;
    fields.lastRecurrenceKind = m_lastRecurrenceKind;
    fields.complete = m_complete;
    fields.remindRelativeValue = m_remindRelativeValue;
    fields.reminderDate = m_reminderDate;
    fields.reminderTime = m_reminderTime;
    fields.dueDateValue = m_dueDateValue;
    fields.dateCreated = m_dateCreated;
    fields.dateOpened = m_dateOpened;
    fields.dateCompleted = m_dateCompleted;
    fields.dateModified = m_dateModified;
    fields.reminderDueRef = m_reminderDueRef;
    fields.estimatedTime = m_estimatedTime;
    fields.actualTime = m_actualTime;
    fields.rulesCreated = m_rulesCreated;
    fields.onceStart = m_onceStart;
    return fields;
}

// These are the fields that SetStatus, SetDone and the setters they call can alter on a task that
// does not recur. A setter with the Status scope must not change anything beyond them.
TTMTask::StatusFields TTMTask::GetStatusFields() const {
    StatusFields fields;
    fields.nextReminder = m_nextReminder;
    fields.dateOpened = m_dateOpened;
    fields.dateCompleted = m_dateCompleted;
    fields.dateModified = m_dateModified;
    fields.complete = m_complete;
    fields.status = m_status;
    fields.done = m_done;
    fields.isReminder = m_isReminder;
    return fields;
}

// Writes the members directly, so the saved combination comes back exactly; SetStatus or SetDone
// would adjust the percentage, the dates and the reminder again.
void TTMTask::SetStatusFields(const StatusFields& fields) {
    Changing(listora::TaskChangeScope::Status);
    m_nextReminder = fields.nextReminder;
    m_dateOpened = fields.dateOpened;
    m_dateCompleted = fields.dateCompleted;
    m_dateModified = fields.dateModified;
    m_complete = fields.complete;
    m_status = fields.status;
    m_done = fields.done;
    m_isReminder = fields.isReminder;
}

// Mirrors GetFields member by member: a field added to one has to be added to the other, or it is
// lost on the way back. The category comes separately because Fields does not hold it.
void TTMTask::SetFields(const Fields& fields, ITMCategory* category) {
    Changing(listora::TaskChangeScope::Fields);
    m_nextReminder = fields.nextReminder;
    m_isReminder = fields.isReminder;
    m_done = fields.done;
    m_isDueDate = fields.isDueDate;
    m_reminderMsgBox = fields.reminderMsgBox;
    m_priority = fields.priority;
    m_status = fields.status;
    m_reminderKind = fields.reminderKind;
    m_remindRelativeKind = fields.remindRelativeKind;
    m_recurrenceKind = fields.recurrenceKind;
    m_lastRecurrenceKind = fields.lastRecurrenceKind;
    m_complete = fields.complete;
    m_remindRelativeValue = fields.remindRelativeValue;
    m_reminderDate = fields.reminderDate;
    m_reminderTime = fields.reminderTime;
    m_dueDateValue = fields.dueDateValue;
    m_dateCreated = fields.dateCreated;
    m_dateOpened = fields.dateOpened;
    m_dateCompleted = fields.dateCompleted;
    m_dateModified = fields.dateModified;
    m_reminderDueRef = fields.reminderDueRef;
    m_estimatedTime = fields.estimatedTime;
    m_actualTime = fields.actualTime;
    m_rulesCreated = fields.rulesCreated;
    m_onceStart = fields.onceStart;
    m_category = category;
}

void TTMTask::SetName(std::string_view name) {
    Changing(listora::TaskChangeScope::Whole);
    TTMBaseItem::SetName(name);
}

void TTMTask::SetIdText(std::string_view id) {
    Changing(listora::TaskChangeScope::Whole);
    const auto guid = listora::Guid::Parse(id);
    if (!guid) {
        // Text that is no GUID is kept as it stands, and SetId does its own comparison and
        // indexing.
        SetId(std::string(id));
        return;
    }
    // The same GUID is the same text but for the case of its letters.
    if (*guid == GetGuid()) {
        return;
    }
    // The list has to drop the task while it still has the old id, and take it up again under the
    // new one.
    if (m_list != nullptr) {
        m_list->Unindex(this);
    }
    AssignGuid(*guid);
    if (m_list != nullptr) {
        m_list->Index(this);
    }
}

void TTMTask::SetId(const std::string& id) {
    Changing(listora::TaskChangeScope::Whole);
    // Ids that differ only in letter case count as the same, so the present spelling stays.
    if (listora::SameTextIgnoringCase(id, GetId())) {
        return;
    }
    if (m_list != nullptr) {
        m_list->Unindex(this);
    }
    TTMBaseItem::SetId(id);
    if (m_list != nullptr) {
        m_list->Index(this);
    }
}

std::unique_ptr<ITMRecurrenceRuleList> TTMTask::MakeDefaultRules(listora::DateTime created,
                                                                 listora::DateTime onceStart) const {
    return listora::MakeDefaultRuleList(*m_context->ruleFactory, created, onceStart);
}

// Builds the default list on first use, even from a const method. From then on the list decides,
// and m_rulesCreated and m_onceStart no longer affect the due date or what is saved.
ITMRecurrenceRuleList& TTMTask::Rules() const {
    if (!m_rules) {
        m_rules = MakeDefaultRules(m_rulesCreated, m_onceStart);
    }
    return *m_rules;
}

// Null means either that no list has been made or that the list has no once rule; callers look at
// m_rules to tell the two apart.
ITMRecurrenceRule* TTMTask::OnceRule() const {
    return m_rules ? m_rules->FindByKind(rkOnce) : nullptr;
}

// Saving never makes the task's own list: without one, the default rules are written from the task
// list's ready bytes and the two dates, or else from a temporary list.
void TTMTask::SaveRulesToArchive(TTMArch& archive) const {
    const listora::DefaultRuleBytes* defaults = m_list != nullptr ? m_list->DefaultRules() : nullptr;
    if (m_rules) {
        m_rules->SaveToArchive(archive);
    } else if (defaults != nullptr) {
        defaults->Write(archive, m_rulesCreated, m_onceStart);
    } else {
        MakeDefaultRules(m_rulesCreated, m_onceStart)->SaveToArchive(archive);
    }
}

// Recognizes a default rule list by its bytes and keeps just its two dates. False leaves the
// archive where it was, so the caller can still read the rules in full.
bool TTMTask::LoadDefaultRules(TTMArch& archive) {
    const listora::DefaultRuleBytes* defaults = m_list != nullptr ? m_list->DefaultRules() : nullptr;
    if (defaults == nullptr) {
        return false;
    }
    // Only peeks, because the bytes may turn out to be another rule list; they are consumed
    // further down, after the match.
    const char* bytes = archive.GetStream().PeekInPlace(defaults->Size());
    listora::DateTime created = 0.0;
    listora::DateTime onceStart = 0.0;
    if (bytes == nullptr || !defaults->Match(bytes, created, onceStart)) {
        return false;
    }
    archive.GetStream().ReadInPlace(defaults->Size());
    m_rules.reset();
    m_rulesCreated = created;
    m_onceStart = onceStart;
    return true;
}

// Replaces a list that equals the default one by its two dates. Dropping the list destroys its
// rules, so a rule pointer obtained earlier must not be used after this call.
void TTMTask::CompactRuleList() {
    if (!m_rules || m_rules->Count() != listora::kRecurrenceKindCount) {
        return;
    }
    // Only a list in kind order, as a new task's, writes back the same bytes once it is made anew.
    for (int i = 0; i < m_rules->Count(); ++i) {
        if (m_rules->GetRule(i)->GetKind() != static_cast<TRecurrenceKind>(i)) {
            return;
        }
    }
    // These two dates are only candidates. The comparison below decides: if any rule differs from
    // a default list built on them, the list is kept.
    const listora::DateTime created = m_rules->GetRule(0)->GetStart();
    const listora::DateTime onceStart = m_rules->FindByKind(rkOnce)->GetStart();
    if (MakeDefaultRules(created, onceStart)->IsEqual(*m_rules)) {
        m_rules.reset();
        m_rulesCreated = created;
        m_onceStart = onceStart;
    }
}

// Makes the whole list if there is none. The result is null when the list has no rule of the
// current kind.
ITMRecurrenceRule* TTMTask::GetActiveRule() const {
    return Rules().FindByKind(m_recurrenceKind);
}

// The date comes from the rules, not from m_dueDateValue, which serves only as the fallback when
// the wanted rule is absent. It is computed whether or not m_isDueDate is set.
listora::DateTime TTMTask::GetDueDate() const {
    // A once-rule's next occurrence after its start minus a minute is its start, whatever its range.
    if (m_recurrenceKind == rkOnce) {
        if (!m_rules) {
            return m_onceStart;
        }
        const ITMRecurrenceRule* once = OnceRule();
        return once != nullptr ? once->GetStart() : m_dueDateValue;
    }
    if (!m_rules && m_recurrenceKind < listora::kRecurrenceKindCount) {
        // The default rule of the kind on its own, so that asking does not make the whole list.
        const std::unique_ptr<ITMRecurrenceRule> rule = m_context->ruleFactory->CreateRule(m_recurrenceKind);
        // This rule has to match the one MakeDefaultRules would make, or the due date would jump
        // as soon as the full list is built.
        rule->SetStart(m_rulesCreated);
        rule->SetEndDate(m_rulesCreated);
        return rule->NextOccurrence(rule->GetStart() - kOneMinute);
    }
    const ITMRecurrenceRule* rule = GetActiveRule();
    if (rule == nullptr) {
        return m_dueDateValue;
    }
    // The search starts a minute early so that the start itself can be found: with a start at
    // 09:00 it looks from 08:59 on.
    return rule->NextOccurrence(rule->GetStart() - kOneMinute);
}

// The rarely used texts share one block that exists only once one of them has been stored. Until
// then each reads as the same static empty string, so a reference can be returned either way.
const std::string& TTMTask::RareText(std::string RareTexts::*field) const {
    return m_rareTexts ? (*m_rareTexts).*field : EmptyText();
}

// Tells the caller whether anything changed, so that it stamps only then. Storing an empty text in
// a task without the block changes nothing and allocates nothing.
bool TTMTask::StoreRareText(std::string RareTexts::*field, const std::string& value) {
    if (RareText(field) == value) {
        return false;
    }
    if (!m_rareTexts) {
        m_rareTexts = std::make_unique<RareTexts>();
    }
    (*m_rareTexts).*field = value;
    return true;
}

const std::string& TTMTask::GetReminderFile() const {
    return RareText(&RareTexts::reminderFile);
}

const std::string& TTMTask::GetReminderEMail() const {
    return RareText(&RareTexts::reminderEMail);
}

const std::string& TTMTask::GetURL() const {
    return RareText(&RareTexts::url);
}

const std::string& TTMTask::GetAssignedDepartments() const {
    return RareText(&RareTexts::assignedDepartments);
}

const std::string& TTMTask::GetAssignedResources() const {
    return RareText(&RareTexts::assignedResources);
}

std::string TTMTask::GetReminderText() const {
    return m_isReminder ? m_context->locale.FormatDateAndTime(GetReminderMoment()) : std::string();
}

// Rounds down, not towards zero: a difference of 1.375 days gives 1, and -0.25 gives -1, so a date
// just past does not read as 0.
std::int32_t TTMTask::GetDaysLeft() const {
    const double days = std::floor(GetDueDate() - m_context->clock->Today());
    // Converting NaN or a value beyond the integer's range is undefined in C++, so NaN becomes 0
    // and the rest is clamped before the cast.
    if (std::isnan(days)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(days < kLowest ? kLowest : days > kHighest ? kHighest : days);
}

listora::DateTime TTMTask::GetTimeLeft() const {
    return GetDueDate() - Now();
}

std::string TTMTask::GetTimeLeftText() const {
    return m_isDueDate ? listora::DurationText(GetTimeLeft(), listora::DurationForm::Default) : std::string();
}

std::string TTMTask::DateStampText(listora::DateTime value) const {
    return m_context->locale.FormatShortDate(value) + " " + m_context->locale.FormatDateTime("HH:mm", value);
}

std::string TTMTask::GetDateCreatedText() const {
    return DateStampText(m_dateCreated);
}

// The completed date holds a value from the start, the moment of creation, so m_done decides
// whether it means anything. GetDateOpenedText uses the status in the same way.
std::string TTMTask::GetDateCompletedText() const {
    return m_done ? DateStampText(m_dateCompleted) : std::string();
}

std::string TTMTask::GetDateModifiedText() const {
    return DateStampText(m_dateModified);
}

std::string TTMTask::GetDateOpenedText() const {
    return m_status != tsCreated ? DateStampText(m_dateOpened) : std::string();
}

std::string TTMTask::GetStatusText() const {
    return listora::StatusText(m_status);
}

std::string TTMTask::GetCompleteText() const {
    return std::to_string(m_complete) + " %";
}

std::string TTMTask::GetDaysLeftText() const {
    return m_isDueDate ? std::to_string(GetDaysLeft()) : std::string();
}

std::string TTMTask::GetDueDateText() const {
    return m_isDueDate ? m_context->locale.FormatDateAndTime(GetDueDate()) : std::string();
}

std::string TTMTask::GetPriorityText() const {
    return listora::PriorityText(m_priority);
}

// Gives the lead time in days: 90 minutes are 0.0625, 36 hours are 1.5 and 2 weeks are 14. An
// unknown unit gives 0, which puts the reminder at the due date itself.
listora::DateTime TTMTask::GetReminderOffset() const {
    const auto value = static_cast<double>(m_remindRelativeValue);
    switch (m_remindRelativeKind) {
    case ruMinutes:
        return value / listora::kMinutesPerDay;
    case ruHours:
        return value / listora::kHoursPerDay;
    case ruDays:
        return value;
    case ruWeeks:
        return value * 7.0;
    }
    return 0.0;
}

// 0.0 stands for no moment, both when the reminder is off and when none is scheduled.
listora::DateTime TTMTask::GetReminderMoment() const {
    return m_isReminder && m_nextReminder > 0.0 ? m_nextReminder : 0.0;
}

std::uint8_t TTMTask::GetIndicators() const {
    std::uint8_t bits = 0;
    if (!m_note.Empty()) {
        bits |= listora::kIndicatorNote;
    }
    if (m_isReminder) {
        bits |= listora::kIndicatorReminder;
    }
    if (m_isDueDate && IsRecurring()) {
        bits |= listora::kIndicatorRecurrence;
    }
    if (!GetURL().empty()) {
        bits |= listora::kIndicatorLink;
    }
    return bits;
}

// Recurrence is listed here even without a due date, whereas GetIndicators sets its bit only when
// there is one.
std::string TTMTask::GetIndicatorText() const {
    std::string text;
    if (!m_note.Empty()) {
        text += "Note;";
    }
    if (m_isReminder) {
        text += "Alarm;";
    }
    if (IsRecurring()) {
        text += "Recurrence;";
    }
    if (!GetURL().empty()) {
        text += "Link;";
    }
    return text;
}

void TTMTask::SetDone(bool done) {
    // Only completing an occurrence reaches further than the status.
    Changing(IsRecurring() && done && !m_done ? listora::TaskChangeScope::Whole : listora::TaskChangeScope::Status);
    if (done == m_done) {
        return;
    }
    if (IsRecurring() && done) {
        // A recurring task is never left done: its current occurrence is completed instead.
        if (m_manager != nullptr && !m_editing) {
            // While the task is being edited, or without a manager, nothing is completed and
            // m_done stays false.
            m_manager->CompleteRecurrence(this);
        }
        return;
    }
    // Stored before the calls below: SetStatus calls back into SetDone, which then sees no change
    // and returns at once.
    m_done = done;
    if (done) {
        SetComplete(100);
        m_dateCompleted = Now();
        SetIsReminder(false);
        // SetStatus(tsCancelled) also arrives here, with its status already stored, and must not
        // be turned into tsOk.
        if (m_status != tsOk && m_status != tsCancelled) {
            SetStatus(tsOk);
        }
    } else {
        // A partial percentage survives reopening. Only 100 goes back to 0, which the switch in
        // SetStatus then raises to 1, so a finished task reopens at 1 %.
        if (m_complete == 100) {
            SetComplete(0);
        }
        if (m_status == tsOk || m_status == tsCancelled) {
            SetStatus(tsOpen);
        }
    }
    Stamp();
}

void TTMTask::SetStatus(TTaskStatus status) {
    Changing(listora::TaskChangeScope::Status);
    if (status == m_status) {
        return;
    }
    // The opened date is taken when the task first leaves tsCreated for work or completion;
    // cancelling it straight away leaves the date alone.
    if (m_status == tsCreated && (status == tsOpen || status == tsOk)) {
        m_dateOpened = Now();
    }
    // Has to be stored before SetDone, which looks at it to decide whether the status still needs
    // changing.
    m_status = status;
    SetDone(status == tsCancelled || status == tsOk);
    // Completing a recurrence above may have moved Status on again; the rest follows what it is now.
    switch (m_status) {
    case tsCreated:
        m_complete = 0;
        break;
    case tsCancelled:
    case tsOk:
        m_complete = 100;
        break;
    case tsOpen:
        // An open task is kept between 1 and 99: 100 becomes 99, 0 becomes 1 and 50 stays 50.
        m_complete = m_complete >= 100 ? 99 : m_complete <= 0 ? 1 : m_complete;
        break;
    default:
        break;
    }
    Stamp();
}

void TTMTask::SetCategory(ITMCategory* category) {
    Changing(listora::TaskChangeScope::Fields);
    if (category != m_category) {
        m_category = category;
        Stamp();
    }
}

// Only the number changes: reaching 100 here neither finishes the task nor moves its status.
void TTMTask::SetComplete(std::int32_t complete) {
    Changing(listora::TaskChangeScope::Status);
    if (complete != m_complete) {
        m_complete = complete;
        Stamp();
    }
}

void TTMTask::SetDueDate(listora::DateTime dueDate) {
    // With its rules made, the due date is also the start of the once rule.
    Changing(m_rules ? listora::TaskChangeScope::Whole : listora::TaskChangeScope::Fields);
    ITMRecurrenceRule* once = OnceRule();
    // The once rule's start lives in the list if there is one, otherwise in m_onceStart. A list
    // without a once rule has nothing to bring in line, so it counts as matching.
    const bool onceStartMatches = m_rules ? once == nullptr || once->GetStart() == dueDate : m_onceStart == dueDate;
    if (dueDate == m_dueDateValue && (IsRecurring() || onceStartMatches)) {
        return;
    }
    m_dueDateValue = dueDate;
    // For a recurring task only m_dueDateValue changes, and GetDueDate goes on following the
    // active rule. For a single task the start has to move too, because GetDueDate reads it first.
    if (!IsRecurring()) {
        if (once != nullptr) {
            once->SetStart(dueDate);
        } else if (!m_rules) {
            m_onceStart = dueDate;
        }
    }
    Stamp();
}

void TTMTask::SetEstimatedTime(listora::DateTime duration) {
    Changing(listora::TaskChangeScope::Fields);
    if (duration != m_estimatedTime) {
        m_estimatedTime = duration;
        Stamp();
    }
}

void TTMTask::SetActualTime(listora::DateTime duration) {
    Changing(listora::TaskChangeScope::Fields);
    if (duration != m_actualTime) {
        m_actualTime = duration;
        Stamp();
    }
}

void TTMTask::SetIsDueDate(bool isDueDate) {
    Changing(listora::TaskChangeScope::Fields);
    if (isDueDate != m_isDueDate) {
        m_isDueDate = isDueDate;
        Stamp();
    }
}

// Switching off also drops the scheduled moment. Switching on schedules nothing; that takes
// RecomputeReminder.
void TTMTask::SetIsReminder(bool isReminder) {
    Changing(listora::TaskChangeScope::Status);
    if (isReminder != m_isReminder) {
        m_isReminder = isReminder;
        if (!isReminder) {
            m_nextReminder = 0.0;
        }
        Stamp();
    }
}

void TTMTask::SetPriority(TTaskPriority priority) {
    Changing(listora::TaskChangeScope::Fields);
    if (priority != m_priority) {
        m_priority = priority;
        Stamp();
    }
}

// Stores the setting alone. Like the time, kind, unit and value setters, it leaves m_nextReminder
// as it is until RecomputeReminder runs.
void TTMTask::SetReminderDate(listora::DateTime date) {
    Changing(listora::TaskChangeScope::Fields);
    if (date != m_reminderDate) {
        m_reminderDate = date;
        Stamp();
    }
}

void TTMTask::SetReminderEMail(const std::string& addresses) {
    Changing(listora::TaskChangeScope::Whole);
    if (StoreRareText(&RareTexts::reminderEMail, addresses)) {
        Stamp();
    }
}

void TTMTask::SetReminderFile(const std::string& path) {
    Changing(listora::TaskChangeScope::Whole);
    if (StoreRareText(&RareTexts::reminderFile, path)) {
        Stamp();
    }
}

void TTMTask::SetReminderMsgBox(bool show) {
    Changing(listora::TaskChangeScope::Fields);
    if (show != m_reminderMsgBox) {
        m_reminderMsgBox = show;
        Stamp();
    }
}

void TTMTask::SetReminderTime(listora::DateTime time) {
    Changing(listora::TaskChangeScope::Fields);
    if (time != m_reminderTime) {
        m_reminderTime = time;
        Stamp();
    }
}

void TTMTask::SetNote(const listora::TextLines& note) {
    Changing(listora::TaskChangeScope::Whole);
    std::string text = listora::NoteText(note);
    // Compared as text, so setting the same lines again keeps the stored note and does not stamp
    // the task.
    if (text != m_note.Text()) {
        m_note.SetLines(std::move(text), note);
        Stamp();
    }
}

void TTMTask::SetNoteRTF(const listora::TextLines& note) {
    Changing(listora::TaskChangeScope::Whole);
    m_noteRTF.SetLines(listora::NoteText(note), note);
}

void TTMTask::SetNoteText(std::string text) {
    Changing(listora::TaskChangeScope::Whole);
    // Brought into the canonical form before comparing, so that a mere difference in form does not
    // count as an edit.
    text = listora::CanonicalNoteText(std::move(text));
    if (text != m_note.Text()) {
        m_note.SetText(std::move(text));
        Stamp();
    }
}

void TTMTask::SetNoteRTFText(std::string text) {
    Changing(listora::TaskChangeScope::Whole);
    m_noteRTF.SetText(listora::CanonicalNoteText(std::move(text)));
}

// With lasting set, the note is given a view of the bytes, so they have to stay valid for as long
// as it uses them; otherwise the bytes go through SetStored. Neither way stamps the task.
void TTMTask::SetStoredNote(std::string_view bytes, bool lasting) {
    Changing(listora::TaskChangeScope::Whole);
    if (lasting) {
        m_note.SetStoredView(bytes);
    } else {
        m_note.SetStored(bytes);
    }
}

void TTMTask::SetStoredNoteRTF(std::string_view bytes, bool lasting) {
    Changing(listora::TaskChangeScope::Whole);
    if (lasting) {
        m_noteRTF.SetStoredView(bytes);
    } else {
        m_noteRTF.SetStored(bytes);
    }
}

void TTMTask::SetURL(const std::string& url) {
    Changing(listora::TaskChangeScope::Whole);
    if (StoreRareText(&RareTexts::url, url)) {
        Stamp();
    }
}

void TTMTask::SetRecurrenceRules(const ITMRecurrenceRuleList& rules) {
    Changing(listora::TaskChangeScope::Whole);
    // Passing the task's own list is allowed and does nothing, which avoids assigning the list
    // from itself.
    if (&rules != m_rules.get()) {
        Rules().AssignFrom(rules);
        CompleteRuleList();
    }
}

// Adds a rule for each kind the list lacks, so that GetActiveRule finds one whichever kind is
// chosen. The Rules call in the loop also makes sure that m_rules exists before Add uses it.
void TTMTask::CompleteRuleList() {
    for (int kind = 0; kind < listora::kRecurrenceKindCount; ++kind) {
        const auto k = static_cast<TRecurrenceKind>(kind);
        if (Rules().FindByKind(k) != nullptr) {
            continue;
        }
        std::unique_ptr<ITMRecurrenceRule> rule = m_context->ruleFactory->CreateRule(k);
        // The once rule starts at the stored due date, so a single task keeps its date. AssignFrom
        // therefore copies m_dueDateValue before it gets here.
        if (k == rkOnce) {
            rule->SetStart(m_dueDateValue);
        }
        m_rules->Add(std::move(rule));
    }
}

void TTMTask::SetRecurrenceKind(TRecurrenceKind kind) {
    Changing(listora::TaskChangeScope::Fields);
    if (kind == m_recurrenceKind) {
        return;
    }
    m_recurrenceKind = kind;
    if (kind != rkOnce) {
        // A recurring task may not stay done, so a finished one is reopened by this. Going back to
        // rkOnce leaves Done as it is.
        SetDone(false);
    }
}

void TTMTask::SetLastRecurrenceKind(TRecurrenceKind kind) {
    Changing(listora::TaskChangeScope::Fields);
    if (kind != m_lastRecurrenceKind) {
        m_lastRecurrenceKind = kind;
        Stamp();
    }
}

void TTMTask::SetReminderKind(TReminderKind kind) {
    Changing(listora::TaskChangeScope::Fields);
    if (kind != m_reminderKind) {
        m_reminderKind = kind;
        Stamp();
    }
}

void TTMTask::SetNextReminder(listora::DateTime moment) {
    Changing(listora::TaskChangeScope::Fields);
    if (moment != m_nextReminder) {
        m_nextReminder = moment;
        Stamp();
    }
}

void TTMTask::SetRemindRelativeKind(TReminderUnit unit) {
    Changing(listora::TaskChangeScope::Fields);
    if (unit != m_remindRelativeKind) {
        m_remindRelativeKind = unit;
        Stamp();
    }
}

void TTMTask::SetRemindRelativeValue(std::int32_t value) {
    Changing(listora::TaskChangeScope::Fields);
    if (value != m_remindRelativeValue) {
        m_remindRelativeValue = value;
        Stamp();
    }
}

// Stores without telling the journal or stamping, so refreshing this text does not count as an
// edit; SetAssignedResources does the same.
void TTMTask::SetAssignedDepartments(const std::string& text) {
    StoreRareText(&RareTexts::assignedDepartments, text);
}

void TTMTask::SetAssignedResources(const std::string& text) {
    StoreRareText(&RareTexts::assignedResources, text);
}

void TTMTask::SetAssignmentCacheDirty(bool) {
    // The cached texts are rebuilt whenever they are asked for, so the flag never clears.
    m_assignmentCacheDirty = true;
}

void TTMTask::IncPriority() {
    // The step relies on the priorities having consecutive values. At the highest one nothing
    // happens, and DecPriority stops likewise at the lowest.
    if (m_priority < tpUrgent) {
        SetPriority(static_cast<TTaskPriority>(m_priority + 1));
    }
}

void TTMTask::DecPriority() {
    if (m_priority > tpLowest) {
        SetPriority(static_cast<TTaskPriority>(m_priority - 1));
    }
}

// True means that the reminder is due now and has been used up: its moment is cleared, so the
// caller has to act on this one answer.
bool TTMTask::CheckReminder(listora::DateTime now) {
    if (!ReminderMayFire(now)) {
        return false;
    }
    SetNextReminder(0.0);
    // A recurring task's relative reminder stays on; completing the occurrence arms it again.
    if (m_reminderKind != rmBefore || !IsRecurring()) {
        SetIsReminder(false);
    }
    return true;
}

void TTMTask::RecomputeReminder() {
    Changing(listora::TaskChangeScope::Fields);
    // Cleared first, so the cases that schedule nothing, such as rmBefore without a due date, do
    // not keep an old moment.
    SetNextReminder(0.0);
    if (!m_isReminder) {
        return;
    }
    if (m_reminderKind == rmAt) {
        // Takes the day from one value and the time from the other: a date of 100.5 and a time of
        // 7.25 make 100.25.
        SetNextReminder(listora::DatePart(m_reminderDate) + listora::TimePart(m_reminderTime));
    } else if (m_reminderKind == rmBefore && m_isDueDate) {
        m_reminderDueRef = GetDueDate();
        // A task due at 09:00 with an offset of 2 hours is reminded at 07:00. The due date used is
        // kept in m_reminderDueRef.
        SetNextReminder(m_reminderDueRef - GetReminderOffset());
    }
}

std::string TTMTask::GetEstimatedTimeText() const {
    return listora::DurationText(m_estimatedTime, listora::DurationFormOf(m_context->roundEA));
}

std::string TTMTask::GetActualTimeText() const {
    return listora::DurationText(m_actualTime, listora::DurationFormOf(m_context->roundEA));
}

// Copies the content but not the id. Status, Done, dates and reminder are written directly,
// because their setters would adjust one another and the result would differ from the source.
void TTMTask::AssignFrom(const ITMTask& source) {
    Changing(listora::TaskChangeScope::Whole);
    if (&source == this) {
        return;
    }
    const auto* task = dynamic_cast<const TTMTask*>(&source);
    SetName(source.GetName());
    StoreRareText(&RareTexts::url, source.GetURL());
    m_isDueDate = source.GetIsDueDate();
    m_isReminder = source.GetIsReminder();
    m_done = source.GetDone();
    m_reminderDate = source.GetReminderDate();
    m_reminderTime = source.GetReminderTime();
    // A TTMTask hands over its stored value, which for a recurring task can differ from the
    // computed GetDueDate. Other implementations offer only the computed one.
    m_dueDateValue = task != nullptr ? task->m_dueDateValue : source.GetDueDate();
    // Copied as text (the source's bytes may belong to another list): the lines are made anew from it.
    if (task != nullptr) {
        m_note.CopyFrom(task->m_note);
        m_noteRTF.CopyFrom(task->m_noteRTF);
    } else {
        m_note.SetText(listora::CanonicalNoteText(listora::NoteText(source.GetNote())));
        m_noteRTF.SetText(listora::CanonicalNoteText(listora::NoteText(source.GetNoteRTF())));
    }
    m_priority = source.GetPriority();
    m_category = source.GetCategory();
    StoreRareText(&RareTexts::reminderFile, source.GetReminderFile());
    m_complete = source.GetComplete();
    StoreRareText(&RareTexts::reminderEMail, source.GetReminderEMail());
    m_reminderMsgBox = source.GetReminderMsgBox();
    m_status = source.GetStatus();
    m_dateCreated = source.GetDateCreated();
    m_dateOpened = source.GetDateOpened();
    m_dateCompleted = source.GetDateCompleted();
    m_dateModified = source.GetDateModified();
    m_reminderKind = source.GetReminderKind();
    m_remindRelativeKind = source.GetRemindRelativeKind();
    m_remindRelativeValue = source.GetRemindRelativeValue();
    m_nextReminder = source.GetNextReminder();
    m_reminderDueRef = task != nullptr ? task->m_reminderDueRef : source.GetDueDate();
    StoreRareText(&RareTexts::assignedResources, source.GetAssignedResources());
    StoreRareText(&RareTexts::assignedDepartments, source.GetAssignedDepartments());
    m_assignmentCacheDirty = source.GetAssignmentCacheDirty();
    m_estimatedTime = source.GetEstimatedTime();
    m_actualTime = source.GetActualTime();
    m_recurrenceKind = source.GetRecurrenceKind();
    m_lastRecurrenceKind = source.GetLastRecurrenceKind();
    // A source without a rule list passes on its two dates, so neither task has to build one, and
    // a list this task already had is dropped.
    if (task != nullptr && !task->m_rules) {
        m_rules.reset();
        m_rulesCreated = task->m_rulesCreated;
        m_onceStart = task->m_onceStart;
    } else if (const ITMRecurrenceRuleList* rules = source.GetRecurrenceRules()) {
        Rules().AssignFrom(*rules);
        CompleteRuleList();
    }

    if (m_manager != nullptr) {
        ITMAssignmentManager* assignments = m_manager->GetKernel().GetAssignmentManager();
        // Collected into a vector first, so that assigning does not disturb what is being walked
        // through. The resources are added to those this task already has; none is removed.
        std::vector<ITMResource*> resources;
        assignments->GetResourcesOfTask(&source, resources);
        for (ITMResource* resource : resources) {
            assignments->Assign(this, resource);
        }
    }
}

} // namespace listora
