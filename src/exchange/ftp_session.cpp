/*
 * Chooses between the two FtpSession implementations by the proxy log-on number alone; the caller
 * owns the session it gets.
 */
#include "exchange/ftp_session.h"

#include "exchange/curl_ftp_session.h"
#include "exchange/ftp_control_session.h"

namespace listora {

std::unique_ptr<FtpSession> OpenFtpSession(const FtpSettings& settings, StatusSink* status) {
    // Numbers other than 0 and 6, such as 3 (Open), lead to the control session.
    const auto login = static_cast<FtpProxyLogin>(settings.proxy.type);
    if (login == FtpProxyLogin::None || login == FtpProxyLogin::HttpProxy)
        return std::make_unique<CurlFtpSession>(settings, status);
    return std::make_unique<FtpControlSession>(settings, status);
}

} // namespace listora
