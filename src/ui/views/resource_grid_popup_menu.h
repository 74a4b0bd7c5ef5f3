#pragma once

class QMenu;
class QWidget;

namespace listora {

class CommandSet;

// The resources view's popup menu: New, Edit and Delete Resource; Send To Do List and Put To Do list to
// FTP; the "Export" submenu; Always Expand, Expand All and Collapse All.
QMenu* CreateResourceGridPopupMenu(const CommandSet& commands, QWidget* parent);

} // namespace listora
