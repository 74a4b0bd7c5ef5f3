#pragma once

#include <memory>
#include <string>

#include "exchange/ftp_settings.h"

namespace listora {

class StatusSink;

// One FTP control connection: log on, change to the remote folder, store files in text mode,
// log off. Errors throw TransferError with the client's message.
class FtpSession {
public:
    virtual ~FtpSession() = default;

    // Connects and logs on (through the proxy the settings name).
    virtual void Connect() = 0;
    virtual void ChangeDir(const std::string& folder) = 0;
    // Stores the local file under `remoteName` in the current folder, replacing a file of that
    // name.
    virtual void Put(const std::string& localFile, const std::string& remoteName) = 0;
    // Logs off; safe to call at any time.
    virtual void Disconnect() noexcept = 0;
};

// The session for the settings: libcurl directly or through an HTTP proxy, the firewall
// log-on methods over a control connection of our own (libcurl has no way to send commands
// before its own log-on).
std::unique_ptr<FtpSession> OpenFtpSession(const FtpSettings& settings, StatusSink* status);

} // namespace listora
