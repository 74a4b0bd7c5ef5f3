#pragma once

#include <string>

#include "exchange/ftp_session.h"
#include "exchange/protocol_log.h"

namespace listora {

// A small FTP client of our own for the firewall log-on methods 1 to 5, which send commands to
// the proxy before (or instead of) the ordinary USER/PASS: it connects to the proxy, runs the
// method's log-on sequence, and then speaks plain FTP (CWD, TYPE A, EPSV or PASV, STOR, QUIT) on
// the same control connection. Data connections go to the control connection's peer, whatever
// address a passive reply names.
class FtpControlSession final : public FtpSession {
public:
    FtpControlSession(const FtpSettings& settings, StatusSink* status);
    ~FtpControlSession() override;

    void Connect() override;
    void ChangeDir(const std::string& folder) override;
    void Put(const std::string& localFile, const std::string& remoteName) override;
    void Disconnect() noexcept override;

private:
    struct Reply {
        int code = 0;
        std::string text; // the last line
    };

    void LogOn();
    void LogOnAs(const std::string& user, const std::string& password);
    Reply Command(const std::string& line);
    Reply ReadReply();
    std::string ReadLine();
    void SendLine(const std::string& line);
    int OpenDataConnection();
    void Close() noexcept;

    FtpSettings m_settings;
    StatusSink* m_status;
    ProtocolLog m_log;
    int m_fd = -1;
    std::string m_input;
    bool m_textMode = false;
};

} // namespace listora
