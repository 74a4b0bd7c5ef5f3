#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class ITMKernel;
class QMenu;
class QWidget;

namespace listora {

// Where the window's dynamic submenus learn what to act on. The ids of the selected tasks come from the
// task grid; without one nothing is selected and the items are disabled.
struct TaskSelection {
    std::function<std::vector<std::string>()> selectedTaskIds;
    // The task list is shown and a row is focused.
    std::function<bool()> canChange;
};

// The submenus below are rebuilt when they open, so they always show in the menus holding them; they are
// disabled while they cannot act (no task to change, no recent file).

// "Change Status": the six statuses, each setting the selected tasks' status.
QMenu* CreateChangeStatusMenu(ITMKernel& kernel, TaskSelection selection, QWidget* parent);
// "Change Category": one item per category in tree order (the root never; in the single-user edition only
// the first level), each moving the selected tasks there.
QMenu* CreateChangeCategoryMenu(ITMKernel& kernel, bool firstLevelOnly, TaskSelection selection, QWidget* parent);
// A recent file's menu caption: the path, or "... " and its last 46 characters when it is longer than 45.
QString RecentFileCaption(const QString& path);
// The recent database files, most recent first, captioned as RecentFileCaption says. Choosing an entry
// opens that file.
QMenu* CreateRecentFilesMenu(std::function<std::vector<std::string>()> history,
                             std::function<void(const std::string& path)> open, QWidget* parent);

} // namespace listora
