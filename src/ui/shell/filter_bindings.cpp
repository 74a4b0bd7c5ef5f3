/*
 * Assembles the filter bar and joins it to the controller and the shared actions. The controller
 * binds its own commands first; the bar then takes the save, delete and clear actions into its
 * tool bar. Last, the controller receives the bar as menu, preset box and grid, and an update is
 * requested so that the actions match the new state.
 */
#include "ui/shell/filter_bindings.h"

#include "core/itm_kernel.h"
#include "ui/actions/command_set.h"
#include "ui/control/filter_ctrl.h"
#include "ui/dialogs/preset_name_dialog.h"
#include "ui/views/filter_bar/filter_bar.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace listora {

FilterBar* BindFilterCommands(CommandSet& commands, TTMFilterCtrl& controller, QDockWidget& panel,
                              const std::filesystem::path& layoutFolder) {
    auto* bar = new FilterBar(controller, &panel);
    bar->SetLayoutFolder(layoutFolder);
    panel.setWidget(bar);
    bar->SetRowVisible(kFilterTagAssignments, commands.ApplicationKind() == 2);

    controller.BindActions(commands);
    // The parent window is looked up when the name is asked for, so a panel floating at that time
    // gives its own window.
    controller.SetPresetNameAsker([bar] { return AskPresetName(bar->window()); });

    // "Save Filter As" only holds its submenu: new preset, or one of the presets to overwrite.
    QAction* saveAs = commands.Action(CommandId::FilterPresetSaveAs);
    saveAs->setMenu(bar->SaveAsMenu());
    // No handler for triggering, only the enabled state: a database must be open.
    commands.Bind(CommandId::FilterPresetSaveAs, {}, [&controller](QAction* action) {
        action->setEnabled(controller.GetKernel() != nullptr && controller.GetKernel()->IsOpen());
    });

    QToolBar* toolBar = bar->ToolBar();
    toolBar->addAction(saveAs);
    // The action itself does nothing when clicked, so its button has to open the submenu at once.
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(saveAs))) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAccessibleName(QStringLiteral("Save Filter As"));
    }
    toolBar->addAction(commands.Action(CommandId::FilterPresetDelete));
    toolBar->addAction(commands.Action(CommandId::FilterClear));

    controller.SetSaveAsMenu(bar->SaveAsMenu());
    controller.SetPresetCombo(bar);
    controller.SetFilterGrid(bar);
    commands.RequestUpdate();
    return bar;
}

} // namespace listora
