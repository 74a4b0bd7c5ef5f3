/*
 * Drives most category commands from one table: a row pairs a command's name with the controller
 * methods that run it and say whether it is enabled, and one loop binds them. The filter command
 * is bound by hand, because its caption, tick and visibility also come from the tree. The handlers
 * keep a reference to the tree, which must outlive them.
 */
#include "ui/shell/category_command_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/category_tree_controller.h"

#include <QAction>
#include <QGuiApplication>

namespace listora {

namespace {

using Tree = TTMCategoryTreeController;

struct CategoryCommand {
    const char* name;
    void (Tree::*execute)();
    bool (Tree::*enabled)() const;
    // Shown only in a tree with a hierarchy.
    bool hierarchyOnly = false;
};

constexpr CategoryCommand kCommands[] = {
    {"ActionAddCategory", &Tree::AddCategory, &Tree::CanAddCategory},
    {"ActionAddSubCategory", &Tree::AddSubCategory, &Tree::CanAddSubCategory, true},
    {"ActionEditCategory", &Tree::EditCategory, &Tree::CanEditCategory},
    {"ActionDeleteCategory", &Tree::DeleteCategory, &Tree::CanDeleteCategory},
    {"ActionCategoryMoveUp", &Tree::MoveUp, &Tree::CanMoveUp},
    {"ActionCategoryMoveDown", &Tree::MoveDown, &Tree::CanMoveDown},
    {"ActionCategoryIndent", &Tree::Indent, &Tree::CanIndent, true},
    {"ActionCategoryOutdent", &Tree::Outdent, &Tree::CanOutdent, true},
    {"ActionSortCategories", &Tree::SortCategories, &Tree::CanSortCategories},
    {"ActionCategoryExpandAll", &Tree::ExpandAll, &Tree::CanExpandAll, true},
    {"ActionCategoryCollapseAll", &Tree::CollapseAll, &Tree::CanCollapseAll, true},
    {"ActionCategoryFilterClear", &Tree::ClearCategoryFilter, &Tree::CanClearCategoryFilter},
};

// Asks the platform for the keys held at this moment, where keyboardModifiers() would give those
// known from the last event.
bool CtrlHeld() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

void BindCategoryCommands(CommandSet& commands, TTMCategoryTreeController& tree) {
    for (const CategoryCommand& command : kCommands) {
        commands.Bind(
            command.name, [&tree, command](QAction*) { (tree.*command.execute)(); },
            [&tree, command](QAction* action) {
                action->setEnabled((tree.*command.enabled)());
                // For the other commands the visibility is left as it is.
                if (command.hierarchyOnly) {
                    action->setVisible(!tree.GetFlatMode());
                }
            });
    }
    QAction* setFilter = commands.Action("ActionSetFilterByCategory");
    // Triggering a checkable action flips its tick by itself; the update handler below sets the
    // tick to what the tree reports.
    setFilter->setCheckable(true);
    commands.Bind(
        "ActionSetFilterByCategory",
        [&tree](QAction*) {
            // The enabled state is only as fresh as the last update, so the rule is asked again
            // before the filter is set.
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
    tree.SetActionByIndex(TTMCategoryTreeController::kSetFilterByParentOnly,
                          commands.Action("ActionCategoryTree_SetFilterByParentOnly"));
}

} // namespace listora
