#pragma once

#include <memory>

namespace listora {

class CategorySelection;
class CoreModule;
class DatabaseFileModule;
class GridOutputCommands;
class TaskModule;
class TFrmMain;
class TTMCategoryEditController;
class TTMCategoryTreeController;

// The categories: the category tree's controller, the category editor and the tree's printout and exports.
// Fills the "Categories Bar" panel and binds the category commands; the task grid's tasks are dropped on
// the tree and filtered by it.
class CategoryModule {
public:
    CategoryModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks);
    ~CategoryModule();
    CategoryModule(const CategoryModule&) = delete;
    CategoryModule& operator=(const CategoryModule&) = delete;

    TTMCategoryTreeController& Tree() const { return *m_tree; }
    // The category the category tree has focused: where new and pasted tasks go.
    CategorySelection& Selection() const;
    GridOutputCommands& Output() const { return *m_output; }

    void AttachWindow(TFrmMain& window);
    // The window's task grid is going: the tree keeps only the grid's controller.
    void DetachWindow();

private:
    CoreModule& m_core;
    TaskModule& m_tasks;
    std::unique_ptr<TTMCategoryEditController> m_editor;
    std::unique_ptr<TTMCategoryTreeController> m_tree;
    std::unique_ptr<GridOutputCommands> m_output;
};

} // namespace listora
