#pragma once

class QWidget;

namespace listora {

class CommandSet;

// The "Navigation Bar" panel's content: groups of buttons for the common commands ("General", "Task
// Operations", "Category Operations" and, in the team edition, "Resource Operations"). Each button shows
// its command's state, so commands an edition does not offer are not shown.
QWidget* CreateNavigationBar(const CommandSet& commands, bool teamEdition, QWidget* parent);

} // namespace listora
