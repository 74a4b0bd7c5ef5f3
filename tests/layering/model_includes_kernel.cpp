// Must not compile: the model sits below the kernel and cannot see its headers.
#include "kernel/facade.h"
