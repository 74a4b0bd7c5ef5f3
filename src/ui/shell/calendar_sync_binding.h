#pragma once

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class CommandSet;
class DatabaseSaver;
class ProgramFolders;
class TFrmMain;

// Puts the window's database in step with the CalDAV calendar of the settings: a synchronisation
// controller that lives as long as the window, syncs after each reading of the database, at its
// interval, by "Synchronize Now" and when the window closes, and reports in the status bar.
void BindCalendarSync(CommandSet& commands, TTMFacade& kernel, const TTMApplicationPropManager& settings,
                      const ProgramFolders& folders, TFrmMain& window, DatabaseSaver& saver);

} // namespace listora
