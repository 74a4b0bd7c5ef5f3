#pragma once

#include "core/itm_task.h"
#include "core/model_context.h"
#include "model/task_journal.h"
#include "model/task_note.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

class ITMRecurrenceRule;
class TTMArch;
class TTMTaskList;

// The to-do item. Setters store the value and stamp DateModified when it changes; telling observers
// is left to whoever changed the task, through its manager.
class TTMTask final : public ITMTask {
public:
    // Only a task list makes tasks; the context outlives every task. A new task is made now by the
    // context's clock, with a new id.
    TTMTask(const listora::ModelContext& context, TTMTaskList* list);
    // A task made at now with the given id (a task read from a database: the clock is asked once for all
    // of them, and no id is made only to be replaced).
    TTMTask(const listora::ModelContext& context, TTMTaskList* list, listora::DateTime now, const listora::Guid& id);
    ~TTMTask() override;

    // Keeps the list's id index up to date.
    void SetId(const std::string& id) override;
    // Every field but the id back to what a task made at now has, so that a stored record can be read into
    // the task as into a new one.
    void ResetToNew(listora::DateTime now);
    // As SetId, without making a string of a text that is a GUID.
    void SetIdText(std::string_view id);
    void SetName(std::string_view name) override;

    const listora::TextLines& GetNote() const override { return m_note.Lines(); }
    const listora::TextLines& GetNoteRTF() const override { return m_noteRTF.Lines(); }
    TTaskPriority GetPriority() const override { return m_priority; }
    bool GetIsDueDate() const override { return m_isDueDate; }
    listora::DateTime GetDueDate() const override;
    listora::DateTime GetEstimatedTime() const override { return m_estimatedTime; }
    listora::DateTime GetActualTime() const override { return m_actualTime; }
    bool GetDone() const override { return m_done; }
    bool GetIsReminder() const override { return m_isReminder; }
    listora::DateTime GetReminderDate() const override { return m_reminderDate; }
    listora::DateTime GetReminderTime() const override { return m_reminderTime; }
    const std::string& GetReminderFile() const override;
    std::string GetReminderText() const override;
    const std::string& GetReminderEMail() const override;
    bool GetReminderMsgBox() const override { return m_reminderMsgBox; }
    std::int32_t GetComplete() const override { return m_complete; }
    std::int32_t GetDaysLeft() const override;
    listora::DateTime GetTimeLeft() const override;
    std::string GetTimeLeftText() const override;
    ITMCategory* GetCategory() const override { return m_category; }
    TTaskStatus GetStatus() const override { return m_status; }
    listora::DateTime GetDateCreated() const override { return m_dateCreated; }
    listora::DateTime GetDateOpened() const override { return m_dateOpened; }
    listora::DateTime GetDateCompleted() const override { return m_dateCompleted; }
    listora::DateTime GetDateModified() const override { return m_dateModified; }
    const std::string& GetURL() const override;
    std::string GetDateCreatedText() const override;
    std::string GetDateCompletedText() const override;
    std::string GetDateModifiedText() const override;
    std::string GetDateOpenedText() const override;
    std::string GetStatusText() const override;
    std::string GetCompleteText() const override;
    std::string GetDaysLeftText() const override;
    std::string GetDueDateText() const override;
    std::string GetPriorityText() const override;
    ITMTaskManager* GetManager() const override { return m_manager; }
    // The rules may be changed through the list returned, so the journal counts this as a change.
    ITMRecurrenceRuleList* GetRecurrenceRules() const override {
        Changing(listora::TaskChangeScope::Whole);
        return &Rules();
    }
    TRecurrenceKind GetRecurrenceKind() const override { return m_recurrenceKind; }
    TRecurrenceKind GetLastRecurrenceKind() const override { return m_lastRecurrenceKind; }
    TReminderKind GetReminderKind() const override { return m_reminderKind; }
    listora::DateTime GetNextReminder() const override { return m_nextReminder; }
    listora::DateTime GetReminderOffset() const override;
    TReminderUnit GetRemindRelativeKind() const override { return m_remindRelativeKind; }
    std::int32_t GetRemindRelativeValue() const override { return m_remindRelativeValue; }
    listora::DateTime GetReminderMoment() const override;
    std::uint8_t GetIndicators() const override;
    std::string GetIndicatorText() const override;
    const std::string& GetAssignedDepartments() const override;
    const std::string& GetAssignedResources() const override;
    bool GetAssignmentCacheDirty() const override { return m_assignmentCacheDirty; }
    bool GetEditing() const override { return m_editing; }

    void SetDone(bool done) override;
    void SetCategory(ITMCategory* category) override;
    void SetComplete(std::int32_t complete) override;
    void SetDueDate(listora::DateTime dueDate) override;
    void SetEstimatedTime(listora::DateTime duration) override;
    void SetActualTime(listora::DateTime duration) override;
    void SetIsDueDate(bool isDueDate) override;
    void SetIsReminder(bool isReminder) override;
    void SetPriority(TTaskPriority priority) override;
    void SetReminderDate(listora::DateTime date) override;
    void SetReminderEMail(const std::string& addresses) override;
    void SetReminderFile(const std::string& path) override;
    void SetReminderMsgBox(bool show) override;
    void SetReminderTime(listora::DateTime time) override;
    void SetNote(const listora::TextLines& note) override;
    void SetNoteRTF(const listora::TextLines& note) override;
    void SetStatus(TTaskStatus status) override;
    void SetDateCreated(listora::DateTime value) override {
        Changing(listora::TaskChangeScope::Fields);
        m_dateCreated = value;
    }
    void SetDateOpened(listora::DateTime value) override {
        Changing(listora::TaskChangeScope::Fields);
        m_dateOpened = value;
    }
    void SetDateCompleted(listora::DateTime value) override {
        Changing(listora::TaskChangeScope::Fields);
        m_dateCompleted = value;
    }
    void SetDateModified(listora::DateTime value) override {
        Changing(listora::TaskChangeScope::Fields);
        m_dateModified = value;
    }
    void SetURL(const std::string& url) override;
    void SetRecurrenceRules(const ITMRecurrenceRuleList& rules) override;
    void SetRecurrenceKind(TRecurrenceKind kind) override;
    void SetLastRecurrenceKind(TRecurrenceKind kind) override;
    void SetReminderKind(TReminderKind kind) override;
    void SetNextReminder(listora::DateTime moment) override;
    void SetRemindRelativeKind(TReminderUnit unit) override;
    void SetRemindRelativeValue(std::int32_t value) override;
    void SetAssignedDepartments(const std::string& text) override;
    void SetAssignedResources(const std::string& text) override;
    void SetEditing(bool editing) override { m_editing = editing; }
    void SetAssignmentCacheDirty(bool dirty) override;
    void IncPriority() override;
    void DecPriority() override;
    bool CheckReminder(listora::DateTime now) override;
    void RecomputeReminder() override;
    std::string GetEstimatedTimeText() const override;
    std::string GetActualTimeText() const override;

    // Copies every field but Id, Manager, List and Editing without stamping, then assigns this task
    // every resource of the source through the kernel's assignment manager (so the Manager must be set).
    void AssignFrom(const ITMTask& source);
    // The rule of the selected kind; none only when a damaged file left the list without it.
    ITMRecurrenceRule* GetActiveRule() const;
    void SetManager(ITMTaskManager* manager) { m_manager = manager; }
    TTMTaskList* GetList() const { return m_list; }
    bool IsRecurring() const { return m_recurrenceKind != rkOnce; }
    // The present moment by the context's clock; while the list reads a block of tasks, the moment the
    // reading began (see TTMTaskList::ReadingInstant).
    listora::DateTime Now() const;

    // Fields the interface has no getter for; the database record carries them.
    listora::DateTime GetDueDateValue() const { return m_dueDateValue; }
    void SetDueDateValue(listora::DateTime value) {
        Changing(listora::TaskChangeScope::Fields);
        m_dueDateValue = value;
    }
    listora::DateTime GetReminderDueRef() const { return m_reminderDueRef; }
    void SetReminderDueRef(listora::DateTime value) {
        Changing(listora::TaskChangeScope::Fields);
        m_reminderDueRef = value;
    }
    // The notes as one text each: every line followed by CR LF.
    std::string_view GetNoteText() const override { return m_note.Text(); }
    std::string_view GetNoteRTFText() const override { return m_noteRTF.Text(); }
    // SetNote(NoteLines(text)) and SetNoteRTF(NoteLines(text)), without making the lines.
    void SetNoteText(std::string text);
    void SetNoteRTFText(std::string text);
    // The notes exactly as a save writes them: as read from the database until they are changed.
    std::string_view GetStoredNote() const { return m_note.Stored(); }
    std::string_view GetStoredNoteRTF() const { return m_noteRTF.Stored(); }
    // The notes as a database stores them, kept as they are. With lasting, the bytes outlive the task (its
    // list keeps them) and are not copied.
    void SetStoredNote(std::string_view bytes, bool lasting);
    void SetStoredNoteRTF(std::string_view bytes, bool lasting);

    // Writes the rule list as the database stores it, without making the list of a task that has
    // never needed one.
    void SaveRulesToArchive(TTMArch& archive) const;
    // Reads a stored rule list that holds nothing but the rules of a task created at some moment, as
    // CompactRuleList would leave it, without making a rule; false, and nothing read, for any other list.
    bool LoadDefaultRules(TTMArch& archive);
    // Gives the list a rule of every kind it lacks (a damaged or foreign list may miss some), so that
    // every kind the task can select has its rule.
    void CompleteRuleList();
    // Lets go of a rule list that holds nothing but the rules of a new task (as most lists read from a
    // database do), keeping only the two dates that tell it apart.
    void CompactRuleList();

    // The cheap first test of CheckReminder: false means it would not fire at now. The manager's
    // minute-by-minute scan reads only this for almost every task.
    // Every fixed-size field (TaskChangeScope::Fields), as a history keeps them: a copy costs no allocation.
    struct Fields {
        listora::DateTime nextReminder = 0.0;
        listora::DateTime reminderDate = 0.0;
        listora::DateTime reminderTime = 0.0;
        listora::DateTime dueDateValue = 0.0;
        listora::DateTime dateCreated = 0.0;
        listora::DateTime dateOpened = 0.0;
        listora::DateTime dateCompleted = 0.0;
        listora::DateTime dateModified = 0.0;
        listora::DateTime reminderDueRef = 0.0;
        listora::DateTime estimatedTime = 0.0;
        listora::DateTime actualTime = 0.0;
        listora::DateTime rulesCreated = 0.0;
        listora::DateTime onceStart = 0.0;
        std::int32_t complete = 0;
        std::int32_t remindRelativeValue = 1;
        TTaskPriority priority = tpNormal;
        TTaskStatus status = tsCreated;
        TReminderKind reminderKind = rmAt;
        TReminderUnit remindRelativeKind = ruMinutes;
        TRecurrenceKind recurrenceKind = rkOnce;
        TRecurrenceKind lastRecurrenceKind = rkOnce;
        bool isReminder = false;
        bool done = false;
        bool isDueDate = false;
        bool reminderMsgBox = true;
    };
    Fields GetFields() const;
    // Puts the fields back as they were, filed under category, without a stamp.
    void SetFields(const Fields& fields, ITMCategory* category);
    // The fields that SetStatus, SetDone, SetComplete and SetIsReminder reach on a task that does not
    // recur (TaskChangeScope::Status): what a history keeps of a bulk change of status.
    struct StatusFields {
        listora::DateTime nextReminder = 0.0;
        listora::DateTime dateOpened = 0.0;
        listora::DateTime dateCompleted = 0.0;
        listora::DateTime dateModified = 0.0;
        std::int32_t complete = 0;
        TTaskStatus status = tsCreated;
        bool done = false;
        bool isReminder = false;
    };
    StatusFields GetStatusFields() const;
    // Puts them back as they were, without a stamp.
    void SetStatusFields(const StatusFields& fields);

    // The mark a task journal leaves on a task it has already heard about (see listora::TaskJournal).
    std::uint32_t GetJournalMark() const { return m_journalMark; }
    void SetJournalMark(std::uint32_t mark) const { m_journalMark = mark; }
    // Files the task under another category without a stamp or a journal entry: the category it had was
    // replaced by an equal one (the same id) while an earlier state was restored.
    void RebindCategory(ITMCategory* category) { m_category = category; }

    bool ReminderMayFire(listora::DateTime now) const {
        return m_isReminder && !m_done && m_nextReminder != 0.0 && !(m_nextReminder > now);
    }

private:
    friend class TTMTaskList;

    // Texts that most tasks leave empty live apart, so an ordinary task does not carry them.
    struct RareTexts {
        std::string url;
        std::string reminderFile;
        std::string reminderEMail;
        std::string assignedResources;
        std::string assignedDepartments;
    };

    void Stamp() { m_dateModified = Now(); }
    // Tells the list's journal, before anything within scope changes.
    void Changing(listora::TaskChangeScope scope) const;
    std::string DateStampText(listora::DateTime value) const;
    // Stores a rare text, allocating the block only for a non-empty value; true when it changed.
    bool StoreRareText(std::string RareTexts::*field, const std::string& value);
    const std::string& RareText(std::string RareTexts::*field) const;
    // The rule list, made on first use with the defaults it would have had since the task was created.
    ITMRecurrenceRuleList& Rules() const;
    // The six rules a task created at created has, its once rule starting at onceStart.
    std::unique_ptr<ITMRecurrenceRuleList> MakeDefaultRules(listora::DateTime created,
                                                            listora::DateTime onceStart) const;
    ITMRecurrenceRule* OnceRule() const;

    // Read by the reminder scan, so they come first and share a cache line.
    listora::DateTime m_nextReminder = 0.0;
    bool m_isReminder = false;
    bool m_done = false;
    bool m_isDueDate = false;
    bool m_reminderMsgBox = true;
    bool m_assignmentCacheDirty = true;
    bool m_editing = false;
    TTaskPriority m_priority = tpNormal;
    TTaskStatus m_status = tsCreated;
    TReminderKind m_reminderKind = rmAt;
    TReminderUnit m_remindRelativeKind = ruMinutes;
    TRecurrenceKind m_recurrenceKind = rkOnce;
    TRecurrenceKind m_lastRecurrenceKind = rkOnce;
    std::int32_t m_complete = 0;
    std::int32_t m_remindRelativeValue = 1;
    // Position in the list, kept by the list.
    std::int32_t m_listIndex = -1;
    mutable std::uint32_t m_journalMark = 0;

    listora::DateTime m_reminderDate = 0.0;
    listora::DateTime m_reminderTime = 0.0;
    listora::DateTime m_dueDateValue = 0.0;
    listora::DateTime m_dateCreated = 0.0;
    listora::DateTime m_dateOpened = 0.0;
    listora::DateTime m_dateCompleted = 0.0;
    listora::DateTime m_dateModified = 0.0;
    listora::DateTime m_reminderDueRef = 0.0;
    listora::DateTime m_estimatedTime = 0.0;
    listora::DateTime m_actualTime = 0.0;

    const listora::ModelContext* m_context;
    TTMTaskList* m_list;
    ITMTaskManager* m_manager = nullptr;
    ITMCategory* m_category = nullptr;
    // Most tasks never use anything but their once-rule's start, so the six rules are made only when
    // the list is first asked for; until then these two hold all that differs from the defaults.
    mutable std::unique_ptr<ITMRecurrenceRuleList> m_rules;
    listora::DateTime m_rulesCreated = 0.0;
    listora::DateTime m_onceStart = 0.0;
    std::unique_ptr<RareTexts> m_rareTexts;
    listora::TaskNote m_note;
    listora::TaskNote m_noteRTF;
};

} // namespace listora
