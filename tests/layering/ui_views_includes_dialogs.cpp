// Must not compile: the views sit below the program's windows and cannot see their headers.
#include "ui/dialogs/task_dialog.h"
