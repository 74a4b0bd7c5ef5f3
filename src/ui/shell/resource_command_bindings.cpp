#include "ui/shell/resource_command_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/resource_view_controller.h"

#include <QAction>

namespace listora {

namespace {

using View = TTMResourceViewController;

struct ResourceCommand {
    const char* name;
    void (View::*execute)();
    bool (View::*enabled)() const;
};

constexpr ResourceCommand kCommands[] = {
    {"ActionNewResource", &View::AddResource, &View::CanAdd},
    {"ActionEditResource", &View::ChangeFocusedResource, &View::CanChangeOrDelete},
    {"ActionDeleteResource", &View::DeleteFocusedResource, &View::CanChangeOrDelete},
    {"ActionSendToDoList", &View::SendToDoList, &View::CanTransfer},
    {"ActionPutToDoListToFTP", &View::PutToDoListToFTP, &View::CanTransfer},
};

} // namespace

void BindResourceCommands(CommandSet& commands, View& view, std::function<bool()> databaseOpen) {
    for (const ResourceCommand& command : kCommands) {
        commands.Bind(
            command.name, [&view, execute = command.execute](QAction*) { (view.*execute)(); },
            [&view, databaseOpen, enabled = command.enabled](QAction* action) {
                action->setVisible(view.TeamKind());
                action->setEnabled(databaseOpen() && (view.*enabled)());
            });
    }
    commands.Bind("ActionResourceColumns", {}, [&view, databaseOpen](QAction* action) {
        action->setVisible(view.TeamKind());
        action->setEnabled(databaseOpen() && view.IsResourceViewActive());
    });
    QObject::connect(&view, &View::rowsChanged, &commands, &CommandSet::RequestUpdate);
}

} // namespace listora
