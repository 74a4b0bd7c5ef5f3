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
    // The protocol log ("smtp.log" in the program folder); empty logs nothing.
    std::string logPath;
    long timeoutSeconds = 60;
};

} // namespace listora
