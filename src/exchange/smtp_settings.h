#pragma once

#include <string>

namespace listora {

// What the mail client needs, copied from the settings by whoever owns the client.
struct SmtpSettings {
    std::string host;
    int port = 25;
    int authType = 0; // 0 none, 1 the SMTP LOGIN method
    std::string user;
    std::string password;
    std::string senderName;
    std::string senderEMail;
    // TLS from the first byte (smtps) instead of STARTTLS; port 465 always means this.
    bool implicitTls = false;
    // A certificate bundle to trust instead of the system's; empty uses the system store.
    std::string caFile;
    // The protocol log ("smtp.log" in the program folder); empty logs nothing.
    std::string logPath;
    long timeoutSeconds = 60;
};

} // namespace listora
