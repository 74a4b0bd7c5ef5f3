#include "ui/shell/category_command_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/category_tree_controller.h"

#include <QAction>
#include <QGuiApplication>

namespace listora {

namespace {

using Tree = TTMCategoryTreeController;

struct CategoryCommand {
    CommandId id;
    void (Tree::*execute)();
    bool (Tree::*enabled)() const;
    // Shown only in a tree with a hierarchy.
    bool hierarchyOnly = false;
};

constexpr CategoryCommand kCommands[] = {
    {CommandId::AddCategory, &Tree::AddCategory, &Tree::CanAddCategory},
    {CommandId::AddSubCategory, &Tree::AddSubCategory, &Tree::CanAddSubCategory, true},
    {CommandId::EditCategory, &Tree::EditCategory, &Tree::CanEditCategory},
    {CommandId::DeleteCategory, &Tree::DeleteCategory, &Tree::CanDeleteCategory},
    {CommandId::CategoryMoveUp, &Tree::MoveUp, &Tree::CanMoveUp},
    {CommandId::CategoryMoveDown, &Tree::MoveDown, &Tree::CanMoveDown},
    {CommandId::CategoryIndent, &Tree::Indent, &Tree::CanIndent, true},
    {CommandId::CategoryOutdent, &Tree::Outdent, &Tree::CanOutdent, true},
    {CommandId::SortCategories, &Tree::SortCategories, &Tree::CanSortCategories},
    {CommandId::CategoryExpandAll, &Tree::ExpandAll, &Tree::CanExpandAll, true},
    {CommandId::CategoryCollapseAll, &Tree::CollapseAll, &Tree::CanCollapseAll, true},
    {CommandId::CategoryFilterClear, &Tree::ClearCategoryFilter, &Tree::CanClearCategoryFilter},
};

bool CtrlHeld() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

void BindCategoryCommands(CommandSet& commands, TTMCategoryTreeController& tree) {
    for (const CategoryCommand& command : kCommands) {
        commands.Bind(
            command.id, [&tree, command](QAction*) { (tree.*command.execute)(); },
            [&tree, command](QAction* action) {
                action->setEnabled((tree.*command.enabled)());
                if (command.hierarchyOnly) {
                    action->setVisible(!tree.GetFlatMode());
                }
            });
    }
    QAction* setFilter = commands.Action(CommandId::SetFilterByCategory);
    setFilter->setCheckable(true);
    commands.Bind(
        CommandId::SetFilterByCategory,
        [&tree](QAction*) {
            if (tree.CanSetFilterByCategory()) {
                tree.SetFilterByCategory(false, CtrlHeld());
            }
        },
        [&tree](QAction* action) {
            const bool enabled = tree.CanSetFilterByCategory();
            action->setEnabled(enabled);
            action->setVisible(enabled);
            action->setText(tree.SetFilterCaption());
            action->setChecked(tree.IsFocusedFiltered());
        });
    tree.BindActions(commands);
}

} // namespace listora
