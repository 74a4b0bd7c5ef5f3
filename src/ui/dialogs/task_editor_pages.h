#pragma once

class QTabWidget;
class QWidget;

namespace listora {

struct TaskEditorControls;

// Builds the task editor's pages into `pages`: General, Reminder, Resources (team edition only),
// Hyperlink, Note and Info, in that order, and fills `controls`. Every control carries its component
// name as object name and its caption as accessible name; the popup of the resources to notify belongs
// to `owner`. Nothing is connected here: the dialog binds the controls to its rules.
void BuildTaskEditorPages(QTabWidget& pages, bool team, QWidget& owner, TaskEditorControls& controls);

} // namespace listora
