#pragma once

#include <functional>

class QDockWidget;

namespace listora {

class CommandSet;
class Prompter;
class TRichNoteEdit;
class TTMTaskNoteController;
class TTMTaskViewController;

// Fills the "Note" panel with the note editor under its "Note" toolbar (Apply; Preview Note, Print Note;
// the formatting commands and boxes), binds the note controller to the editor, the "Apply" command and the
// task grid (whose focused task it shows, whose update batches first offer to keep unsaved edits, and
// whose copy, paste and Del leave the editor alone while it has the focus), and gives Print Note and
// Preview Note their handlers: available while a database is open and a task is shown.
TRichNoteEdit* BindNotePanel(CommandSet& commands, TTMTaskNoteController& notes, QDockWidget& panel,
                             TTMTaskViewController* grid, std::function<bool()> databaseOpen, Prompter& prompter);

// Lets go of the grid again (before the note controller goes).
void UnbindNoteFromGrid(TTMTaskNoteController& notes, TTMTaskViewController& grid);

} // namespace listora
