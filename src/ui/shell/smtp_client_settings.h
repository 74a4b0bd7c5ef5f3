#pragma once

#include "exchange/ftp_settings.h"
#include "exchange/smtp_settings.h"

#include <filesystem>

namespace listora {

class TTMApplicationPropManager;

// The mail client's settings as the user's SMTP options give them, logging to logPath.
SmtpSettings SmtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath);

// The FTP client's settings as the user's FTP options give them, logging to logPath. A host written as
// "name:port" names a port other than 21; the proxy settings count only while the proxy is in use.
FtpSettings FtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath);

} // namespace listora
