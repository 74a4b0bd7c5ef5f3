#pragma once

#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace listora::test {

struct CliResult {
    // The exit status, or -1 when the tool did not exit normally (a crash).
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built listora-cli with the arguments, standard input from /dev/null (not a terminal), and
// collects what it printed through files in the folder.
CliResult RunCli(const std::vector<std::string>& arguments, const TempDir& folder);

// Runs the tool on a pseudo-terminal, as a user at a terminal would, typing each line of typedLines
// after each "Password: " prompt. Everything the terminal showed (both streams, and any echo) is in out.
CliResult RunCliOnTerminal(const std::vector<std::string>& arguments, const std::vector<std::string>& typedLines);

} // namespace listora::test
