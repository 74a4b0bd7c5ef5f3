#pragma once

#include "core/application_kind.h"

#include <string>
#include <vector>

namespace listora {

// What the command line asks of a program before any window: run, or print and end. The options of
// Qt itself (-style NAME, -platform NAME, -reverse, ...) are left to Qt and let the program run.
struct CommandLineRequest {
    bool run = true;
    // When not run: the exit status and what goes to standard output and standard error.
    int exitStatus = 0;
    std::string output;
    std::string error;
    // The first argument that is no option: the database to open (editions with database files only).
    std::string databasePath;
};

// arguments as main() has them, the program's own name first.
CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments, TApplicationKind kind,
                                   const std::string& version);

} // namespace listora
