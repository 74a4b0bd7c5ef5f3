#pragma once

class QDockWidget;
class QListView;

namespace listora {

// The list of the "Search result" panel, put in place of the panel's empty place: one line per found
// task, the task's name.
QListView* CreateSearchResultList(QDockWidget& panel);

} // namespace listora
