#pragma once

#include <filesystem>

class QDockWidget;

namespace listora {

class CommandSet;
class FilterBar;
class TTMFilterCtrl;

// Puts the filter bar into its panel, binds the filter controller to its rows, its preset box and the
// "Save Filter As" submenu, and gives the controller its own commands (delete preset, the preset box,
// new preset, clear filter). The "Assignments" row shows only in the team edition. The popups keep
// their sizes in the layout folder.
FilterBar* BindFilterCommands(CommandSet& commands, TTMFilterCtrl& controller, QDockWidget& panel,
                              const std::filesystem::path& layoutFolder);

} // namespace listora
