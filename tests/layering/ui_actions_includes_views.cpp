// Must not compile: the command table sits below the views and cannot see their headers.
#include "ui/views/menu_layout.h"
