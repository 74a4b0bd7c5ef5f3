#pragma once

#include <functional>

namespace listora {

class CommandSet;
class TTMColumnLayoutController;

// Gives the column layout commands their handlers: Save Current Column Layout..., Delete Column Layout and
// the chooser's holder (and with it the chooser), each enabled only while databaseOpen() says a database is open and
// the controller can do it.
void BindColumnLayoutCommands(CommandSet& commands, TTMColumnLayoutController& controller,
                              std::function<bool()> databaseOpen);

} // namespace listora
