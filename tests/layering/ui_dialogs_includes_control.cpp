// Must not compile: the windows sit below the controllers that open them and reach them only through the
// interfaces they declare.
#include "ui/control/category_tree_controller.h"
