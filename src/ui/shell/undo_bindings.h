#pragma once

class QMainWindow;

namespace listora {

class TTMFacade;

class CommandSet;
class DatabaseSaver;
class Prompter;

// Edit › Undo and Redo over the kernel's history, their captions naming the step ("Undo Delete Task(s)"),
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y (a text box that has the focus keeps these keys for itself); makes every
// other command one undo step named by its caption; and "Restore from Backup..." (in the File menu, in
// Listora under Tools), which saves the database, keeps it as a backup and replaces it by the copy chosen.
void BindUndoCommands(CommandSet& commands, TTMFacade& kernel, QMainWindow& window, DatabaseSaver& saver,
                      Prompter& prompter);

} // namespace listora
