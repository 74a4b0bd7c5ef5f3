// listora-cli: the database of any edition, read and written from scripts.
#include "command_line.h"
#include "commands.h"
#include "console_prompter.h"
#include "exit_codes.h"
#include "password_source.h"
#include "sync_command.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

// Standard output carries only results, so scripts can parse it: requested help and the reports go
// there, while usage errors go to standard error.
int main(int argc, char* argv[]) {
    using namespace listora::cli;
    CommandLine line;
    try {
        // The program name in argv[0] is skipped, so the parser sees only the arguments:
        // "listora-cli info x" gives it "info" and "x".
        line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "listora-cli: " << error.what() << "\n\n" << UsageText();
        return kExitUsage;
    }
    ShowKernelDiagnostics();
    // Must be declared before the password source, which keeps a reference to it and is destroyed
    // first.
    ConsolePrompter prompter;
    // With sync the password file is the server's; a protected database then asks on the terminal.
    PasswordSource passwords(line.command == Command::Sync ? std::string() : line.passwordFile, prompter);
    try {
        switch (line.command) {
        case Command::Help:
            std::cout << UsageText();
            return kExitSuccess;
        case Command::Info:
            return RunInfo(line, prompter, passwords, std::cout);
        case Command::Check:
            return RunCheck(line, prompter, passwords, std::cout);
        case Command::Reminders:
            return RunReminders(line, prompter, passwords, std::cout);
        case Command::Backups:
            return RunBackups(line, std::cout);
        case Command::Export:
            return RunExport(line, prompter, passwords);
        case Command::Import:
            return RunImport(line, prompter, passwords);
        case Command::Sync:
            return RunSync(line, prompter, passwords, std::cout);
        }
    } catch (const std::exception& error) {
        // An exception that escapes a command ends here as exit status 1, so scripts can tell it
        // from the 2 of a usage error.
        PrintDetail(error.what());
        return kExitFailure;
    }
    // Reached only when the command matches no case above; such a value counts as a failure.
    return kExitFailure;
}
