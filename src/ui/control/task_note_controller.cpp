/*
 * Ties the rich text note editor to the focused task. A change of focus first offers to save the
 * edited note of the old task and then loads that of the new one, while the kernel's signals for
 * loading, deleting, changing and clearing keep pointer and text in step. One flag hides the text
 * changes made by the loading itself, another marks the user's edits and decides whether the post
 * action is enabled. The task is not owned here, so the pointer has to be let go when tasks
 * disappear.
 */
#include "ui/control/task_note_controller.h"

#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "model/task_note.h"
#include "ui/actions/action_hooks.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/model_signals.h"
#include "ui/views/rich_note_edit.h"

#include <QAction>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace listora {

TTMTaskNoteController::TTMTaskNoteController(ModelSignals& modelSignals, Prompter& prompter, QObject* parent)
    : QObject(parent), m_kernel(modelSignals.Kernel()), m_prompter(prompter), m_tasks(m_kernel.GetTaskManager()) {
    using Self = TTMTaskNoteController;
    connect(&modelSignals, &ModelSignals::afterLoad, this, &Self::OnAfterLoad);
    connect(&modelSignals, &ModelSignals::taskDeleting, this, &Self::TaskDeleting);
    connect(&modelSignals, &ModelSignals::taskChanged, this, &Self::TaskChanged);
    connect(&modelSignals, &ModelSignals::tasksCleared, this, &Self::TasksCleared);
}

TTMTaskNoteController::~TTMTaskNoteController() = default;

TRichEditController* TTMTaskNoteController::RichEditController() const {
    return m_editor != nullptr ? &m_editor->Formatting() : nullptr;
}

void TTMTaskNoteController::SetNoteEdit(TRichNoteEdit* editor) {
    if (m_editor != nullptr) {
        // Without this, typing in the former editor would still mark the note as modified.
        disconnect(m_editor, nullptr, this, nullptr);
    }
    m_editor = editor;
    if (editor == nullptr) {
        UpdatePostAction();
        return;
    }
    m_loading = true;
    editor->SetRtf({});
    m_loading = false;
    editor->TextEdit()->setEnabled(false);
    // Setting text from code also counts as a change for the editor, so m_loading has to be set
    // around each load; otherwise merely focusing a task would lead to the save question.
    connect(editor, &TRichNoteEdit::changed, this, [this] {
        if (!m_loading) {
            SetModified(true);
        }
    });
    SetModified(false);
}

void TTMTaskNoteController::SetPostAction(QAction* action) {
    m_postAction = action;
    if (action == nullptr) {
        return;
    }
    ActionHooks& hooks = ActionHooks::Of(action);
    hooks.SetOnExecute([this](QAction*) { ApplyNote(); });
    hooks.SetOnUpdate([this](QAction* post) { post->setEnabled(CanApply()); });
    UpdatePostAction();
}

bool TTMTaskNoteController::CanApply() const {
    return m_editor != nullptr && m_task != nullptr && m_modified;
}

bool TTMTaskNoteController::EditorHasFocus() const {
    return m_editor != nullptr && m_editor->TextEdit()->hasFocus();
}

void TTMTaskNoteController::SetModified(bool modified) {
    if (m_editor == nullptr) {
        return;
    }
    m_modified = modified;
    UpdatePostAction();
}

void TTMTaskNoteController::UpdatePostAction() {
    if (m_postAction != nullptr) {
        m_postAction->setEnabled(CanApply());
    }
}

void TTMTaskNoteController::FocusedTaskChanged(ITMTask* task) {
    // A repeated report of the same task must not reload, as that would discard unsaved typing.
    if (task == m_task) {
        return;
    }
    // Runs while m_task is still the old task, because ApplyNote writes the editor's text into
    // whatever m_task points to.
    OfferSave();
    m_task = task;
    if (m_editor != nullptr) {
        LoadNote();
        // m_task is already the new task here, so if the grid reports its focus back, the check at
        // the top ends the round trip.
        if (m_task != nullptr && m_grid != nullptr && m_grid->FocusedTask() != m_task) {
            m_grid->SetFocusedTask(m_task);
        }
    }
    SetModified(false);
}

void TTMTaskNoteController::LoadNote() {
    if (m_editor == nullptr) {
        return;
    }
    QTextEdit& edit = *m_editor->TextEdit();
    m_loading = true;
    if (m_task != nullptr) {
        // The selection is remembered as positions, so that reloading the same task's note, for
        // example after it was stored, leaves the cursor where it was.
        const QTextCursor before = edit.textCursor();
        const int start = before.selectionStart();
        const int length = before.selectionEnd() - start;
        // A note that came without its rich form (an import, an old file) is shown as its plain text.
        const std::string_view rich = m_task->GetNoteRTFText();
        if (rich.empty()) {
            std::string_view plain = m_task->GetNoteText();
            // The last line's break ends the text; it starts no empty line.
            if (plain.ends_with("\r\n")) {
                plain.remove_suffix(2);
            }
            m_editor->SetRtf(plain);
        } else {
            m_editor->SetRtf(rich);
        }
        QTextCursor after(edit.document());
        // Qt counts the closing paragraph separator as a character, so a text of 12 characters
        // gives 13 and the last valid position is 12. A former selection from 10 to 15 then
        // shrinks to 10 to 12, and in an empty note both ends become 0.
        const int end = std::max(0, edit.document()->characterCount() - 1);
        after.setPosition(std::min(start, end));
        after.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
        edit.setTextCursor(after);
    } else {
        m_editor->SetRtf({});
    }
    m_loading = false;
    SetModified(false);
    edit.setEnabled(m_task != nullptr);
}

void TTMTaskNoteController::ApplyNote() {
    if (m_task == nullptr || m_editor == nullptr) {
        return;
    }
    // A note shown as plain text stands for one the editor could not hold: only an edit replaces it.
    if (m_editor->ShowsStandIn() && !m_editor->StandInEdited()) {
        SetModified(false);
        return;
    }
    // Storing the note is not an edit of the task: its modification date stays.
    const DateTime modified = m_task->GetDateModified();
    // Both forms are stored together: LoadNote prefers the rich one, and the plain one has to say
    // the same.
    m_task->SetNote(NoteLines(m_editor->PlainText()));
    m_task->SetNoteRTF(NoteLines(m_editor->Rtf()));
    m_task->SetDateModified(modified);
    SetModified(false);
    if (m_tasks != nullptr) {
        m_kernel.BeginUpdate();
        try {
            // By now the note is stored and the flag is down, so when the change comes back
            // through TaskChanged, LoadNote shows the text just saved.
            m_tasks->NotifyTaskChanged(m_task);
        } catch (...) {
            // Keeps BeginUpdate and EndUpdate paired when the notification throws.
            m_kernel.EndUpdate();
            throw;
        }
        m_kernel.EndUpdate();
    }
}

// Asks only about a modified note. After a refusal the text stays in the editor until the next
// load, but it no longer counts as an edit.
void TTMTaskNoteController::OfferSave() {
    if (m_task != nullptr && m_editor != nullptr && m_modified) {
        // Modified goes first: the update batch that applying opens asks the note controller again.
        SetModified(false);
        if (m_prompter.Confirm(kSaveQuestion)) {
            ApplyNote();
        }
    }
    SetModified(false);
}

void TTMTaskNoteController::OnAfterLoad(Stream*, bool) {
    // The tasks are the new database's: nothing edited belongs to any of them.
    SetModified(false);
    // With the flag already down, OfferSave neither asks nor writes through the old task pointer.
    FocusedTaskChanged(nullptr);
}

void TTMTaskNoteController::TaskDeleting(ITMTask* task, std::int32_t) {
    if (task == m_task) {
        FocusedTaskChanged(nullptr);
    }
}

void TTMTaskNoteController::TaskChanged(ITMTask* task, std::int32_t) {
    if (task == m_task) {
        LoadNote();
    }
}

void TTMTaskNoteController::TasksCleared() {
    // The same order as after a load: the flag goes first, so that letting go of the task raises
    // no question about a note whose task is gone.
    SetModified(false);
    FocusedTaskChanged(nullptr);
}

} // namespace listora
