// Must not compile: a command is named by its id, and the id table has no "NewTsk".
#include "ui/actions/command_set.h"

namespace listora {

void BindMisspeltCommand(CommandSet& commands) {
    commands.Bind(CommandId::NewTsk, {});
}

} // namespace listora
