#pragma once

#include <functional>

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class CommandSet;
class DatabaseFileCommands;
class ProgramFolders;
class TFrmMain;
class TTMTaskViewController;

// What the command handlers work on. The application's own windows (options, tips, about) are opened by
// the command module through the three functions.
struct CommandContext {
    CommandSet& commands;
    TTMFacade& kernel;
    TTMApplicationPropManager& settings;
    const ProgramFolders& folders;
    TFrmMain& window;
    DatabaseFileCommands& databaseFiles;
    // None: the task commands stay disabled.
    TTMTaskViewController* taskGrid;
    std::function<void()> showOptions;
    std::function<void()> showTips;
    std::function<void()> showAbout;
};

// Gives every command its execute and update handlers. Commands whose view or controller comes later
// (task grid, filter bar, note editor, resources) stay disabled until it is bound; the category commands
// are given to the category tree by BindCategoryCommands.
void BindCommands(const CommandContext& context);

} // namespace listora
