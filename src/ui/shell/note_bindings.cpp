/*
 * Puts a note editor into the dock panel and joins it to the command set, the note controller and
 * the task grid. BindNotePanel takes the formatting actions from the command set, builds the
 * editor around them and hands it to the controller before it binds the handlers that ask the
 * controller for it. Those handlers hold the controller and the prompter by reference, so both
 * must live as long as the bindings are used. UnbindNoteFromGrid later takes back the grid's side
 * of the links alone.
 */
#include "ui/shell/note_bindings.h"

#include "core/ports/prompter.h"
#include "ui/actions/action_hooks.h"
#include "ui/actions/command_set.h"
#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/views/note_print.h"
#include "ui/views/rich_note_edit.h"

#include <QAction>
#include <QDockWidget>
#include <QPrinter>
#include <QTextEdit>

#include <memory>

namespace listora {

namespace {

// The main window's actions of the formatting commands.
TRichNoteEdit::CommandActions MainWindowActions(const CommandSet& commands) {
    // The position is the key: actions[i] belongs to kCommands[i], so the order of kCommands
    // decides which action lands where.
    TRichNoteEdit::CommandActions actions{};
    for (std::size_t i = 0; i < TRichEditController::kCommandCount; ++i) {
        actions[i] = commands.Action(TRichEditController::kCommands[i]);
    }
    return actions;
}

void BindFormattingUpdates(TRichEditController& formatting) {
    // The idle pass agrees with what the controller sets at each selection change.
    for (std::size_t i = 0; i < TRichEditController::kCommandCount; ++i) {
        // A command without an action is passed over, since the hook needs one to attach to.
        if (QAction* action = formatting.Action(TRichEditController::kCommands[i])) {
            ActionHooks::Of(action).SetOnUpdate([&formatting](QAction*) { formatting.UpdateActions(); });
        }
    }
}

void BindPrintCommands(CommandSet& commands, TTMTaskNoteController& notes, std::function<bool()> databaseOpen,
                       Prompter& prompter) {
    // One printer for both, so the page setup chosen once is offered again.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Shared by the handlers and the update hooks of both commands. The order counts: with the
    // database closed, && stops before the controller is asked for its task or editor. The
    // handlers dereference GetEditor() without a further check, so they rely on this test.
    const auto available = [&notes, databaseOpen] {
        return databaseOpen() && notes.Task() != nullptr && notes.GetEditor() != nullptr;
    };
    commands.Bind(
        CommandId::PrintNote,
        [&notes, &prompter, printer, available](QAction*) {
            // Asked again when the command runs, because the enabled state dates from the last
            // update and the task or the database may have gone since.
            if (!available()) {
                return;
            }
            TRichNoteEdit& editor = *notes.GetEditor();
            if (!PrintNote(*editor.TextEdit()->document(), *printer, editor.window())) {
                prompter.ShowError("The note could not be printed.");
            }
        },
        [available](QAction* action) { action->setEnabled(available()); });
    commands.Bind(
        CommandId::PreviewNote,
        [&notes, printer, available](QAction*) {
            if (available()) {
                TRichNoteEdit& editor = *notes.GetEditor();
                PreviewNote(*editor.TextEdit()->document(), *printer, editor.window());
            }
        },
        [available](QAction* action) { action->setEnabled(available()); });
}

} // namespace

TRichNoteEdit* BindNotePanel(CommandSet& commands, TTMTaskNoteController& notes, QDockWidget& panel,
                             TTMTaskViewController* grid, std::function<bool()> databaseOpen, Prompter& prompter) {
    TRichNoteEdit::Options options;
    options.actions = MainWindowActions(commands);
    // The panel is the Qt parent and deletes the editor, so the returned pointer is good only
    // while the panel lives.
    auto* editor = new TRichNoteEdit(QStringLiteral("Note"), options, &panel);
    editor->setObjectName(QStringLiteral("eNote"));
    editor->InsertLeadingActions({commands.Action(CommandId::PostDataToTask), nullptr,
                                  commands.Action(CommandId::PreviewNote), commands.Action(CommandId::PrintNote)});
    panel.setWidget(editor);

    notes.SetNoteEdit(editor);
    notes.SetTaskViewController(grid);
    notes.SetPostAction(commands.Action(CommandId::PostDataToTask));
    BindFormattingUpdates(editor->Formatting());
    BindPrintCommands(commands, notes, std::move(databaseOpen), prompter);
    // Without a grid the editor and the commands still work as bound above; only the links to the
    // grid are left out.
    if (grid != nullptr) {
        grid->SetBeforeUpdate([&notes] { notes.OfferSave(); });
        grid->SetNoteEditorFocused([&notes] { return notes.EditorHasFocus(); });
        grid->AddFocusListener(&notes);
        // The task focused at this moment is passed on by hand, so the panel's first note does not
        // wait for the focus to move.
        notes.FocusedTaskChanged(grid->GetFocusedTask());
    }
    commands.RequestUpdate();
    return editor;
}

// The grid's callbacks hold a reference to the note controller, so they must be emptied while it
// still lives. The editor and the command handlers stay bound.
void UnbindNoteFromGrid(TTMTaskNoteController& notes, TTMTaskViewController& grid) {
    grid.RemoveFocusListener(&notes);
    grid.SetBeforeUpdate({});
    grid.SetNoteEditorFocused({});
    notes.SetTaskViewController(nullptr);
}

} // namespace listora
