#pragma once

#include <memory>
#include <string>

#include "exchange/curl_handle.h"
#include "exchange/mail_message.h"
#include "exchange/protocol_log.h"
#include "exchange/smtp_settings.h"

namespace listora {

class StatusSink;

// One SMTP session over libcurl: the first Send connects (implicit TLS on port 465 or when the
// settings ask for it, STARTTLS whenever the server offers it elsewhere, the certificate always
// verified, then AUTH LOGIN when asked for), later ones reuse the connection, Disconnect (or the
// destructor) says QUIT. Errors throw TransferError with the client's message.
class SmtpSender {
public:
    SmtpSender(const SmtpSettings& settings, StatusSink* status);
    ~SmtpSender();
    SmtpSender(const SmtpSender&) = delete;
    SmtpSender& operator=(const SmtpSender&) = delete;

    void Send(const MailMessage& message);
    void Disconnect() noexcept;
    bool IsConnected() const { return m_connected; }

private:
    std::string Url() const;
    void Report(const std::string& text) const;

    SmtpSettings m_settings;
    StatusSink* m_status;
    ProtocolLog m_log;
    CurlEasy m_handle;
    bool m_connected = false;
};

} // namespace listora
