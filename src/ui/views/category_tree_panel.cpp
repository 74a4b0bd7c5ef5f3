/*
 * Fills the category dock with a column of toolbar, tree and footer, and returns the tree. The
 * tables at the top decide which commands appear and in what order. Toolbar and tree use the
 * command set's own actions, so a change to an action's state or caption shows in both places. The
 * dock owns the new widgets through the panel; the model is only referred to and must outlive the
 * tree.
 */
#include "ui/views/category_tree_panel.h"

#include "ui/actions/command_set.h"
#include "ui/models/category_tree_model.h"
#include "ui/views/category_tree_view.h"
#include "ui/views/menu_layout.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace listora {

namespace {

// The first entry decides for the whole submenu whether it is visible, so the commands listed here
// must be offered together.
constexpr CommandId kExportCommands[] = {CommandId::ExportCategoryToExcel, CommandId::ExportCategoryToHTML,
                                         CommandId::ExportCategoryToTxt};

constexpr CommandId kToolBarCommands[] = {CommandId::AddCategory, CommandId::AddSubCategory, CommandId::EditCategory,
                                          CommandId::DeleteCategory};

// These become the tree's own widget actions, in this order. The Place entry marks where the
// export submenu goes; the loop below does not look at its name, so a second Place would add the
// same submenu again.
constexpr MenuItem kPopupCommands[] = {CommandId::AddCategory,
                                       CommandId::AddSubCategory,
                                       CommandId::EditCategory,
                                       CommandId::DeleteCategory,
                                       kSeparator,
                                       CommandId::CategoryOutdent,
                                       CommandId::CategoryIndent,
                                       kSeparator,
                                       CommandId::CategoryMoveUp,
                                       CommandId::CategoryMoveDown,
                                       CommandId::SortCategories,
                                       kSeparator,
                                       CommandId::TaskViewPasteTasks,
                                       kSeparator,
                                       CommandId::CategoryExpandAll,
                                       CommandId::CategoryCollapseAll,
                                       kSeparator,
                                       CommandId::SetFilterByCategory,
                                       CommandId::CategoryTreeSetFilterByParentOnly,
                                       CommandId::CategoryFilterClear,
                                       kSeparator,
                                       Place("Export"),
                                       CommandId::CategoryPreview,
                                       CommandId::CategoryPrint};

} // namespace

CategoryTreeView* InstallCategoryPanel(QDockWidget& dock, const CommandSet& commands, CategoryTreeModel& model) {
    auto* panel = new QWidget(&dock);
    panel->setObjectName(QStringLiteral("CategoryPanel"));
    // The title is copied now; a later change to the dock's title does not reach the panel's
    // accessible name.
    panel->setAccessibleName(dock.windowTitle());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolBar = new QToolBar(QStringLiteral("Categories"), panel);
    toolBar->setObjectName(QStringLiteral("ToolBarCategories"));
    toolBar->setAccessibleName(QStringLiteral("Categories toolbar"));
    // The size comes from the style: where small icons are 16 pixels, the bar shows them at 16 by
    // 16.
    const int icon = toolBar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, toolBar);
    toolBar->setIconSize(QSize(icon, icon));
    for (const CommandId id : kToolBarCommands) {
        toolBar->addAction(commands.Action(id));
    }
    layout->addWidget(toolBar);

    auto* tree = new CategoryTreeView(panel);
    tree->setModel(&model);
    for (const MenuItem& item : kPopupCommands) {
        if (item.kind == MenuItem::Kind::Separator) {
            // Each separator needs an action of its own, because adding one that the tree already
            // has would move it instead of repeating it.
            auto* separator = new QAction(tree);
            separator->setSeparator(true);
            tree->addAction(separator);
        } else if (item.kind == MenuItem::Kind::Place) {
            // The submenu is a child of the tree, which keeps it and its menu action alive as long
            // as the tree lists that action.
            auto* exports = new QMenu(QStringLiteral("E&xport Category"), tree);
            exports->setObjectName(QStringLiteral("MenuCategoryTreeExport"));
            for (const CommandId id : kExportCommands) {
                exports->addAction(commands.Action(id));
            }
            // The exports belong to the editions with database files.
            exports->menuAction()->setVisible(commands.IsOffered(kExportCommands[0]));
            tree->addAction(exports->menuAction());
        } else {
            tree->addAction(commands.Action(item.command));
        }
    }
    // The stretch of 1 gives the tree the spare height; the toolbar and the footer keep their own.
    layout->addWidget(tree, 1);
    layout->addWidget(new CategoryTreeFooter(*tree, model, panel));

    // The old widget is fetched before setWidget, after which the dock returns the new panel.
    // QDockWidget does not delete the widget it replaces, so that is done here; a dock that had
    // none gives null, and deleting null does nothing.
    QWidget* placeholder = dock.widget();
    dock.setWidget(panel);
    delete placeholder;
    return tree;
}

} // namespace listora
