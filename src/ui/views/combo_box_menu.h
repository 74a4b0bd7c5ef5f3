#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QMenu;
class QWidget;

namespace listora {

// A submenu that offers the entries of a drop-down box as a list to pick from with the keyboard: filled
// from the box each time it opens, the box's current entry ticked, every entry enabled as the box is.
// With no box or an empty one it holds one disabled entry, emptyText. Picking an entry is the same as the
// user picking it in the box (it becomes current and the box reports it as activated). The submenu always
// shows where it is placed and is enabled while the box has an entry to pick.
struct ComboBoxMenuSetup {
    QString caption;
    QString objectName;
    QString emptyText;
    std::function<QComboBox*()> box;
};
QMenu* CreateComboBoxMenu(ComboBoxMenuSetup setup, QWidget* parent);

} // namespace listora
