/*
 * Copies the user's mail and FTP options into plain settings structs that the clients can use
 * without the options object. The values are those at the time of the call, so a later change
 * needs a new call. The FTP host alone is parsed, since its text may carry a port.
 */
#include "ui/shell/smtp_client_settings.h"

#include "app/application_prop_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace listora {

namespace {

constexpr int kHighestPort = 65535;

// Splits "name:port" (one colon, digits after it); anything else is a host name alone.
void SplitHostAndPort(const std::string& text, FtpSettings& settings) {
    // The whole text is the host until a port has proved valid, so each early return below leaves
    // it complete and the port at its default.
    settings.host = text;
    const std::size_t colon = text.find(':');
    // A leading colon or a second one, as in "::1", means there is no port to split off.
    if (colon == std::string::npos || colon == 0 || text.find(':', colon + 1) != std::string::npos) {
        return;
    }
    const std::string digits = text.substr(colon + 1);
    // At most five digits reach stoi, which would throw on text that is not a number or is too
    // large for an int.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return;
    }
    const int port = std::stoi(digits);
    // "files:2121" gives host "files" and port 2121; "files:70000" fails here and stays whole as
    // the host.
    if (port < 1 || port > kHighestPort) {
        return;
    }
    settings.host = text.substr(0, colon);
    settings.port = port;
}

} // namespace

SmtpSettings SmtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath) {
    SmtpSettings settings;
    settings.host = options.SmtpHost();
    settings.port = options.SmtpPort();
    settings.authType = options.SmtpAuthType();
    settings.user = options.SmtpUser();
    settings.password = options.SmtpPassword();
    settings.senderName = options.SmtpSenderName();
    settings.senderEMail = options.SmtpSenderEMail();
    settings.logPath = logPath.string();
    return settings;
}

FtpSettings FtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath) {
    FtpSettings settings;
    SplitHostAndPort(options.FtpHost(), settings);
    settings.user = options.FtpUser();
    settings.password = options.FtpPassword();
    settings.outdir = options.FtpOutdir();
    // Without the proxy its fields keep their defaults, even when the options hold values for it.
    if (options.FtpProxyUsing()) {
        settings.proxy.type = options.FtpProxyType();
        settings.proxy.host = options.FtpProxyHost();
        settings.proxy.port = options.FtpProxyPort();
        settings.proxy.user = options.FtpProxyUser();
        settings.proxy.password = options.FtpProxyPassword();
    }
    settings.logPath = logPath.string();
    return settings;
}

} // namespace listora
