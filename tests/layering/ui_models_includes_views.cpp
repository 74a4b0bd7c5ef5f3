// Must not compile: the models sit below the views and cannot see their headers.
#include "ui/views/task_grid/task_grid_view.h"
