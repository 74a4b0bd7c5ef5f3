/*
 * Runs a Python script as a child process with pipes on its standard input and output, and learns
 * the port it serves from its first line of output. The constructor returns only after that line
 * has arrived. Once the pipes exist, its failure checks call Stop before throwing, because the
 * destructor does not run for an object whose constructor threw. Stop closes the pipes and ends
 * the child.
 */
#include "support/python_service.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace listora::test {

namespace {

constexpr int kStartTimeoutMs = 10000;

std::string ScriptPath(const std::string& script) {
    return (std::filesystem::path(LISTORA_SOURCE_DIR) / "tests" / "exchange" / script).string();
}

} // namespace

PythonService::PythonService(const std::string& script, const std::vector<std::string>& arguments) {
    int input[2];
    int output[2];
    // Close-on-exec keeps the original pipe ends out of the child. The copies made by dup2 lack
    // that flag, so the script keeps just descriptors 0 and 1.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::vector<std::string> argv{"/usr/bin/python3", ScriptPath(script)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers refer into the strings of argv, so argv must not change before the spawn. The
    // null marks the end of the list.
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int spawned = ::posix_spawn(&m_pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // With the child's ends closed here, a script that exits early makes read return 0 instead of
    // leaving the wait to run out.
    m_stdin = input[1];
    m_stdout = output[0];
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified; -1 makes Stop close the pipes and signal no
        // process.
        m_pid = -1;
        Stop();
        throw std::runtime_error("Cannot start /usr/bin/python3");
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    // The line may arrive in pieces. The deadline is fixed before the loop, so slow output cannot
    // stretch the wait.
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd entry{m_stdout, POLLIN, 0};
        char buffer[256];
        ssize_t got = 0;
        if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) <= 0 ||
            (got = ::read(m_stdout, buffer, sizeof buffer)) <= 0) {
            Stop();
            throw std::runtime_error("The helper server " + script + " did not start");
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (text.rfind("PORT ", 0) != 0) {
        Stop();
        throw std::runtime_error("The helper server " + script + " said: " + text);
    }
    // Skips the five characters of "PORT "; stoi stops at the line end, so "PORT 8080" gives 8080.
    m_port = std::stoi(text.substr(5));
}

PythonService::~PythonService() {
    Stop();
}

// Descriptors and pid become -1 once dealt with, so a second call does nothing.
void PythonService::Stop() noexcept {
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_stdout >= 0)
        ::close(m_stdout);
    m_stdin = m_stdout = -1;
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // Allows about two seconds, 200 tries of 10 ms, to exit after SIGTERM. SIGKILL cannot be
    // caught, so the blocking wait after it can follow.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

// Binding to port 0 lets the system pick a free port, which getsockname then reads back. The
// socket is closed before returning, so the port is not reserved for the caller.
int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace listora::test
