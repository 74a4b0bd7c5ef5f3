/*
 * Listens on a loopback port without ever accepting, so a client can connect and then waits for an
 * answer that does not come.
 */
#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace listora::test {

// A server on 127.0.0.1 that takes connections and never says a word; closing it resets them.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at 0, so bind lets the system pick a free one and getsockname reads it
        // back. The system completes connections in the backlog by itself.
        const bool listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                               ::listen(m_fd, 4) == 0 &&
                               ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { Close(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return m_port; }
    void Close() {
        // Setting the descriptor to -1 lets a test close early and the destructor run Close again.
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace listora::test
