// Must not compile: the views sit below the controllers and reach them only through the interfaces they
// declare.
#include "ui/control/task_view_controller.h"
