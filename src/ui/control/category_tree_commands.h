#pragma once

#include "ui/actions/command_id.h"

#include <span>

namespace listora {

class TTMCategoryTreeController;

// One command of the category tree that runs on the focused category: its id, the controller's operation
// and the rule that enables it (category_tree_commands.cpp holds what each does and when it may run).
struct CategoryTreeCommand {
    CommandId id;
    void (TTMCategoryTreeController::*execute)();
    bool (TTMCategoryTreeController::*enabled)() const;
    // Shown only in a tree with a hierarchy.
    bool hierarchyOnly = false;
};

// The category commands with an operation and a rule of their own ("Set Filter By Category" and "Set
// filter by parent only" take more from the tree and are bound apart).
std::span<const CategoryTreeCommand> CategoryTreeCommands();

} // namespace listora
