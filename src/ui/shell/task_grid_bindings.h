#pragma once

namespace listora {

struct CommandContext;

// The task commands, bound to the task grid's controller and view; without a grid they stay disabled.
void BindTaskGridCommands(const CommandContext& context);

} // namespace listora
