/*
 * Owns the note controller and lends it to the file, task and reminder modules through callbacks,
 * so that they can have a pending note dealt with first. The constructor installs the callbacks
 * and the destructor empties them, so those modules must outlive this one. AttachWindow and
 * DetachWindow tie the controller to a window's panel and grid in between.
 */
#include "ui/shell/note_module.h"

#include "kernel/facade.h"
#include "scheduling/reminder_controller.h"
#include "ui/control/database_file_commands.h"
#include "ui/control/task_edit_controller.h"
#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/note_bindings.h"
#include "ui/shell/reminder_module.h"
#include "ui/shell/task_module.h"

namespace listora {

NoteModule::NoteModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks, ReminderModule& reminders)
    : m_core(core), m_files(files), m_tasks(tasks), m_reminders(reminders) {
    m_notes = std::make_unique<TTMTaskNoteController>(core.Signals(), core.Prompter());
    TTMTaskNoteController& notes = *m_notes;
    reminders.Controller().SetNoteSaveOffer([&notes] { notes.OfferSave(); });
    files.Files().SetOnLeavingDatabase([&notes] { notes.FocusedTaskChanged(nullptr); });
    files.Files().SetOnApplyNote([this] { ApplyPendingNote(); });
    tasks.Editor().SetOfferNoteSave([&notes] { notes.OfferSave(); });
}

NoteModule::~NoteModule() {
    // Each of these callbacks holds the controller or this module, so they are emptied before the
    // controller is destroyed below.
    m_reminders.Controller().SetNoteSaveOffer({});
    m_files.Files().SetOnLeavingDatabase({});
    m_files.Files().SetOnApplyNote({});
    m_tasks.Editor().SetOfferNoteSave({});
    m_notes.reset();
}

void NoteModule::ApplyPendingNote() {
    // With nothing to apply this does nothing, so a save can call it every time.
    if (m_notes->CanApply()) {
        m_notes->ApplyNote();
    }
}

void NoteModule::AttachWindow(TFrmMain& window) {
    // A window without a task grid gives a null grid here, and BindNotePanel then skips the grid
    // links.
    TTMTaskViewController* grid = window.TaskGrid() != nullptr ? &m_tasks.Grid() : nullptr;
    BindNotePanel(
        m_core.Commands(), *m_notes, *window.Panels().note, grid, [this] { return m_core.DatabaseOpen(); },
        m_core.Prompter());
}

void NoteModule::DetachWindow() {
    UnbindNoteFromGrid(*m_notes, m_tasks.Grid());
    m_notes->SetNoteEdit(nullptr);
}

} // namespace listora
