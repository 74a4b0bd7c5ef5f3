/*
 * Starts the command line tool as a child process and returns its exit code and output. RunCli
 * sends the two output streams to files and reads them once the child has ended. RunCliOnTerminal
 * gives the child a pseudo-terminal instead and types a line at each password prompt. Both build
 * the argument vector before the fork and collect the child through ExitCodeOf.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace listora::test {

namespace {

// The pointers borrow from the strings passed in, which must outlive the exec call. The closing
// null marks the end of the list for execv.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// A wait broken off by a signal is repeated; a child that was itself ended by a signal gives -1,
// which no normal exit can.
int ExitCodeOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the terminal shows next, or false at its end (the tool has exited) or after the time limit.
bool ReadTerminal(int master, std::string& shown) {
    pollfd ready{master, POLLIN, 0};
    // The limit is 20000 milliseconds for each wait, not for the whole run.
    if (::poll(&ready, 1, 20000) <= 0) {
        return false;
    }
    char buffer[512];
    const ssize_t count = ::read(master, buffer, sizeof buffer);
    // On Linux, reading the master fails with EIO once the other side is closed, so an error
    // counts as the end here too.
    if (count <= 0) {
        return false;
    }
    shown.append(buffer, static_cast<std::size_t>(count));
    return true;
}

// Runs in the child after the fork, so failure leaves through _exit: throwing or a normal exit
// would carry on as a second copy of the test program.
void Redirect(const char* path, int flags, int target) {
    const int descriptor = ::open(path, flags, 0600);
    if (descriptor < 0 || ::dup2(descriptor, target) < 0) {
        ::_exit(127);
    }
    ::close(descriptor);
}

} // namespace

CliResult RunCli(const std::vector<std::string>& arguments, const TempDir& folder) {
    const std::string program = LISTORA_CLI_PATH;
    const std::string outPath = folder.File("cli.stdout");
    const std::string errPath = folder.File("cli.stderr");
    std::vector<char*> argv = ArgumentVector(program, arguments);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot start listora-cli");
    }
    if (child == 0) {
        Redirect("/dev/null", O_RDONLY, STDIN_FILENO);
        Redirect(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
        Redirect(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    CliResult result;
    // Wait first: the files are complete only after the child has ended.
    result.exitCode = ExitCodeOf(child);
    result.out = TempDir::ReadFile(outPath);
    result.err = TempDir::ReadFile(errPath);
    return result;
}

CliResult RunCliOnTerminal(const std::vector<std::string>& arguments, const std::vector<std::string>& typedLines) {
    const std::string program = LISTORA_CLI_PATH;
    std::vector<char*> argv = ArgumentVector(program, arguments);
    int master = -1;
    // The terminal becomes the child's input, output and error stream, so everything shown lands
    // in out and err stays empty.
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) {
        throw std::runtime_error("cannot start listora-cli on a terminal");
    }
    if (child == 0) {
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    CliResult result;
    std::size_t answered = 0;
    std::size_t prompts = 0;
    while (ReadTerminal(master, result.out)) {
        std::size_t at = 0;
        // Prompts are counted afresh over the whole text, because one may arrive split over two
        // reads, as "Pass" and "word: ".
        prompts = 0;
        while ((at = result.out.find("Password: ", at)) != std::string::npos) {
            ++prompts;
            at += 10;
        }
        // One line for each prompt not yet answered. With two prompts seen and one answered, only
        // the second line is typed; once the lines run out, nothing more is sent.
        for (; answered < prompts && answered < typedLines.size(); ++answered) {
            const std::string line = typedLines[answered] + "\n";
            if (::write(master, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                break;
            }
        }
    }
    ::close(master);
    // The master is closed before this wait, so a tool still waiting at a prompt is hung up on
    // instead of holding the test.
    result.exitCode = ExitCodeOf(child);
    return result;
}

} // namespace listora::test
