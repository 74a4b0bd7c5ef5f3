/*
 * Marks and masks the non-empty lines of a session and appends them to a file through a raw
 * descriptor. The constructor opens the descriptor, Write gathers all lines of one call before
 * writing them, and the destructor closes it. A negative m_fd, from an empty path or a failed
 * open, turns Write into a no-op.
 */
#include "exchange/protocol_log.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace listora {

ProtocolLog::ProtocolLog(const std::string& path, LogProtocol protocol, const std::vector<std::string>& secrets)
    : m_redactor(protocol, secrets) {
    if (!path.empty())
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

ProtocolLog::~ProtocolLog() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void ProtocolLog::Write(LogDirection direction, std::string_view text) {
    if (m_fd < 0)
        return;
    const std::string_view marker = direction == LogDirection::Sent       ? "> "
                                    : direction == LogDirection::Received ? "< "
                                                                          : "* ";
    std::string out;
    while (!text.empty()) {
        auto end = text.find('\n');
        // A last piece without a line feed is logged as a line too.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        out += marker;
        out += m_redactor.Redact(direction, line);
        out += '\n';
    }
    std::string_view rest = out;
    // A write may take only part of the text, so the loop goes on from the first unwritten byte; a
    // call interrupted by a signal is repeated.
    while (!rest.empty()) {
        const ssize_t written = ::write(m_fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace listora
