#pragma once

namespace listora {

class CommandSet;
class GridOutputCommands;

// Gives Print and Print Preview, and in the editions with file exchange the four Export View commands,
// their handlers on output; each is enabled while output is available.
void BindGridOutputCommands(CommandSet& commands, GridOutputCommands& output);

} // namespace listora
