#pragma once

#include <string>

#include "exchange/curl_handle.h"
#include "exchange/ftp_session.h"
#include "exchange/protocol_log.h"

namespace listora {

// FTP over libcurl, straight to the site or tunnelled through an HTTP proxy. All calls share one
// handle, so libcurl keeps one control connection from Connect to Disconnect. Credentials are
// protected with TLS (AUTH TLS) whenever the server offers it.
class CurlFtpSession final : public FtpSession {
public:
    CurlFtpSession(const FtpSettings& settings, StatusSink* status);
    ~CurlFtpSession() override;

    void Connect() override;
    void ChangeDir(const std::string& folder) override;
    void Put(const std::string& localFile, const std::string& remoteName) override;
    void Disconnect() noexcept override;

private:
    std::string Url(const std::string& fileName) const;
    void Prepare();
    void Perform(char* errorBuffer);

    FtpSettings m_settings;
    StatusSink* m_status;
    ProtocolLog m_log;
    CurlEasy m_handle;
    std::string m_folder;
};

} // namespace listora
