/*
 * Sends mail messages through one libcurl easy handle that is kept between calls so that its
 * connection can be reused. Send checks the message, creates the handle if there is none, sets the
 * options again, builds headers and MIME parts with the mime_text helpers and performs the
 * transfer. A failed transfer drops the handle, so the next Send starts a new session. Errors
 * leave as exceptions, while progress goes to the optional status sink and the traffic to m_log.
 */
#include "exchange/smtp_sender.h"

#include <filesystem>

#include "exchange/mime_text.h"
#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

constexpr int kImplicitTlsPort = 465;

// An IPv6 address needs brackets in a URL, or its colons would run into the port: "::1" with port
// 25 becomes "[::1]:25". A host already in brackets is left alone.
std::string HostForUrl(const std::string& host) {
    if (host.find(':') != std::string::npos && host.front() != '[')
        return "[" + host + "]";
    return host;
}

// Addresses go into SMTP commands as they are, where a line break would end the command. Texts
// such as the subject are flattened by EncodeHeaderText instead.
void RejectLineBreaks(const std::string& value, const char* what) {
    if (value.find_first_of("\r\n") != std::string::npos)
        throw TransferError(std::string("Line break in the ") + what);
}

// The comparison is case-sensitive: "a.csv" is text/csv, "a.CSV" is application/octet-stream.
std::string AttachmentType(const std::string& path) {
    return std::filesystem::path(path).extension() == ".csv" ? "text/csv" : "application/octet-stream";
}

} // namespace

// The password is given to the log as a secret to mask.
SmtpSender::SmtpSender(const SmtpSettings& settings, StatusSink* status)
    : m_settings(settings), m_status(status), m_log(settings.logPath, LogProtocol::Smtp, {settings.password}) {}

// Closes the handle while m_log, which Send connects to it, still exists.
SmtpSender::~SmtpSender() {
    Disconnect();
}

std::string SmtpSender::Url() const {
    const bool implicitTls = m_settings.implicitTls || m_settings.port == kImplicitTlsPort;
    return std::string(implicitTls ? "smtps://" : "smtp://") + HostForUrl(m_settings.host) + ":" +
           std::to_string(m_settings.port);
}

void SmtpSender::Report(const std::string& text) const {
    if (m_status != nullptr)
        m_status->Status("SMTP: " + text);
}

void SmtpSender::Send(const MailMessage& message) {
    // All checks up to the handle's creation throw before the session is touched, so a rejected
    // message leaves an open connection usable for the next one.
    if (m_settings.host.empty())
        throw TransferError("No SMTP server is set");
    RejectLineBreaks(message.senderAddress, "sender address");
    for (const std::string& recipient : message.recipients)
        RejectLineBreaks(recipient, "recipient address");
    if (message.recipients.empty())
        throw TransferError("The message has no recipient");
    if (!message.attachment.empty() && !std::filesystem::is_regular_file(message.attachment))
        throw TransferError("Cannot read the attachment " + message.attachment);

    if (!m_handle) {
        m_handle = NewCurlEasy();
        Report("Connecting to " + m_settings.host + ".");
    }
    CURL* h = m_handle.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl copies string options, so the temporary from Url() may die at once. It does not copy
    // the error buffer, the lists or the MIME tree; those have to live until the transfer is over.
    curl_easy_setopt(h, CURLOPT_URL, Url().c_str());
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!m_settings.caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_settings.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_settings.timeoutSeconds);
    // A stalled server fails the send instead of blocking the program for good.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Aborts when less than one byte per second moves for timeoutSeconds; a slow transfer that
    // keeps moving is not cut off.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_settings.timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    if (m_settings.authType == 1) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_settings.password.c_str());
        curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    ConnectTrace(h, m_log, m_status);

    const std::string from = "<" + message.senderAddress + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    CurlList recipients;
    for (const std::string& address : message.recipients)
        AppendToList(recipients, "<" + address + ">");
    // These addresses decide who gets the mail; the To header below is only what the reader sees.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());

    const std::string mailbox = FormatMailbox(message.senderName, message.senderAddress);
    CurlList headers;
    AppendToList(headers, "Date: " + FormatMailDate(std::time(nullptr)));
    AppendToList(headers, "From: " + mailbox);
    AppendToList(headers, "Sender: " + mailbox);
    AppendToList(headers, "Reply-To: " + mailbox);
    AppendToList(headers, "To: " + EncodeHeaderText(message.toHeader));
    AppendToList(headers, "Subject: " + EncodeHeaderText(message.subject));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    CurlMime mime(curl_mime_init(h));
    if (!mime)
        throw TransferError("Out of memory");
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, message.body.data(), message.body.size());
    // 7-bit only where it is true; 8-bit text would be refused by the encoder or mangled on the way.
    const bool sevenBit = IsSevenBitSafe(message.body);
    std::string type = message.html ? "text/html" : "text/plain";
    // The body can fail the check while being pure ASCII, for example with a line of 1200 bytes.
    // It then goes out as quoted-printable with charset us-ascii.
    if (!sevenBit)
        type += "; charset=" + std::string(CharsetOf(message.body));
    curl_mime_type(text, type.c_str());
    curl_mime_encoder(text, sevenBit ? "7bit" : "quoted-printable");
    if (!message.attachment.empty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // Also names the part after the last component of the path, so the recipient sees the file
        // name without its folder.
        CheckCurl(curl_mime_filedata(file, message.attachment.c_str()), nullptr);
        curl_mime_type(file, AttachmentType(message.attachment).c_str());
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    Report("Sending message...");
    const CURLcode result = curl_easy_perform(h);
    // The lists and MIME tree die with this call; libcurl must not keep pointers to them.
    curl_easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    if (result != CURLE_OK) {
        m_connected = false;
        m_handle.reset();
    } else {
        m_connected = true;
    }
    // Comes last because it throws on failure: by now the handle's state is settled, and
    // errorBuffer is still in scope for the message.
    CheckCurl(result, errorBuffer);
}

void SmtpSender::Disconnect() noexcept {
    if (!m_handle)
        return;
    Report("Disconnecting.");
    m_handle.reset();
    m_connected = false;
}

} // namespace listora
