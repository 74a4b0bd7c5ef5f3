#pragma once

#include "ui/control/task_focus_listener.h"
#include "ui/views/rich_note_edit.h"

#include <QAction>
#include <QObject>
#include <QPointer>

namespace listora {

class ITMKernel;
class ITMTask;
class ITMTaskManager;
class Stream;

class ModelSignals;

class Prompter;
class TRichEditController;
class TTMTaskViewController;

// Shows the note of the task focused in the task grid in the "Note" panel's editor, lets the user edit it
// and writes it back into the task with "Apply", or after a question when the user moves on with unsaved
// edits. Applying writes the task's Note and NoteRTF without stamping its modification date.
class TTMTaskNoteController final : public QObject, public ITaskFocusListener {
    Q_OBJECT

public:
    // The question asked before unsaved edits are left.
    static constexpr const char* kSaveQuestion = "'Note' have been modified. Do you want to save changing?";

    // Hears the kernel and its tasks through the model signals for as long as the controller lives.
    TTMTaskNoteController(ModelSignals& modelSignals, Prompter& prompter, QObject* parent = nullptr);
    ~TTMTaskNoteController() override;

    // The bound editor (none before SetNoteEdit) and its formatting controller.
    TRichNoteEdit* GetEditor() const { return m_editor; }
    TRichEditController* RichEditController() const;
    // Empties and disables the editor and follows its changes.
    void SetNoteEdit(TRichNoteEdit* editor);
    void SetTaskViewController(TTMTaskViewController* grid) { m_grid = grid; }
    // "Apply": runs ApplyNote, enabled while there are unsaved edits of a shown task.
    void SetPostAction(QAction* action);

    ITMTask* Task() const { return m_task; }
    bool Modified() const { return m_modified; }
    bool CanApply() const;
    // Whether the editor's text box has the keyboard focus (the grid's copy, paste and Del keep off it).
    bool EditorHasFocus() const;

    // ITaskFocusListener; also called with none to let go of the shown task.
    void FocusedTaskChanged(ITMTask* task) override;
    // Shows the shown task's rich note (the plain one when it has none), keeping the selection.
    void LoadNote();
    void ApplyNote();
    // Asks whether unsaved edits are to be kept; afterwards nothing counts as modified.
    void OfferSave();

    // The model's notices, connected from the kernel's signals.
    void OnAfterLoad(Stream* stream, bool sameVersion);
    void TaskDeleting(ITMTask* task, std::int32_t index);
    void TaskChanged(ITMTask* task, std::int32_t index);
    void TasksCleared();

private:
    void SetModified(bool modified);
    void UpdatePostAction();

    ITMKernel& m_kernel;
    Prompter& m_prompter;
    ITMTaskManager* m_tasks;
    QPointer<TRichNoteEdit> m_editor;
    TTMTaskViewController* m_grid = nullptr;
    QPointer<QAction> m_postAction;
    ITMTask* m_task = nullptr;
    bool m_modified = false;
    bool m_loading = false;
};

} // namespace listora
