#pragma once

#include <memory>

namespace listora {

class CoreModule;
class DatabaseFileModule;
class ReminderModule;
class TaskModule;
class TFrmMain;
class TTMTaskNoteController;

// The notes: the note editor's controller of the "Note" panel, which shows the grid's focused task. Fills
// the panel and binds Apply, Print Note, Preview Note and the formatting commands; the task editor, the
// reminders and the database file commands first offer to keep a note being edited.
class NoteModule {
public:
    NoteModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks, ReminderModule& reminders);
    ~NoteModule();
    NoteModule(const NoteModule&) = delete;
    NoteModule& operator=(const NoteModule&) = delete;

    TTMTaskNoteController& Notes() const { return *m_notes; }
    // Keeps the note being edited, as Save Database keeps it.
    void ApplyPendingNote();

    void AttachWindow(TFrmMain& window);
    // The note editor goes with the window's panel.
    void DetachWindow();

private:
    CoreModule& m_core;
    DatabaseFileModule& m_files;
    TaskModule& m_tasks;
    ReminderModule& m_reminders;
    std::unique_ptr<TTMTaskNoteController> m_notes;
};

} // namespace listora
