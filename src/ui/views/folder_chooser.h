#pragma once

class QHBoxLayout;
class QLineEdit;
class QString;
class QWidget;

namespace listora {

// Makes a folder's text box complete existing folders from the root down as they are typed, and returns
// the row that holds it with a "..." button beside it, which chooses a folder in the system's dialog
// (starting at the one typed) and puts it in the box. The button's accessible name and tool tip are the
// dialog's caption.
QHBoxLayout* FolderChooserRow(QLineEdit& edit, const QString& caption, QWidget& owner);

} // namespace listora
