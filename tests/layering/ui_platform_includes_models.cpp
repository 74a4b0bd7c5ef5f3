// Must not compile: desktop integration sits below the models and cannot see their headers.
#include "ui/models/task_grid_view_model.h"
