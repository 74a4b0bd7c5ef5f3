#pragma once

class QDockWidget;

namespace listora {

class CategoryTreeModel;
class CategoryTreeView;
class CommandSet;

// Fills the "Categories Bar" panel in place of its placeholder: the "Categories" toolbar (New, Add Sub
// Category, Edit, Delete), the category tree with its popup menu of category commands, and the footer
// with the sum of the "UnDone" column. Returns the tree for its controller to bind.
CategoryTreeView* InstallCategoryPanel(QDockWidget& dock, const CommandSet& commands, CategoryTreeModel& model);

} // namespace listora
