/*
 * Binds the category commands in two ways: those of a table through member function pointers, and
 * the filter command by hand, because its caption, tick and visibility depend on the focused
 * category. The handlers refer to the controller, which must outlive their use.
 */
#include "ui/shell/category_command_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/category_tree_commands.h"
#include "ui/control/category_tree_controller.h"

#include <QAction>
#include <QGuiApplication>

namespace listora {

namespace {

// Asks the window system for the keys held at this moment, not for those of the last event Qt
// handled. Other modifiers held together with Ctrl make no difference.
bool CtrlHeld() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

void BindCategoryCommands(CommandSet& commands, TTMCategoryTreeController& tree) {
    // Each handler captures a copy of the table entry, so it does not depend on the loop's
    // reference.
    for (const CategoryTreeCommand& command : CategoryTreeCommands()) {
        commands.Bind(
            command.id, [&tree, command](QAction*) { (tree.*command.execute)(); },
            [&tree, command](QAction* action) {
                action->setEnabled((tree.*command.enabled)());
                // Visibility is set just for hierarchy commands; the others keep whatever
                // visibility they have.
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
            // The rule is asked again here, since the focus may have changed after the last update
            // of the action.
            if (tree.CanSetFilterByCategory()) {
                tree.SetFilterByCategory(false, CtrlHeld());
            }
        },
        [&tree](QAction* action) {
            const bool enabled = tree.CanSetFilterByCategory();
            action->setEnabled(enabled);
            action->setVisible(enabled);
            action->setText(tree.SetFilterCaption());
            // Qt flips the tick of a checkable action when it is clicked; this sets it back to
            // what the tree's filter really is.
            action->setChecked(tree.IsFocusedFiltered());
        });
    tree.BindActions(commands);
}

} // namespace listora
