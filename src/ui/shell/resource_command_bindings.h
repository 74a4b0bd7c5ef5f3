#pragma once

#include <functional>

namespace listora {

class CommandSet;
class TTMResourceViewController;

// Gives the resources view's commands (New, Edit and Delete Resource, Send To Do List, Put To Do list
// to FTP, the "Resource Columns" holder) to its controller: each runs the controller's operation and is
// enabled by its rule while a database is open; visible only in the team edition.
void BindResourceCommands(CommandSet& commands, TTMResourceViewController& view, std::function<bool()> databaseOpen);

} // namespace listora
