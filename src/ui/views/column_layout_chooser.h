#pragma once

class QAction;
class QComboBox;
class QWidget;

namespace listora {

// The layout chooser of the "Column Layouts" toolbar: a drop-down list of the grid view's saved layouts,
// named "Column layout" for screen readers. It is enabled while its holder command (ActionColumnLayouts)
// is, so the command's enabled rule decides for it like for any other command; without a holder it
// starts enabled.
QComboBox* CreateColumnLayoutChooser(QAction* holder, QWidget* parent);

} // namespace listora
