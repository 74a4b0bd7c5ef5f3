#pragma once

namespace listora {

class CommandSet;
class GridOutputCommands;

// Gives Print and Print Preview, and in the editions with file exchange the four Export View commands,
// their handlers on output; each is enabled while output is available.
void BindGridOutputCommands(CommandSet& commands, GridOutputCommands& output);

// The category tree's Print and Preview and its three exports, on output, in the editions with file
// exchange; disabled in the others.
void BindCategoryOutputCommands(CommandSet& commands, GridOutputCommands& output);

} // namespace listora
