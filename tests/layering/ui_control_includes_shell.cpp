// Must not compile: the controllers sit below the shell and cannot see its headers.
#include "ui/shell/command_module.h"
