#pragma once

#include "core/date_time.h"

#include <functional>

class QMenu;
class QWidget;

namespace listora {

struct BarPlaces;
class CommandSet;

// "Set Due Date for selected tasks": a calendar that shows today (the local day) each time it opens (without that
// counting as a choice); a day clicked is handed on and the menu closes.
QMenu* CreateDueDateMenu(std::function<DateTime()> today, std::function<void(DateTime day)> picked, QWidget* parent);

// The task grid's context menu, made of the commands and the window's submenus at "@ChangeStatus",
// "@ChangeCategory" and "@FilterPresets" (any of which may be missing).
QMenu* CreateTaskGridPopupMenu(const CommandSet& commands, const BarPlaces& places, QWidget* parent);

} // namespace listora
