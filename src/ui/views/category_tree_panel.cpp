#include "ui/views/category_tree_panel.h"

#include "ui/actions/command_set.h"
#include "ui/models/category_tree_model.h"
#include "ui/views/category_tree_view.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <string_view>

namespace listora {

namespace {

constexpr std::string_view kSeparator = "|";
constexpr std::string_view kExportMenu = "@Export";

constexpr std::string_view kExportCommands[] = {"ActionExportCategoryToExcel", "ActionExportCategoryToHTML",
                                                "ActionExportCategoryToTxt"};

constexpr std::string_view kToolBarCommands[] = {"ActionAddCategory", "ActionAddSubCategory", "ActionEditCategory",
                                                 "ActionDeleteCategory"};

constexpr std::string_view kPopupCommands[] = {"ActionAddCategory",
                                               "ActionAddSubCategory",
                                               "ActionEditCategory",
                                               "ActionDeleteCategory",
                                               kSeparator,
                                               "ActionCategoryOutdent",
                                               "ActionCategoryIndent",
                                               kSeparator,
                                               "ActionCategoryMoveUp",
                                               "ActionCategoryMoveDown",
                                               "ActionSortCategories",
                                               kSeparator,
                                               "ActionTaskView_PasteTasks",
                                               kSeparator,
                                               "ActionCategoryExpandAll",
                                               "ActionCategoryCollapseAll",
                                               kSeparator,
                                               "ActionSetFilterByCategory",
                                               "ActionCategoryTree_SetFilterByParentOnly",
                                               "ActionCategoryFilterClear",
                                               kSeparator,
                                               kExportMenu,
                                               "ActionCategoryPreview",
                                               "ActionCategoryPrint"};

} // namespace

CategoryTreeView* InstallCategoryPanel(QDockWidget& dock, const CommandSet& commands, CategoryTreeModel& model) {
    auto* panel = new QWidget(&dock);
    panel->setObjectName(QStringLiteral("CategoryPanel"));
    panel->setAccessibleName(dock.windowTitle());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolBar = new QToolBar(QStringLiteral("Categories"), panel);
    toolBar->setObjectName(QStringLiteral("ToolBarCategories"));
    toolBar->setAccessibleName(QStringLiteral("Categories toolbar"));
    const int icon = toolBar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, toolBar);
    toolBar->setIconSize(QSize(icon, icon));
    for (const std::string_view name : kToolBarCommands) {
        toolBar->addAction(commands.Action(name));
    }
    layout->addWidget(toolBar);

    auto* tree = new CategoryTreeView(panel);
    tree->setModel(&model);
    for (const std::string_view name : kPopupCommands) {
        if (name == kSeparator) {
            auto* separator = new QAction(tree);
            separator->setSeparator(true);
            tree->addAction(separator);
        } else if (name == kExportMenu) {
            auto* exports = new QMenu(QStringLiteral("E&xport Category"), tree);
            exports->setObjectName(QStringLiteral("MenuCategoryTreeExport"));
            for (const std::string_view command : kExportCommands) {
                exports->addAction(commands.Action(command));
            }
            // The exports belong to the editions with database files.
            exports->menuAction()->setVisible(commands.IsOffered(kExportCommands[0]));
            tree->addAction(exports->menuAction());
        } else {
            tree->addAction(commands.Action(name));
        }
    }
    layout->addWidget(tree, 1);
    layout->addWidget(new CategoryTreeFooter(*tree, model, panel));

    QWidget* placeholder = dock.widget();
    dock.setWidget(panel);
    delete placeholder;
    return tree;
}

} // namespace listora
