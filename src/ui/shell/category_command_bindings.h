#pragma once

namespace listora {

class CommandSet;
class TTMCategoryTreeController;

// Gives the category commands of the command set to the category tree's controller: each executes the
// controller's operation and takes its enabled (and, where it has one, visible) rule; "Set Filter By
// Category" also takes its caption and tick from the focused category, and "Set filter by parent only"
// is bound as the controller's own command.
void BindCategoryCommands(CommandSet& commands, TTMCategoryTreeController& tree);

} // namespace listora
