/*
 * Speaks FTP over plain sockets to a proxy that passes the session on to the site. Connect opens
 * the control connection, reads the greeting and logs on in the way proxy.type selects; ChangeDir
 * and Put then send commands on it, and Put opens a separate data connection for its file.
 * Commands and replies must stay paired, with m_input holding bytes received past the current
 * line. The sockets do not block, so waiting happens in WaitFor under the timeout. Failures are
 * thrown as TransferError, except in Disconnect, which swallows them.
 */
#include "exchange/ftp_control_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

constexpr int kDefaultFtpPort = 21;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns a socket and closes it on the way out, so a throw while connecting or uploading leaks
// nothing. Release passes ownership on and leaves -1, which the destructor skips.
class SocketGuard {
public:
    explicit SocketGuard(int fd) : m_fd(fd) {}
    ~SocketGuard() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::string SystemMessage(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Returns on an error or hang-up too, since poll counts those as ready; the caller's next socket
// call then gets the real error. The timeout limits a single wait, not a whole transfer, and
// starts afresh after a signal.
void WaitFor(int fd, short events, long timeoutSeconds, const char* what) {
    pollfd entry{fd, events, 0};
    while (true) {
        const int ready = ::poll(&entry, 1, static_cast<int>(timeoutSeconds * 1000));
        if (ready > 0)
            return;
        if (ready == 0)
            throw TransferError(std::string("Timed out ") + what);
        if (errno != EINTR)
            throw TransferError(SystemMessage(what, errno));
    }
}

// Non-blocking from here on; every wait goes through poll with the timeout.
int ConnectTcp(const sockaddr* address, socklen_t length, long timeoutSeconds) {
    SocketGuard fd(::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0)
        throw TransferError(SystemMessage("socket", errno));
    if (::connect(fd.Get(), address, length) != 0) {
        if (errno != EINPROGRESS)
            throw TransferError(SystemMessage("Cannot connect", errno));
        WaitFor(fd.Get(), POLLOUT, timeoutSeconds, "connecting");
        // Writable means only that the connection attempt has ended. SO_ERROR tells how: 0 for
        // connected, otherwise the error that a blocking connect would have reported.
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0)
            throw TransferError(SystemMessage("Cannot connect", error));
    }
    return fd.Release();
}

int ConnectToHost(const std::string& host, int port, long timeoutSeconds) {
    addrinfo hints{};
    // Accepts IPv4 and IPv6 addresses alike.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (result != 0)
        throw TransferError("Cannot resolve " + host + ": " + ::gai_strerror(result));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);
    std::string lastError = "Cannot connect to " + host;
    // Tries the addresses in the resolver's order until one connects, and reports the last failure
    // if none does. Each attempt has the full timeout, so three dead addresses at 30 seconds can
    // take 90.
    for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        try {
            return ConnectTcp(entry->ai_addr, entry->ai_addrlen, timeoutSeconds);
        } catch (const TransferError& error) {
            lastError = error.what();
        }
    }
    throw TransferError(lastError);
}

void SendAll(int fd, const char* data, std::size_t size, long timeoutSeconds) {
    while (size > 0) {
        // send may take only part of the data: if it accepts 5000 of 8192 bytes, the loop goes on
        // with the remaining 3192. MSG_NOSIGNAL turns a closed connection into an error code
        // instead of a SIGPIPE that would end the process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                throw TransferError(SystemMessage("Sending failed", errno));
            WaitFor(fd, POLLOUT, timeoutSeconds, "sending");
            continue;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// A line break inside an argument would split one command into two, and the additional reply would
// put the later replies out of step with their commands.
void RejectLineBreaks(const std::string& text, const char* what) {
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            throw TransferError(std::string("Invalid character in the ") + what);
    }
}

// The port of "229 Entering Extended Passive Mode (|||port|)" or of the six numbers of a 227
// reply; 0 when the reply holds none.
int PassivePort(const std::string& text, bool extended) {
    const auto open = text.find('(');
    if (open == std::string::npos)
        return 0;
    if (extended) {
        int port = 0;
        char delimiter = 0;
        // For "(|||50123|)" this reads the first bar, skips two and reads 50123. Skipped items are
        // not counted, hence 2.
        if (std::sscanf(text.c_str() + open, "(%c%*c%*c%d", &delimiter, &port) != 2)
            return 0;
        return port > 0 && port < 65536 ? port : 0;
    }
    int numbers[6] = {};
    if (std::sscanf(text.c_str() + open, "(%d,%d,%d,%d,%d,%d)", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                    &numbers[4], &numbers[5]) != 6)
        return 0;
    // The port comes as high and low byte: 195 and 80 give 195 * 256 + 80 = 50000. The four
    // address numbers are read only to get past them.
    const int port = numbers[4] * 256 + numbers[5];
    return numbers[4] >= 0 && numbers[4] < 256 && numbers[5] >= 0 && numbers[5] < 256 && port > 0 ? port : 0;
}

} // namespace

FtpControlSession::FtpControlSession(const FtpSettings& settings, StatusSink* status)
    : m_settings(settings), m_status(status),
      m_log(settings.logPath, LogProtocol::Ftp, {settings.password, settings.proxy.password}) {}

FtpControlSession::~FtpControlSession() {
    Disconnect();
}

void FtpControlSession::SendLine(const std::string& line) {
    // Checked first, so that a refused line is neither logged nor sent and the connection stays in
    // step.
    RejectLineBreaks(line, "FTP command");
    m_log.Write(LogDirection::Sent, line);
    const std::string wire = line + "\r\n";
    SendAll(m_fd, wire.data(), wire.size(), m_settings.timeoutSeconds);
}

// Returns one line without its line end. One recv can bring several lines or part of one, so
// whatever follows the line feed stays in m_input for the next call.
std::string FtpControlSession::ReadLine() {
    while (true) {
        const auto end = m_input.find('\n');
        if (end != std::string::npos) {
            std::string line = m_input.substr(0, end);
            m_input.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        // Reached only when no complete line is buffered, so this limits a single unfinished line
        // and not the length of a reply.
        if (m_input.size() > 64 * 1024)
            throw TransferError("The FTP server sent an overlong line");
        WaitFor(m_fd, POLLIN, m_settings.timeoutSeconds, "waiting for the FTP server");
        char buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got == 0)
            throw TransferError("The FTP server closed the connection");
        if (got < 0) {
            // poll can report data that is gone by the time recv runs; that is a reason to wait
            // again, not a failure.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            throw TransferError(SystemMessage("Receiving failed", errno));
        }
        m_input.append(buffer, static_cast<std::size_t>(got));
    }
}

FtpControlSession::Reply FtpControlSession::ReadReply() {
    // Gives 0 for a line that does not start with three digits, the first from 1 to 5; "230 Ready"
    // gives 230.
    auto codeOf = [](const std::string& line) {
        if (line.size() < 3 || line[0] < '1' || line[0] > '5' || line[1] < '0' || line[1] > '9' || line[2] < '0' ||
            line[2] > '9')
            return 0;
        return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    };
    std::string line = ReadLine();
    m_log.Write(LogDirection::Received, line);
    const int code = codeOf(line);
    if (code == 0)
        throw TransferError("Unexpected reply from the FTP server: " + line);
    if (line.size() > 3 && line[3] == '-') {
        // A multi-line reply ends with a line that starts with the same code and a space.
        const std::string last = line.substr(0, 3) + " ";
        do {
            line = ReadLine();
            m_log.Write(LogDirection::Received, line);
        } while (line.compare(0, 4, last) != 0);
    }
    // For a multi-line reply the text is its last line, and that is what error messages show.
    return Reply{code, line};
}

// Reads exactly one reply per command. STOR has a second one after the transfer, which Put reads
// itself.
FtpControlSession::Reply FtpControlSession::Command(const std::string& line) {
    SendLine(line);
    return ReadReply();
}

void FtpControlSession::LogOnAs(const std::string& user, const std::string& password) {
    Reply reply = Command("USER " + (user.empty() ? std::string("anonymous") : user));
    // A server that needs no password answers USER with a 2xx code, and PASS is then left out.
    if (reply.code == 331 || reply.code == 332)
        reply = Command("PASS " + password);
    // Integer division gives the reply class: 230 / 100 is 2 and passes, 530 / 100 is 5 and throws
    // the server's own text.
    if (reply.code / 100 != 2)
        throw TransferError(reply.text);
}

void FtpControlSession::LogOn() {
    const FtpProxySettings& proxy = m_settings.proxy;
    std::string site = m_settings.host;
    // The port is named only when it differs from the default: "host" for 21, "host:2121" for
    // 2121.
    if (m_settings.port != kDefaultFtpPort)
        site += ":" + std::to_string(m_settings.port);
    auto logOnToProxy = [&] {
        if (!proxy.user.empty())
            LogOnAs(proxy.user, proxy.password);
    };
    auto simple = [&](const std::string& command) {
        const Reply reply = Command(command);
        // Looser than the log-on check: anything below 400 passes, and the log-on that follows
        // decides.
        if (reply.code >= 400)
            throw TransferError(reply.text);
    };
    switch (static_cast<FtpProxyLogin>(proxy.type)) {
    case FtpProxyLogin::UserAtSite:
        logOnToProxy();
        LogOnAs(m_settings.user + "@" + site, m_settings.password);
        break;
    case FtpProxyLogin::Site:
        logOnToProxy();
        simple("SITE " + site);
        LogOnAs(m_settings.user, m_settings.password);
        break;
    case FtpProxyLogin::Open:
        logOnToProxy();
        simple("OPEN " + site);
        LogOnAs(m_settings.user, m_settings.password);
        break;
    case FtpProxyLogin::UserPass:
        // Both log-ons travel in one USER and PASS. With site user u, proxy user p and site
        // host:2121, the name is u@p@host:2121, and the two passwords are joined in the same
        // order.
        if (proxy.user.empty())
            LogOnAs(m_settings.user + "@" + site, m_settings.password);
        else
            LogOnAs(m_settings.user + "@" + proxy.user + "@" + site, m_settings.password + "@" + proxy.password);
        break;
    // No command names the site here, so the proxy itself has to know where to connect.
    case FtpProxyLogin::Transparent:
        logOnToProxy();
        LogOnAs(m_settings.user, m_settings.password);
        break;
    // HttpProxy ends up here as well; CurlFtpSession is the class that handles it.
    default:
        throw TransferError("Unknown FTP proxy log-on method " + std::to_string(proxy.type));
    }
}

void FtpControlSession::Connect() {
    if (m_settings.host.empty())
        throw TransferError("No FTP server is set");
    if (m_settings.proxy.host.empty())
        throw TransferError("No FTP proxy is set");
    // Drops an earlier connection along with its unread input, which would otherwise be taken for
    // the new greeting. The transfer type belongs to the server session, so m_textMode starts over
    // too.
    Close();
    m_textMode = false;
    if (m_status != nullptr)
        m_status->Status("FTP: Connecting to " + m_settings.proxy.host + ".");
    m_log.Write(LogDirection::Info,
                "Connecting to " + m_settings.proxy.host + " port " + std::to_string(m_settings.proxy.port));
    m_fd = ConnectToHost(m_settings.proxy.host, m_settings.proxy.port, m_settings.timeoutSeconds);
    // The server speaks first; unless the greeting is read here, it would be taken as the reply to
    // USER.
    const Reply greeting = ReadReply();
    if (greeting.code / 100 != 2)
        throw TransferError(greeting.text);
    LogOn();
}

void FtpControlSession::ChangeDir(const std::string& folder) {
    const Reply reply = Command("CWD " + folder);
    if (reply.code / 100 != 2)
        throw TransferError(reply.text);
}

int FtpControlSession::OpenDataConnection() {
    // EPSV works for IPv4 and IPv6 and returns just a port. PASV, the fallback, can only describe
    // IPv4 addresses.
    Reply reply = Command("EPSV");
    bool extended = true;
    if (reply.code != 229) {
        reply = Command("PASV");
        extended = false;
        if (reply.code != 227)
            throw TransferError(reply.text);
    }
    const int port = PassivePort(reply.text, extended);
    if (port == 0)
        throw TransferError("Unexpected passive reply: " + reply.text);
    // The data connection goes to the address the control connection reached, with the port
    // replaced; the address in a 227 reply is not used.
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        throw TransferError(SystemMessage("getpeername", errno));
    if (peer.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&peer)->sin_port = htons(static_cast<uint16_t>(port));
    else if (peer.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port = htons(static_cast<uint16_t>(port));
    else
        throw TransferError("Unsupported address family");
    return ConnectTcp(reinterpret_cast<sockaddr*>(&peer), length, m_settings.timeoutSeconds);
}

void FtpControlSession::Put(const std::string& localFile, const std::string& remoteName) {
    if (remoteName.empty() || remoteName.find('/') != std::string::npos)
        throw TransferError("Invalid remote file name \"" + remoteName + "\"");
    RejectLineBreaks(remoteName, "remote file name");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localFile.c_str(), "rb"));
    if (!file)
        throw TransferError("Cannot open the file " + localFile);
    if (m_status != nullptr)
        m_status->Status("FTP: Uploading " + remoteName + ".");
    // The type holds for the whole connection, so TYPE A is sent before the first upload only.
    if (!m_textMode) {
        const Reply reply = Command("TYPE A");
        if (reply.code / 100 != 2)
            throw TransferError(reply.text);
        m_textMode = true;
    }
    // Opened before STOR, because the server is already listening on the passive port and expects
    // the data there. The guard closes the socket if a later step throws.
    SocketGuard data(OpenDataConnection());
    const Reply start = Command("STOR " + remoteName);
    if (start.code / 100 != 1)
        throw TransferError(start.text);
    // Text mode travels with CR LF line ends whatever the local file uses.
    char buffer[8192];
    std::string wire;
    // Lives outside the loop so that a CR at the end of one block and the LF opening the next
    // count as a pair. The bytes a LF b go out as a CR LF b.
    char previous = 0;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        wire.clear();
        for (std::size_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n' && previous != '\r')
                wire += '\r';
            wire += buffer[i];
            previous = buffer[i];
        }
        SendAll(data.Get(), wire.data(), wire.size(), m_settings.timeoutSeconds);
        if (m_status != nullptr)
            m_status->KeepAlive();
    }
    // fread returns 0 for a read error as well as at the end of the file, so the two are told
    // apart here.
    if (std::ferror(file.get()))
        throw TransferError("Cannot read the file " + localFile);
    ::close(data.Release());
    // Closing the data connection is how the server learns that the file has ended, and its final
    // reply follows from that. Reading the reply before the close would just run into the timeout.
    const Reply done = ReadReply();
    if (done.code / 100 != 2)
        throw TransferError(done.text);
}

void FtpControlSession::Close() noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    // Marks the session as closed, so that calling Close or Disconnect again does not close a
    // descriptor number that may have been reused.
    m_fd = -1;
    m_input.clear();
}

void FtpControlSession::Disconnect() noexcept {
    if (m_fd < 0)
        return;
    if (m_status != nullptr)
        m_status->Status("FTP: Disconnecting.");
    // An exception leaving this noexcept function would end the program. QUIT waits for its reply,
    // so a silent server can delay this by up to the timeout.
    try {
        Command("QUIT");
    } catch (const std::exception&) {
        // The connection goes either way.
    }
    Close();
}

} // namespace listora
