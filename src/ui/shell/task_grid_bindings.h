#pragma once

class TTMFacade;

namespace listora {

class CommandSet;
class TFrmMain;
class TTMTaskViewController;

// The task commands, bound to the task grid's controller and the window's grid view; without either they
// stay disabled.
void BindTaskGridCommands(CommandSet& commands, TTMFacade& kernel, TFrmMain& window, TTMTaskViewController* grid);

} // namespace listora
