/*
 * Carries a task's values through a modal edit and back. A task, or the defaults for a new one, is
 * copied into a transfer object, the dialog changes only that copy, and an accepted copy is
 * written into the kernel's task. Creating and editing share this path and differ in where the
 * copy comes from and in the notification that ends the write. The write and its notification lie
 * in one update batch; the reminder check, the saving and the keeping of the recurrence rules
 * follow once the batch is closed. Cancelling returns before any of the task's values are written.
 */
#include "ui/control/task_edit_controller.h"

#include "core/application_kind.h"
#include "core/clock.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "ui/control/category_tree_controller.h"
#include "ui/models/date_time_text.h"

#include <QApplication>

#include <exception>
#include <string>
#include <vector>

namespace listora {

TTMTaskEditController::TTMTaskEditController(ITMKernel& kernel, const ITMRecurrenceRuleFactory& rules,
                                             const Clock& clock, Prompter& prompter, int applicationKind)
    : m_kernel(kernel), m_rules(rules), m_clock(clock), m_prompter(prompter), m_applicationKind(applicationKind) {
    // Only a preset: the owner can replace it through FormServices before the editor opens.
    m_services.categoryPicker = MakeCategoryPicker;
}

// An empty path means that no defaults are kept; NewData and AfterChange test for it before
// touching the disk.
std::filesystem::path TTMTaskEditController::RecurrenceDefaultsPath() const {
    return m_layoutFolder.empty() ? std::filesystem::path() : m_layoutFolder / "Recurrence.dsk";
}

std::filesystem::path TTMTaskEditController::PlacementPath() const {
    return m_layoutFolder.empty() ? std::filesystem::path() : m_layoutFolder / "TFrmTask.dsk";
}

bool TTMTaskEditController::Show(TFrmBaseEdit::EditMode mode, TTaskDataObject& data) {
    // A replacement editor gets the same data object, and its answer counts as the dialog's OK or
    // Cancel, so the callers need not know which of the two ran.
    if (m_editor) {
        return m_editor(mode, data);
    }
    // The form works on a copy made for this call. The four values set below overwrite whatever
    // the owner put there through FormServices, while the other services pass through unchanged.
    TaskEditorServices services = m_services;
    services.kernel = &m_kernel;
    services.prompter = &m_prompter;
    services.clock = &m_clock;
    services.applicationKind = m_applicationKind;
    // The active window comes first so that the dialog opens above whatever the user is working
    // in. The fallback is a QPointer and reads as null once its widget is destroyed; the form then
    // has no parent.
    QWidget* parent = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : m_parent.data();
    TFrmTask form(mode, data, PlacementPath(), services, parent);
    form.exec();
    return form.Accepted();
}

void TTMTaskEditController::OfferNoteSave() {
    if (m_offerNoteSave) {
        m_offerNoteSave();
    }
}

// Rebuilds the list with one entry per resource, in the manager's order. A null task leaves every
// entry unticked, which is how NewData uses it. Outside the team edition the list ends up empty,
// whatever it held before.
void TTMTaskEditController::FillResources(const ITMTask* task, TTaskDataObject& data) const {
    data.Resources.clear();
    const ITMResourceManager* resources = m_kernel.GetResourceManager();
    if (m_applicationKind != akTeam || resources == nullptr) {
        return;
    }
    const ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    for (std::int32_t i = 0; i < resources->GetCount(); ++i) {
        const ITMResource* resource = resources->GetResource(i);
        const bool ticked = task != nullptr && assignments != nullptr && assignments->IsAssigned(task, resource);
        data.Resources.push_back(
            {resource->GetId(), resource->GetName(), resource->GetEMail(), resource->GetJobTitle(), ticked});
    }
}

TTaskDataObject TTMTaskEditController::NewData() const {
    TTaskDataObject data(m_rules, m_clock.Now());
    FillResources(nullptr, data);
    const std::filesystem::path defaults = RecurrenceDefaultsPath();
    if (!defaults.empty()) {
        try {
            data.RecurrenceRules->LoadFromFile(defaults.string());
        } catch (const std::exception&) {
            // Damaged defaults: a new task starts from the built-in ones.
            data.RecurrenceRules->ResetDefaults();
        }
    }
    return data;
}

void TTMTaskEditController::ReadTask(const ITMTask* task, TTaskDataObject& data) const {
    data.Name = task->GetName();
    // The category travels as its id, empty for none, and ApplyToTask looks it up again. No
    // category pointer has to survive the time the dialog is open.
    data.CategoryId = task->GetCategory() != nullptr ? task->GetCategory()->GetId() : std::string();
    data.Note = task->GetNote();
    data.NoteRTF = task->GetNoteRTF();
    data.Priority = task->GetPriority();
    data.IsDueDate = task->GetIsDueDate();
    data.DueDate = task->GetDueDate();
    data.IsReminder = task->GetIsReminder();
    data.ReminderDate = task->GetReminderDate();
    data.ReminderTime = task->GetReminderTime();
    data.ReminderKind = task->GetReminderKind();
    data.RemindRelativeValue = task->GetRemindRelativeValue();
    data.RemindRelativeKind = task->GetRemindRelativeKind();
    data.ReminderFile = task->GetReminderFile();
    data.ReminderEMail = task->GetReminderEMail();
    data.ReminderMsgBox = task->GetReminderMsgBox();
    data.Complete = task->GetComplete();
    data.Status = task->GetStatus();
    data.URL = task->GetURL();
    data.EstimatedTime = task->GetEstimatedTime();
    data.ActualTime = task->GetActualTime();
    // The Info page shows the life-cycle dates as every window shows a date-time; a task never opened or
    // not done has no such date.
    const LocaleFormats display = DisplayLocaleFormats();
    const auto stamp = [&display](DateTime value, bool shown) {
        return shown ? display.FormatForDisplay(value) : std::string();
    };
    data.DateCreatedText = stamp(task->GetDateCreated(), true);
    data.DateOpenedText = stamp(task->GetDateOpened(), task->GetStatus() != tsCreated);
    data.DateCompletedText = stamp(task->GetDateCompleted(), task->GetDone());
    data.DateModifiedText = stamp(task->GetDateModified(), true);
    data.Done = task->GetDone();
    FillResources(task, data);
    if (const ITMRecurrenceRuleList* rules = task->GetRecurrenceRules(); rules != nullptr) {
        data.RecurrenceRules->AssignFrom(*rules);
    }
    data.RecurrenceKind = task->GetRecurrenceKind();
    data.LastRecurrenceKind = task->GetLastRecurrenceKind();
}

// Expects the caller to have opened the update batch and to send the notification afterwards. The
// editing state is left on both ways out; after an exception the values already set stay in the
// task, as nothing is rolled back.
void TTMTaskEditController::ApplyToTask(ITMTask* task, const TTaskDataObject& data) const {
    task->SetEditing(true);
    try {
        task->SetName(data.Name);
        const ITMCategoryManager* categories = m_kernel.GetCategoryManager();
        task->SetCategory(categories != nullptr ? categories->FindById(data.CategoryId) : nullptr);
        task->SetNote(data.Note);
        task->SetNoteRTF(data.NoteRTF);
        task->SetPriority(data.Priority);
        task->SetIsDueDate(data.IsDueDate);
        task->SetDueDate(data.DueDate);

        const ITMRecurrenceRuleList* rules = task->GetRecurrenceRules();
        // Has to be worked out before the setters below, because afterwards the task would hold
        // the data's values and the comparison would find no difference. Moving the reminder time
        // from 09:00 to 10:00 gives false and leads to a recomputation; changing just the name
        // gives true. A task without a rule list counts as changed.
        const bool sameReminder =
            task->GetIsReminder() == data.IsReminder && task->GetRemindRelativeKind() == data.RemindRelativeKind &&
            task->GetRemindRelativeValue() == data.RemindRelativeValue &&
            task->GetReminderKind() == data.ReminderKind && task->GetReminderEMail() == data.ReminderEMail &&
            task->GetReminderFile() == data.ReminderFile && task->GetReminderDate() == data.ReminderDate &&
            task->GetReminderTime() == data.ReminderTime && task->GetRecurrenceKind() == data.RecurrenceKind &&
            rules != nullptr && rules->IsEqual(*data.RecurrenceRules);

        task->SetIsReminder(data.IsReminder);
        task->SetReminderDate(data.ReminderDate);
        task->SetReminderTime(data.ReminderTime);
        task->SetReminderFile(data.ReminderFile);
        task->SetReminderEMail(data.ReminderEMail);
        task->SetReminderMsgBox(data.ReminderMsgBox);
        task->SetReminderKind(data.ReminderKind);
        task->SetRemindRelativeValue(data.RemindRelativeValue);
        task->SetRemindRelativeKind(data.RemindRelativeKind);
        task->SetComplete(data.Complete);
        task->SetStatus(data.Status);
        task->SetURL(data.URL);
        task->SetEstimatedTime(data.EstimatedTime);
        task->SetActualTime(data.ActualTime);
        task->SetDone(data.Done);
        task->SetDateModified(m_clock.Now());

        ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
        const ITMResourceManager* resources = m_kernel.GetResourceManager();
        // The assignments are built anew: with A and B assigned and B and C ticked, both old ones
        // are deleted and then B and C are assigned. The edition check matters because
        // FillResources leaves the list empty outside the team edition, and running this block
        // there would delete assignments without putting any back.
        if (m_applicationKind == akTeam && assignments != nullptr && resources != nullptr) {
            assignments->DeleteAssignmentsOfTask(task);
            for (const TaskResourceTick& tick : data.Resources) {
                // A resource deleted while the editor was open is skipped.
                if (ITMResource* resource = resources->FindById(tick.id); tick.ticked && resource != nullptr) {
                    assignments->Assign(task, resource);
                }
            }
        }

        task->SetRecurrenceRules(*data.RecurrenceRules);
        task->SetRecurrenceKind(data.RecurrenceKind);
        task->SetLastRecurrenceKind(data.LastRecurrenceKind);
        // Comes after the reminder fields, the rules and the recurrence kinds, so the
        // recomputation works from the new values throughout. With an unchanged reminder it is
        // skipped, and an edit of the name or note does not set the reminder anew.
        if (!sameReminder) {
            task->RecomputeReminder();
        }
    } catch (...) {
        task->SetEditing(false);
        throw;
    }
    // Must come before the second SetDone below, which is meant to run outside the editing state,
    // unlike the first one above.
    task->SetEditing(false);
    // Outside the editing: on a recurring task this completes the current occurrence.
    if (data.IsRecurring() && data.Done) {
        task->SetDone(true);
    }
}

// The reminders are checked before saving, so whatever the check changes in the tasks is part of
// what gets written. An exception from the check skips the save and is shown in the same way. The
// rules below are kept in either case.
void TTMTaskEditController::AfterChange(const TTaskDataObject& data) {
    try {
        m_kernel.GetTaskManager()->CheckReminders();
        if (m_save) {
            m_save();
        }
    } catch (const std::exception& error) {
        // The change stays in memory; the next save writes it.
        m_prompter.ShowError(error.what());
    }
    // The rules of each accepted edit become the defaults that NewData loads, including those of
    // an existing task: after weekly rules are confirmed on an old task, the next new task starts
    // with them.
    const std::filesystem::path defaults = RecurrenceDefaultsPath();
    if (!defaults.empty()) {
        try {
            data.RecurrenceRules->SaveToFile(defaults.string());
        } catch (const std::exception&) {
            // Defaults that cannot be kept leave the built-in ones for the next task.
        }
    }
}

void TTMTaskEditController::EditTask(ITMTask* task) {
    ITMTaskManager* tasks = m_kernel.GetTaskManager();
    if (task == nullptr || tasks == nullptr) {
        return;
    }
    // Has to precede ReadTask. A note saved here is then part of the copy; otherwise the editor
    // would show the older note and OK would write it back over the saved one.
    OfferNoteSave();
    TTaskDataObject data(m_rules, m_clock.Now());
    ReadTask(task, data);
    // Taken while the pointer is still good; after the dialog only the id is used to find the
    // task.
    const std::string id = task->GetId();
    if (!Show(TFrmBaseEdit::emEdit, data)) {
        return;
    }
    // The task may have gone while the editor was open (a reminder window, a database read).
    task = tasks->FindById(id);
    if (task == nullptr) {
        return;
    }
    {
        // The inner block closes the batch before AfterChange, so the check and the save do not
        // run inside it.
        ScopedUpdate batch(m_kernel);
        ApplyToTask(task, data);
        tasks->NotifyTaskChanged(task);
    }
    AfterChange(data);
}

void TTMTaskEditController::NewTask() {
    ITMTaskManager* tasks = m_kernel.GetTaskManager();
    if (tasks == nullptr) {
        return;
    }
    OfferNoteSave();
    TTaskDataObject data = NewData();
    if (!Show(TFrmBaseEdit::emNew, data)) {
        return;
    }
    {
        ScopedUpdate batch(m_kernel);
        // Created only after OK, so a cancelled dialog leaves no empty task behind. The values are
        // filled in before NotifyTaskAdded, and its receivers find a complete task.
        ITMTask* task = tasks->CreateTask();
        ApplyToTask(task, data);
        tasks->NotifyTaskAdded(task);
    }
    AfterChange(data);
}

} // namespace listora
