/*
 * Builds the category editor, the tree controller and the output commands, which exist before any
 * window does. AttachWindow then gives them their parent widget, panel and commands, and links the
 * tree with the task grid. DetachWindow takes back only the grid's view, while the destructor
 * undoes the link from the grid to the tree. The core, file and task modules are held by reference
 * and must outlive this one.
 */
#include "ui/shell/category_module.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/control/category_edit_controller.h"
#include "ui/control/category_tree_controller.h"
#include "ui/control/database_saver.h"
#include "ui/control/grid_output_bindings.h"
#include "ui/control/grid_output_commands.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/category_tree_snapshot.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/category_command_bindings.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/task_module.h"
#include "ui/views/category_tree_panel.h"
#include "ui/views/task_grid/task_grid_view.h"

namespace listora {

CategoryModule::CategoryModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks)
    : m_core(core), m_tasks(tasks) {
    TTMFacade& kernel = core.Kernel();
    m_editor = std::make_unique<TTMCategoryEditController>(kernel, core.Prompter());
    m_editor->SetPlacementFile(core.Folders().PlacementPath("TFrmCategory"));
    DatabaseSaver& saver = files.Saver();
    // Saving after an edit is started in the background, so the editor does not wait for the file.
    m_editor->SetSave([&saver] { saver.SaveInBackground(); });
    m_tree = std::make_unique<TTMCategoryTreeController>(core.Prompter());
    m_tree->SetApplicationKind(core.Kind());
    // Only the single-user kind shows a flat list; for the other kinds this passes false.
    m_tree->SetFlatMode(core.Kind() == akSingleUser);
    // The tree gets a bare pointer to the editor, so the editor is created first and destroyed
    // last of the two.
    m_tree->SetEditController(m_editor.get());
    m_tree->SetModelSignals(&core.Signals());
    m_tree->SetCategoryManager(kernel.GetCategoryManager());

    m_output = std::make_unique<GridOutputCommands>(files.FileDialogs(), core.Prompter(),
                                                    [&core] { return core.DatabaseOpen(); });
    m_output->SetPageSetupFile(core.Folders().DskFolder() / "print_style.dsk", "CategoryTree");
    m_output->SetExportName("categories");
    // The snapshot is built at each request, from the tree's model as it is then. The callback
    // captures this, so the module must stay at its address.
    m_output->SetSnapshotProvider(
        [this] { return CategoryTreeSnapshot(m_tree->Model(), m_core.Settings().ProductName()); });
}

CategoryModule::~CategoryModule() {
    // The grid holds a pointer to the tree as its category selection. It is cleared while the tree
    // still exists, so the task module must still be alive here.
    m_tasks.Grid().SetCategorySelection(nullptr);
    // The tree goes before the editor it points to. The output commands are destroyed after both,
    // and their snapshot callback reads the tree, so no output may be requested from here on.
    m_tree.reset();
    m_editor.reset();
}

CategorySelection& CategoryModule::Selection() const {
    return *m_tree;
}

void CategoryModule::AttachWindow(TFrmMain& window) {
    CommandSet& commands = m_core.Commands();
    m_output->SetParent(&window);
    BindCategoryOutputCommands(commands, *m_output);
    m_editor->SetParentWidget(&window);
    // The panel shows the controller's own model, and the resulting tree list is handed back to
    // the controller.
    m_tree->SetTreeList(InstallCategoryPanel(*window.Panels().categories, commands, m_tree->Model()));
    BindCategoryCommands(commands, *m_tree);
    // Without a task grid neither direction of the link is made, and new tasks get no category
    // from the tree.
    if (window.TaskGrid() != nullptr) {
        // The grid's new and pasted tasks go to the tree's category; the tasks dropped on the tree come from
        // the grid's view.
        m_tasks.Grid().SetCategorySelection(m_tree.get());
        m_tree->SetTaskGrid(&m_tasks.Grid(), window.TaskGrid());
    }
}

void CategoryModule::DetachWindow() {
    // The grid's controller is passed again with a null view. Its category selection stays set
    // until the destructor runs.
    m_tree->SetTaskGrid(&m_tasks.Grid(), nullptr);
}

} // namespace listora
