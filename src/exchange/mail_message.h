#pragma once

#include <string>
#include <vector>

namespace listora {

// One message as the SMTP client sends it.
struct MailMessage {
    std::string senderName;
    std::string senderAddress;
    // The "To" header exactly as the user's address list reads; delivery goes to `recipients`
    // only, as blind copies.
    std::string toHeader;
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
    bool html = false;
    // Path of a file to attach, or empty.
    std::string attachment;
};

} // namespace listora
