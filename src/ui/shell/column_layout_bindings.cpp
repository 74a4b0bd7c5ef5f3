#include "ui/shell/column_layout_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/column_layout_controller.h"

#include <QAction>
#include <QComboBox>

#include <utility>

namespace listora {

void BindColumnLayoutCommands(CommandSet& commands, TTMColumnLayoutController& controller,
                              std::function<bool()> databaseOpen) {
    commands.Bind(
        CommandId::SaveColumnLayoutAs, [&controller](QAction*) { controller.SaveCurrentLayoutAs(); },
        [&controller, databaseOpen](QAction* action) {
            action->setEnabled(databaseOpen() && controller.CanSaveLayoutAs());
        });
    commands.Bind(
        CommandId::DeleteCurrentLayout, [&controller](QAction*) { controller.DeleteSelectedLayout(); },
        [&controller, databaseOpen](QAction* action) {
            action->setEnabled(databaseOpen() && controller.CanDeleteLayout());
        });
    // The chooser's holder: hidden itself, so the chooser takes its enabled state from here; there is
    // nothing to choose before a grid is bound. Choosing in it goes to the controller directly.
    commands.Bind(CommandId::ColumnLayouts, {}, [&controller, databaseOpen = std::move(databaseOpen)](QAction* action) {
        const bool enabled = databaseOpen() && controller.View() != nullptr;
        action->setEnabled(enabled);
        if (QComboBox* chooser = controller.Chooser()) {
            chooser->setEnabled(enabled);
        }
    });
}

} // namespace listora
