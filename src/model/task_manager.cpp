/*
 * Runs the commands on the task list of an open database. A command finds its tasks by index or
 * id, changes them, in most cases inside a kernel update, and then tells the listeners. Tasks are
 * addressed by position, which listeners and modal questions can shift, so a position held across
 * such a call is looked up again before use. Deletions end in DeleteTaskAt or ClearTasks, which
 * drop a task's assignments before the task. The reminder check guards itself against being
 * entered twice, and the archive methods read and write blocks made of a count followed by that
 * many records.
 */
#include "model/task_manager.h"

#include "core/scoped_update.h"
#include "core/clock.h"
#include "core/diagnostics.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/ports/prompter.h"
#include "core/reminder_listener.h"
#include "io/archive_count.h"
#include "model/task.h"
#include "model/task_note.h"
#include "model/task_record.h"
#include "core/compare_minutes.h"
#include "io/archive_error.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <exception>

namespace listora {

namespace {

// Records are read in order, but most of a record's bytes (its notes) are skipped: the memory ahead is
// asked for before it is read, as a sequential read would have it fetched.
void PrefetchAhead(TTMArch& archive) {
    constexpr std::size_t kAhead = 1024;
    constexpr std::size_t kLine = 64;
    // The stream may have no such stretch in memory to show; the record is then read without the
    // hint. Otherwise offsets 1024 to 1984 are asked for in steps of 64, sixteen lines for each
    // record.
    if (const char* bytes = archive.GetStream().PeekInPlace(2 * kAhead)) {
        for (std::size_t at = kAhead; at < 2 * kAhead; at += kLine) {
            __builtin_prefetch(bytes + at);
        }
    }
}

constexpr const char* kRecurrenceCategory = "listora.recurrence";

// A line of pasted text counts when anything but blanks and control characters is left.
bool HasVisibleText(const std::string& line) {
    // The cast matters where char is signed: bytes of 128 and up, as in UTF-8 letters, would be
    // negative and count as blank, and a line written wholly in such letters would be dropped.
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

} // namespace

TTMTaskManager::TTMTaskManager(ITMKernel& kernel, const listora::ModelContext& context)
    : ITMTaskManager(kernel), m_context(&context), m_tasks(context) {}

TTMTaskManager::~TTMTaskManager() = default;

// Items makes no range check, so an index from outside is tested here and a bad one gives null.
ITMTask* TTMTaskManager::GetTask(std::int32_t index) const {
    return index >= 0 && index < m_tasks.Count() ? m_tasks.Items(index) : nullptr;
}

ITMTask* TTMTaskManager::FindById(const std::string& id) const {
    return m_tasks.FindById(id);
}

TTMTask* TTMTaskManager::OwnTask(ITMTask* task) const {
    auto* own = dynamic_cast<TTMTask*>(task);
    return own != nullptr && own->GetList() == &m_tasks ? own : nullptr;
}

ITMCategory* TTMTaskManager::FindCategory(const std::string& categoryId) const {
    return GetKernel().GetCategoryManager()->FindById(categoryId);
}

// Appends the task and tells nobody. The caller fills it in first and then announces it, so that
// listeners do not meet a half-made task.
ITMTask* TTMTaskManager::CreateTask() {
    TTMTask* task = m_tasks.AddNew();
    task->SetManager(this);
    return task;
}

// A task the list does not hold is announced with index -1.
void TTMTaskManager::NotifyTaskChanged(ITMTask* task) {
    const std::int32_t index = m_tasks.IndexOf(task);
    m_listeners.Notify(&ITaskEventListener::TaskChanged, task, index);
}

// Takes the task to be the last one, so it fits only straight after CreateTask, before anything
// else is appended or moved. AddTasksFromText and RestoreTask work out the position themselves for
// that reason.
void TTMTaskManager::NotifyTaskAdded(ITMTask* task) {
    const std::int32_t index = GetCount() - 1;
    m_listeners.Notify(&ITaskEventListener::TaskAdded, task, index);
}

ITMTask* TTMTaskManager::DuplicateTask(ITMTask* task) {
    if (task == nullptr) {
        return nullptr;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    // The cast holds because CreateTask makes its tasks through the list, which makes nothing but
    // TTMTask.
    auto* copy = static_cast<TTMTask*>(CreateTask());
    copy->AssignFrom(*task);
    // The dates are set after AssignFrom, so that they replace whatever it brought over from the
    // source. One reading of the clock serves all four.
    const listora::DateTime now = copy->Now();
    copy->SetDateCreated(now);
    copy->SetDateModified(now);
    copy->SetDateOpened(now);
    copy->SetDateCompleted(now);
    NotifyTaskAdded(copy);
    return copy;
}

void TTMTaskManager::ShiftDueDates(const std::vector<ITMTask*>& tasks, listora::DateTime day) {
    if (tasks.empty()) {
        return;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    for (ITMTask* task : tasks) {
        // Recurring tasks and null entries are passed over without a notification.
        if (task == nullptr || task->GetRecurrenceKind() != rkOnce) {
            continue;
        }
        task->SetIsDueDate(true);
        // The day comes from the argument and the time of day from the task: with day 12 May
        // 09:00, a task due 3 May 14:30 becomes due 12 May 14:30.
        task->SetDueDate(listora::DatePart(day) + listora::TimePart(task->GetDueDate()));
        NotifyTaskChanged(task);
    }
}

void TTMTaskManager::SetTasksStatus(TTaskStatus status, const std::vector<std::string>& taskIds) {
    if (taskIds.empty()) {
        return;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    for (const std::string& id : taskIds) {
        ITMTask* task = FindById(id);
        // Unknown ids are passed over, and so are tasks that already have the status: an id given
        // twice does not bring a second notification.
        if (task != nullptr && task->GetStatus() != status) {
            task->SetStatus(status);
            NotifyTaskChanged(task);
        }
    }
}

// Ends the current occurrence in one of two ways. In the last one the task itself becomes a
// finished one-off task; otherwise a finished copy is left behind as the record of this
// occurrence, and the task moves on to the next.
void TTMTaskManager::CompleteRecurrence(ITMTask* task) {
    if (task == nullptr || task->GetRecurrenceKind() == rkOnce) {
        return;
    }
    {
        // The inner block closes this update before CheckReminders runs, so the reminder listener
        // is called outside it.
        listora::ScopedUpdate<ITMKernel> batch(GetKernel());
        const ITMRecurrenceRuleList* rules = task->GetRecurrenceRules();
        ITMRecurrenceRule* rule = rules != nullptr ? rules->FindByKind(task->GetRecurrenceKind()) : nullptr;
        // Without its rule the series cannot go on; the task ends as its own last occurrence.
        bool final = rule == nullptr;
        if (rule != nullptr && rule->HasEnd()) {
            if (rule->GetRangeKind() == reAfterCount) {
                // The count includes the occurrence being completed. With 3 stored, the first
                // completion leaves 2, the second leaves 1, and the third finds 1 and ends the
                // series: two copies and the task itself.
                if (rule->GetOccurrenceCount() <= 1) {
                    final = true;
                } else {
                    rule->SetOccurrenceCount(rule->GetOccurrenceCount() - 1);
                }
            } else if (rule->GetRangeKind() == reOnDate) {
                const listora::DateTime next = rule->NextOccurrence(task->GetDueDate());
                // The end date is exclusive: a next occurrence that falls on it, to the minute, no
                // longer takes place. For a weekly task due 1 March 09:00, an end of 8 March 09:00
                // makes this one the last, while an end of 9 March lets it go on.
                final = listora::CompareMinutes(rule->GetEndDate(), next) <= 0;
            }
        }

        if (final) {
            // Read before the kind changes and put back after, so the task keeps the date of its
            // last occurrence whatever the change of kind does to it.
            const listora::DateTime due = task->GetDueDate();
            task->SetRecurrenceKind(rkOnce);
            task->SetDueDate(due);
            task->SetDone(true);
        } else {
            // Appending moves no task in memory, as the list holds pointers; task and rule stay
            // good across this call.
            ITMTask* copy = CreateTask();
            static_cast<TTMTask*>(copy)->AssignFrom(*task);
            copy->SetRecurrenceKind(rkOnce);
            copy->SetDone(true);
            const listora::LocaleFormats& locale = m_context->locale;
            listora::Diagnostic(kRecurrenceCategory, "Before: Stamp - " + locale.FormatShortDate(copy->GetDueDate()) +
                                                         ",Src - " + locale.FormatShortDate(task->GetDueDate()));
            // Set again after the change of kind, as in the final case. The task still stands on
            // the finished occurrence here, because its rule moves on only further down.
            copy->SetDueDate(task->GetDueDate());
            listora::Diagnostic(kRecurrenceCategory, "After: Stamp - " + locale.FormatShortDate(copy->GetDueDate()) +
                                                         ",Src - " + locale.FormatShortDate(task->GetDueDate()));
            NotifyTaskAdded(copy);

            // The rule is present here, since a missing one made the task final. Its start moves
            // on before the progress is reset and before RecomputeReminder, which has to work from
            // the next occurrence.
            rule->SetStart(rule->NextOccurrence(rule->GetStart()));
            task->SetStatus(tsCreated);
            task->SetComplete(0);
            task->SetActualTime(0.0);
            task->RecomputeReminder();
            // Moving to the next occurrence changes the task even when every field above was already so.
            task->SetDateModified(m_context->clock->Now());
        }
        NotifyTaskChanged(task);
    }
    CheckReminders();
}

void TTMTaskManager::RefreshAssignmentTexts(const std::function<void(ITMTask*)>& callback) {
    ITMAssignmentManager* assignments = GetKernel().GetAssignmentManager();
    for (std::int32_t i = 0; i < m_tasks.Count(); ++i) {
        TTMTask* task = m_tasks.Items(i);
        // Only tasks marked dirty are visited, and the callback hears of those alone. It is called
        // for them even when there is no assignment manager.
        if (!task->GetAssignmentCacheDirty()) {
            continue;
        }
        if (assignments != nullptr) {
            assignments->GetAssignedResourcesText(task);
        }
        if (callback) {
            callback(task);
        }
    }
}

void TTMTaskManager::ClearTasks() {
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    ITMAssignmentManager* assignments = GetKernel().GetAssignmentManager();
    // With no assignments at all the walk over the tasks is skipped. Otherwise it has to come
    // before Clear, while the tasks can still be passed to the assignment manager.
    if (assignments->GetCount() > 0) {
        // An assignment must never outlive its task.
        for (std::int32_t i = 0; i < m_tasks.Count(); ++i) {
            assignments->DeleteAssignmentsOfTask(m_tasks.Items(i));
        }
    }
    m_tasks.Clear();
    // Sent once, when the list is already empty; the tasks get no TaskDeleting or TaskDeleted of
    // their own.
    m_listeners.Notify(&ITaskEventListener::TasksCleared);
}

void TTMTaskManager::DeleteTaskAt(std::int32_t index) {
    if (index < 0 || index >= m_tasks.Count()) {
        return;
    }
    TTMTask* task = m_tasks.Items(index);
    GetKernel().GetAssignmentManager()->DeleteAssignmentsOfTask(task);
    // The task is still whole here, so this is the last moment at which a listener can read it.
    m_listeners.Notify(&ITaskEventListener::TaskDeleting, static_cast<ITMTask*>(task), index);
    // A listener may have reordered or deleted meanwhile; free the task where it is now.
    index = m_tasks.Locate(task, index);
    // The task was removed while the listeners were being told; this call frees nothing and sends
    // no TaskDeleted.
    if (index < 0) {
        return;
    }
    m_tasks.Delete(index);
    // The position the task had when it was freed. By now the task that followed it, if there was
    // one, stands there.
    m_listeners.Notify(&ITaskEventListener::TaskDeleted, index);
}

// True only when the deletion was carried out. A call made during another one, a bad index, a
// refused question and a task that vanished while the question was open all give false.
bool TTMTaskManager::DeleteTask(std::int32_t index, bool confirm) {
    if (m_deleting) {
        return false;
    }
    // The question is modal: whatever runs while it is open and asks to delete finds the flag set.
    struct DeletingFlag {
        explicit DeletingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
        // Runs on each way out, exceptions included; a flag left set would make every later call
        // return false.
        ~DeletingFlag() { m_flag = false; }
        DeletingFlag(const DeletingFlag&) = delete;
        DeletingFlag& operator=(const DeletingFlag&) = delete;
        bool& m_flag;
    } deleting(m_deleting);

    if (index < 0 || index >= m_tasks.Count()) {
        return false;
    }
    if (!confirm) {
        DeleteTaskAt(index);
        return true;
    }
    TTMTask* task = m_tasks.Items(index);
    const std::string question = "Are you sure you want to delete this task?\r'" + task->GetName() + "'";
    // Without a prompter nobody can agree, which counts as a no. The task's name was read before
    // the question; after it the pointer serves only as an address until Locate has found it.
    if (m_context->prompter == nullptr || !m_context->prompter->Confirm(question)) {
        return false;
    }
    // Other work may have moved or removed the task while the question was open.
    const std::int32_t current = m_tasks.Locate(task, index);
    if (current < 0) {
        return false;
    }
    DeleteTaskAt(current);
    return true;
}

void TTMTaskManager::DeleteTasks(const std::vector<std::string>& taskIds) {
    // One question covers the whole selection, and DeleteTaskAt asks no more.
    if (m_context->prompter == nullptr || !m_context->prompter->Confirm("Do you want to delete all selected tasks?")) {
        return;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    for (const std::string& id : taskIds) {
        // Looked up afresh on each turn, because a deletion shifts what follows: with A, B, C and
        // the ids of A and C, C is at 1, not 2, once A is gone. An id that no longer has a task is
        // passed over.
        const std::int32_t index = m_tasks.IndexOf(m_tasks.FindById(id));
        if (index >= 0) {
            DeleteTaskAt(index);
        }
    }
}

void TTMTaskManager::DeleteTasksOfCategory(const std::string& categoryId) {
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    // Backwards, so that a deletion moves only tasks already visited: when 3 goes, the former 4
    // takes its place and the walk continues at 2.
    for (std::int32_t i = m_tasks.Count() - 1; i >= 0; --i) {
        // A listener may have deleted further tasks, leaving i beyond the end; it counts down
        // until it is in range again.
        if (i >= m_tasks.Count()) {
            continue;
        }
        const ITMCategory* category = m_tasks.Items(i)->GetCategory();
        if (category != nullptr && category->GetId() == categoryId) {
            DeleteTaskAt(i);
        }
    }
}

void TTMTaskManager::MoveTasksToCategory(const std::vector<std::string>& taskIds, const std::string& categoryId) {
    ITMCategory* category = FindCategory(categoryId);
    if (category == nullptr) {
        return;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    for (const std::string& id : taskIds) {
        TTMTask* task = m_tasks.FindById(id);
        if (task != nullptr) {
            task->SetCategory(category);
            // Sent even when the task was in this category already, unlike in SetTasksStatus.
            m_listeners.Notify(&ITaskEventListener::TaskChanged, static_cast<ITMTask*>(task), m_tasks.IndexOf(task));
        }
    }
}

bool TTMTaskManager::MoveTask(std::int32_t fromIndex, std::int32_t toIndex) {
    const std::int32_t count = m_tasks.Count();
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count) {
        return false;
    }
    m_tasks.Move(std::max(fromIndex, toIndex), std::min(fromIndex, toIndex));
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    m_listeners.Notify(&ITaskEventListener::TaskMoved, fromIndex, toIndex);
    return true;
}

void TTMTaskManager::CheckReminders() {
    if (m_reminderListener == nullptr) {
        return;
    }
    // The listener plays sounds and those let timer ticks and user actions run in the middle of the
    // walk. A check asked for meanwhile is not started inside this one: it runs as one more pass at
    // the end, with its own now.
    if (m_checkingReminders) {
        m_reminderCheckRequested = true;
        return;
    }
    struct CheckingFlag {
        explicit CheckingFlag(TTMTaskManager& manager) : m_manager(manager) { m_manager.m_checkingReminders = true; }
        ~CheckingFlag() {
            // Clearing the request as well means that a check given up because the listener went
            // away leaves nothing pending for the next one.
            m_manager.m_checkingReminders = false;
            m_manager.m_reminderCheckRequested = false;
        }
        CheckingFlag(const CheckingFlag&) = delete;
        CheckingFlag& operator=(const CheckingFlag&) = delete;
        TTMTaskManager& m_manager;
    } checking(*this);
    // What a reminder does to its task is not the user's change: no history records it.
    TTMTaskList::JournalPause pause(m_tasks);

    do {
        // Cleared before the pass, not after it, so that a request made during the pass is still
        // there when the loop condition looks.
        m_reminderCheckRequested = false;
        if (!CheckRemindersOnce()) {
            return;
        }
    } while (m_reminderCheckRequested);
}

// Needs a listener at its start: CheckReminders tests for one and repeats the pass only after a
// true result, which means the listener was still there.
bool TTMTaskManager::CheckRemindersOnce() {
    // The whole pass compares against this one moment, however long the listener takes over a
    // reminder.
    const listora::DateTime now = m_context->clock->Now();
    // Nothing but the listener changes the list, so the walk goes over the live list until the first
    // reminder fires; that costs nothing on the minutes when none does.
    std::int32_t first = 0;
    while (first < m_tasks.Count() && !m_tasks.Items(first)->ReminderMayFire(now)) {
        ++first;
    }
    // An empty list ends here too; the listener is told that the check is over even when nothing
    // fired.
    if (first == m_tasks.Count()) {
        m_reminderListener->RemindersChecked();
        return true;
    }
    // From there on the listener may delete, add or move tasks. The tasks still to visit are those that
    // followed at this moment, in this order; each is looked up again by address before its visit, so
    // a deleted one is passed over and a moved one is seen once. Only addresses are compared: a task
    // freed meanwhile is never read.
    std::vector<const ITMTask*> rest;
    rest.reserve(static_cast<std::size_t>(m_tasks.Count() - first));
    for (std::int32_t i = first; i < m_tasks.Count(); ++i) {
        rest.push_back(m_tasks.Items(i));
    }
    std::int32_t hint = first;
    for (const ITMTask* address : rest) {
        const std::int32_t index = m_tasks.Locate(address, hint);
        if (index < 0) {
            continue;
        }
        // As long as nothing moves, the next task is right behind this one and Locate finds it at
        // its first look.
        hint = index + 1;
        // The alert is consumed only when there is someone to hand it to.
        if (m_reminderListener == nullptr) {
            return false;
        }
        TTMTask* task = m_tasks.Items(index);
        // Asked again at the visit, since the listener may have changed the task after the list of
        // addresses was made. Nothing reads the task after ReminderDue, which may have deleted it.
        if (task->ReminderMayFire(now) && task->CheckReminder(now)) {
            m_reminderListener->ReminderDue(task);
        }
    }
    // The test in the loop comes before a visit, so a listener that went away during the last
    // reminder is noticed only here.
    if (m_reminderListener == nullptr) {
        return false;
    }
    m_reminderListener->RemindersChecked();
    return true;
}

void TTMTaskManager::AddTasksFromText(const std::string& categoryId, const std::string& text) {
    ITMCategory* category = FindCategory(categoryId);
    if (category == nullptr) {
        return;
    }
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    std::vector<ITMTask*> added;
    for (const std::string& line : listora::NoteLines(text)) {
        if (!HasVisibleText(line)) {
            continue;
        }
        ITMTask* task = CreateTask();
        task->SetName(line);
        task->SetCategory(category);
        added.push_back(task);
    }
    // Announced once all lines have become tasks, each with its own index. For three lines added
    // to ten tasks these are 10, 11 and 12, where NotifyTaskAdded would give 12 each time.
    for (ITMTask* task : added) {
        m_listeners.Notify(&ITaskEventListener::TaskAdded, task, m_tasks.IndexOf(task));
    }
}

void TTMTaskManager::ToggleDone(std::int32_t index) {
    if (index < 0 || index >= m_tasks.Count()) {
        return;
    }
    ITMTask* task = m_tasks.Items(index);
    task->SetDone(!task->GetDone());
    NotifyTaskChanged(task);
}

namespace {
listora::TaskRecordOptions RestoreOptions(const ITMCategoryManager& categories) {
    listora::TaskRecordOptions options;
    // Holds the category manager by reference, so the options are for use during the call that
    // made them.
    options.findCategory = [&categories](std::string_view id) { return categories.FindById(std::string(id)); };
    return options;
}
} // namespace

TTMTask* TTMTaskManager::RestoreTask(TTMArch& archive, std::int32_t index) {
    const listora::TaskRecordOptions options = RestoreOptions(*GetKernel().GetCategoryManager());
    // The id is read ahead of the rest because the list indexes a task by its id as it makes it. A
    // record that yields none gets a random one.
    const std::optional<listora::Guid> id = listora::ReadTaskRecordId(archive, options);
    const listora::DateTime now = m_context->clock->Now();
    TTMTask* task = m_tasks.AddNew(now, id ? *id : listora::Guid::NewRandom());
    task->SetManager(this);
    listora::ReadTaskRecord(archive, *task, options);
    const std::int32_t last = m_tasks.Count() - 1;
    // The new task is counted already, so last is at least 0 and the range is valid. With four
    // tasks before, last is 4: an index of 9 becomes 4 and one of -1 becomes 0.
    const std::int32_t to = std::clamp(index, 0, last);
    m_tasks.Move(last, to);
    m_listeners.Notify(&ITaskEventListener::TaskAdded, static_cast<ITMTask*>(task), to);
    return task;
}

void TTMTaskManager::RestoreTaskFields(TTMTask& task, TTMArch& archive) {
    const listora::TaskRecordOptions options = RestoreOptions(*GetKernel().GetCategoryManager());
    // The result is not needed, as the task keeps the id it has; the call takes the archive past
    // the id, to where ReadTaskRecord begins.
    listora::ReadTaskRecordId(archive, options);
    // Reset first, so that a field the record does not set is left as in a new task and not with
    // its present value.
    task.ResetToNew(m_context->clock->Now());
    listora::ReadTaskRecord(archive, task, options);
    NotifyTaskChanged(&task);
}

void TTMTaskManager::MoveTaskInList(std::int32_t from, std::int32_t to) {
    // A move onto its own place is no change, and the listeners are not told of one.
    if (from < 0 || to < 0 || from >= m_tasks.Count() || to >= m_tasks.Count() || from == to) {
        return;
    }
    m_tasks.Move(from, to);
    m_listeners.Notify(&ITaskEventListener::TaskMoved, from, to);
}

void TTMTaskManager::LoadFromArchive(TTMArch& archive) {
    ClearTasks();
    // The empty category id lets each record name its own category, and false keeps the stored
    // ids. ReadTasks sends no TaskAdded, so TasksCleared is the only event sent from here.
    ReadTasks(archive, std::string(), nullptr, false);
}

void TTMTaskManager::ReadTasks(TTMArch& archive, const std::string& categoryId, std::vector<ITMTask*>* tasks,
                               bool keepNewIds) {
    listora::TaskRecordOptions options;
    options.keepNewId = keepNewIds;
    // Many records name few categories: the ones found are remembered by the text of their id, each in
    // the place of the cache that the text's first digits give.
    struct Found {
        std::string id;
        ITMCategory* category = nullptr;
    };
    std::vector<Found> found;
    std::string storedCategoryId;
    if (!categoryId.empty()) {
        options.targetCategory = FindCategory(categoryId);
        if (options.targetCategory == nullptr) {
            return;
        }
    } else {
        constexpr int kPlaceBits = 8;
        found.resize(std::size_t{1} << kPlaceBits);
        options.findCategory = [this, &found, &storedCategoryId](std::string_view id) {
            std::uint64_t digits = 0;
            // Takes the eight characters after the first, which needs an id of at least nine.
            // Shorter ids leave digits at 0 and share one place.
            if (id.size() > sizeof digits) {
                std::memcpy(&digits, id.data() + 1, sizeof digits);
            }
            // The product wraps at 64 bits and its top 8 bits are kept, giving a place from 0 to
            // 255, the size of found. Two ids that meet in one place only displace each other,
            // because the whole id is compared before a hit counts.
            Found& place = found[(digits * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits)];
            if (place.category == nullptr || place.id != id) {
                storedCategoryId.assign(id);
                ITMCategory* category = FindCategory(storedCategoryId);
                if (category == nullptr) {
                    // An unknown id is not remembered and is looked up again next time. Returning
                    // the typed pointer, not nullptr, keeps the two return types of the lambda the
                    // same.
                    return category;
                }
                place.id.assign(id);
                place.category = category;
            }
            return place.category;
        };
    }
    if (tasks != nullptr) {
        tasks->clear();
    }
    const std::int32_t format = archive.GetVersion();
    // Tested before anything of the block is read; the older layouts are read by ReadLegacyTasks.
    if (format < listora::kFirstCurrentTaskFormat) {
        throw listora::ArchiveError("A task block of format " + std::to_string(format) + " has the legacy layout");
    }
    const std::int32_t count = listora::ReadRecordCount(archive, listora::MinimumTaskRecordSize(format), "tasks");
    // Reserve takes the total, not the increase: 200 tasks held and 50 to come ask for 250.
    m_tasks.Reserve(static_cast<std::size_t>(m_tasks.Count()) + static_cast<std::size_t>(count));
    if (tasks != nullptr) {
        tasks->reserve(static_cast<std::size_t>(count));
    }
    // Bytes that outlive the stream are kept with the tasks, which then hold views of their notes.
    if (std::shared_ptr<const void> lasting = archive.GetStream().LastingBytes()) {
        // Done before the first record is read, so the bytes are held for the tasks already made
        // even if a later record raises an error.
        m_tasks.KeepBytes(std::move(lasting));
        options.lastingBytes = true;
    }
    // Every task is read at the same moment, the clock asked once: each task is made then, and every stamp
    // its setters make takes it (the stored dates are put back over them).
    const listora::DateTime now = m_context->clock->Now();
    // Lasts until the method is left, by an exception too; after that the tasks take their time
    // from the clock again.
    const TTMTaskList::ReadingInstant instant(m_tasks, now);
    for (std::int32_t i = 0; i < count; ++i) {
        PrefetchAhead(archive);
        const std::optional<listora::Guid> id = listora::ReadTaskRecordId(archive, options);
        TTMTask* task = m_tasks.AddNew(now, id ? *id : listora::Guid::NewRandom());
        task->SetManager(this);
        listora::ReadTaskRecord(archive, *task, options);
        if (tasks != nullptr) {
            // Added only once its record has been read to the end, so the caller's list names no
            // task that is partly read.
            tasks->push_back(task);
        }
    }
}

void TTMTaskManager::SaveToArchive(TTMArch& archive) const {
    // Count first, then the records in display order, which is how ReadTasks expects them and how
    // the order survives a save and a load.
    archive.WriteInt32(m_tasks.Count());
    for (std::int32_t i = 0; i < m_tasks.Count(); ++i) {
        listora::WriteTaskRecord(archive, *m_tasks.Items(i));
    }
}

void TTMTaskManager::WriteTasks(TTMArch& archive, const std::vector<ITMTask*>& tasks) const {
    std::int32_t count = 0;
    for (const ITMTask* task : tasks) {
        // The count stands before the records, so the null entries have to be left out here
        // exactly as in the loop below: two tasks with a null between them give a count of 2 and
        // two records.
        count += task != nullptr ? 1 : 0;
    }
    archive.WriteInt32(count);
    for (const ITMTask* task : tasks) {
        if (task != nullptr) {
            listora::WriteTaskRecord(archive, *task);
        }
    }
}

void TTMTaskManager::ReadLegacyTasks(TTMArch& archive,
                                     const std::function<ITMCategory*(std::int32_t)>& categoryOfNumber) {
    const std::int32_t format = archive.GetVersion();
    const std::int32_t count = listora::ReadRecordCount(archive, listora::MinimumLegacyTaskRecordSize(format), "tasks");
    for (std::int32_t i = 0; i < count; ++i) {
        // Made before anything of its record is read, unlike in ReadTasks, where the id comes
        // first. No listener is told of these tasks here.
        auto* task = static_cast<TTMTask*>(CreateTask());
        listora::ReadLegacyTaskRecord(archive, *task, categoryOfNumber);
    }
}

} // namespace listora
