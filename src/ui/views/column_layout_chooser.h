#pragma once

#include <functional>

class QComboBox;
class QMenu;
class QWidget;

namespace listora {

// The layout chooser of the "Column Layouts" toolbar: a drop-down list of the grid view's saved layouts,
// named "Column layout" for screen readers. It starts disabled; the enabled rule of its holder command
// (ActionColumnLayouts) switches it.
QComboBox* CreateColumnLayoutChooser(QWidget* parent);

// The "Layouts" submenu of the View menu: the chooser's layouts as a list to pick from with the keyboard,
// the current one ticked, filled from the chooser each time it opens. Picking one selects it in the chooser.
QMenu* CreateColumnLayoutMenu(std::function<QComboBox*()> chooser, QWidget* parent);

} // namespace listora
