/*
 * Runs a Python CalDAV server for a test and a second Python client against it. The first start
 * passes port 0 and keeps the port the service reports; later starts ask for that same port, so
 * addresses handed out earlier still hold. The client is run through the shell, which is why its
 * arguments are quoted.
 */
#include "support/radicale_server.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

#include <sys/wait.h>

namespace listora::test {

namespace {

// A single quote cannot stand inside single quotes, so it is closed, escaped and opened again:
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line end at the end of the text adds no empty line, but one in the middle does: "a\n\nb\n"
    // gives "a", an empty line and "b".
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

RadicaleServer::RadicaleServer(const TempDir& folder) : m_storage(folder.File("radicale")) {
    Start();
}

void RadicaleServer::Start() {
    // The new service is made before the old one is released, so a running server must be stopped
    // before it is started again on its port.
    m_service = std::make_unique<PythonService>(
        "caldav/radicale_server.py", std::vector<std::string>{m_storage, kUser, kPassword, std::to_string(m_port)});
    m_port = m_service->Port();
}

std::string RadicaleServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::string RadicaleServer::CalendarUrl(const std::string& segment) const {
    return Url() + kUser + "/" + segment + "/";
}

std::string RunPeer(const std::string& calendarUrl, const std::vector<std::string>& arguments) {
    std::string command = "/usr/bin/python3 " +
                          Quoted(std::string(LISTORA_SOURCE_DIR) + "/tests/exchange/caldav/caldav_peer.py") + " " +
                          Quoted(calendarUrl) + " " + RadicaleServer::kUser + " " + RadicaleServer::kPassword;
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), got);
    }
    // The pipe has been read to its end by now, so the client cannot be stuck on a full one. A bad
    // exit fails the test, yet the output is still returned.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return output;
}

} // namespace listora::test
