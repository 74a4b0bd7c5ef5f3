#pragma once

#include "exchange/smtp_settings.h"

#include <string>

namespace listora::test {

// The log-in the test server (smtp_server.py OUTDIR USER PASSWORD) is started with.
inline constexpr const char* kSmtpUser = "mailer";
inline constexpr const char* kSmtpPassword = "s3cret-Pa55";

// A client of the test server on 127.0.0.1 at port that logs in as kSmtpUser and keeps its protocol log
// at logPath.
inline SmtpSettings LocalSmtpSettings(int port, const std::string& logPath) {
    SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.authType = 1;
    settings.user = kSmtpUser;
    settings.password = kSmtpPassword;
    settings.senderName = "Listora Reminder";
    settings.senderEMail = "listora@example.com";
    settings.logPath = logPath;
    settings.timeoutSeconds = 5;
    return settings;
}

} // namespace listora::test
