/*
 * Binds the resource commands from a table in which each row holds a command, the call it makes
 * and the view's test for enabling it. One loop turns the rows into handlers, while
 * ResourceColumns is bound apart because it has nothing to execute. A change of the view's rows
 * requests an update, so the states follow the list.
 */
#include "ui/shell/resource_command_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/resource_view_controller.h"

#include <QAction>

namespace listora {

namespace {

using View = TTMResourceViewController;

struct ResourceCommand {
    CommandId id;
    // Plain functions: the commands are the shared resource list's, called through the view's controller.
    void (*execute)(View&);
    // Called as (view.*enabled)(), so a test must be a const member of the view without
    // parameters.
    bool (View::*enabled)() const;
};

constexpr ResourceCommand kCommands[] = {
    {CommandId::NewResource, [](View& view) { view.AddResource(); }, &View::CanAdd},
    {CommandId::EditResource, [](View& view) { view.ChangeFocusedResource(); }, &View::CanChangeOrDelete},
    {CommandId::DeleteResource, [](View& view) { view.DeleteFocusedResource(); }, &View::CanChangeOrDelete},
    {CommandId::SendToDoList, [](View& view) { view.SendToDoList(); }, &View::CanTransfer},
    {CommandId::PutToDoListToFTP, [](View& view) { view.PutToDoListToFTP(); }, &View::CanTransfer},
};

} // namespace

void BindResourceCommands(CommandSet& commands, View& view, std::function<bool()> databaseOpen) {
    for (const ResourceCommand& command : kCommands) {
        // The row's two pointers are copied into the handlers, but the view is held by reference
        // and must outlive the bindings.
        commands.Bind(
            command.id, [&view, execute = command.execute](QAction*) { execute(view); },
            [&view, databaseOpen, enabled = command.enabled](QAction* action) {
                action->setVisible(view.TeamKind());
                // The row's own test is asked only while a database is open.
                action->setEnabled(databaseOpen() && (view.*enabled)());
            });
    }
    commands.Bind(CommandId::ResourceColumns, {}, [&view, databaseOpen](QAction* action) {
        action->setVisible(view.TeamKind());
        action->setEnabled(databaseOpen() && view.IsResourceViewActive());
    });
    QObject::connect(&view, &View::rowsChanged, &commands, &CommandSet::RequestUpdate);
}

} // namespace listora
