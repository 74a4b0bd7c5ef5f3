#pragma once

#include "command_line.h"

#include <ostream>

namespace listora {
class Prompter;
}

namespace listora::cli {

class PasswordSource;

// Each runs one command on a parsed command line and returns the exit status; output goes to out,
// messages through the prompter.
int RunInfo(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out);
int RunCheck(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out);
// One line per task whose reminder is armed, in the database's order: the moment it is due (ISO 8601,
// local time), a tab and the task's name.
int RunReminders(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out);
// One line per copy the programs keep of the database (each edition in its own data folder), newest first:
// when it was made (ISO 8601, local time), a tab, its size in bytes, a tab and its path. The database file
// itself is not read: a copy may be all that is left of it.
int RunBackups(const CommandLine& line, std::ostream& out);
int RunExport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords);
// Adds the tasks of the CSV file and saves the database the way the program does: a new file beside the
// old one, renamed over it. Nothing is saved when the import fails.
int RunImport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords);

} // namespace listora::cli
