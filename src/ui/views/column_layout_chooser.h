#pragma once

class QComboBox;
class QWidget;

namespace listora {

// The layout chooser of the "Column Layouts" toolbar: a drop-down list of the grid view's saved layouts,
// named "Column layout" for screen readers. It starts disabled; the enabled rule of its holder command
// (ActionColumnLayouts) switches it.
QComboBox* CreateColumnLayoutChooser(QWidget* parent);

} // namespace listora
