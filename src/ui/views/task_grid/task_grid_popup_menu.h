#pragma once

#include "core/date_time.h"

#include <functional>

class QMenu;
class QWidget;

namespace listora {

class CommandSet;

// "Set Due Date for selected tasks": a calendar that shows today (the local day) each time it opens (without that
// counting as a choice); a day clicked is handed on and the menu closes.
QMenu* CreateDueDateMenu(std::function<DateTime()> today, std::function<void(DateTime day)> picked, QWidget* parent);

// The task grid's context menu, made of the commands (and the window's "Change Status", "Change Category"
// and due-date submenus, any of which may be none).
QMenu* CreateTaskGridPopupMenu(const CommandSet& commands, QMenu* changeStatus, QMenu* changeCategory, QMenu* dueDate,
                               QWidget* parent);

} // namespace listora
