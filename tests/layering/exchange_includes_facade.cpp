// Must not compile: exchange works through the kernel's abstract interface, not the facade.
#include "kernel/facade.h"
