#pragma once

#include "command_line.h"

#include <ostream>

namespace listora {
class Prompter;
}

namespace listora::cli {

class PasswordSource;

// Synchronises the database's tasks with a CalDAV calendar both ways and saves the database and the
// sync state (${XDG_STATE_HOME:-~/.local/state}/<edition>/sync/). What a failed synchronisation did
// is saved too, so the next one completes it. Exit status 0 only when both sides agree; the result text
// goes to out.
int RunSync(const CommandLine& line, Prompter& prompter, PasswordSource& databasePasswords, std::ostream& out);

} // namespace listora::cli
