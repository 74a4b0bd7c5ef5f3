/*
 * Holds outgoing mails and sends them through a single SmtpSender. The queue is a vector with the
 * newest message at the back, and SendQueuedMessages takes from that end until it is empty. Each
 * queued message owns its attachment file, which is deleted once the message has been tried or
 * dropped, unless TakeMessages has passed that duty on.
 */
#include "exchange/mail_queue.h"

#include <filesystem>
#include <iterator>
#include <utility>

#include "core/ports/prompter.h"
#include "exchange/mime_text.h"
#include "exchange/smtp_sender.h"
#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

// A file that is already gone or cannot be deleted is passed over, because this also runs in the
// destructor and during error handling, where an exception would do harm.
void RemoveAttachment(const TEMailMsgInfo& message) {
    if (message.Attachment.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(message.Attachment, ignored);
}

} // namespace

MailMessage ToMailMessage(const TEMailMsgInfo& info, const SmtpSettings& settings) {
    MailMessage message;
    message.senderName = settings.senderName;
    message.senderAddress = settings.senderEMail;
    message.toHeader = info.Recipient;
    message.recipients = SplitAddressList(info.Recipient);
    message.subject = info.Subject;
    message.body = JoinBodyLines(info.Body);
    // Any non-empty marker means HTML; its content does not matter here.
    message.html = !info.HtmlMarker.empty();
    message.attachment = info.Attachment;
    return message;
}

std::string SendErrorText(const std::string& clientError) {
    return std::string("Error while trying to send email.") + "\r" + "(" + clientError + ")" + "\r" +
           "The error can occur with failing internet connections or wrong SMTP options(Tools->Options->SMTP).";
}

MailQueue::MailQueue(Prompter& prompter, StatusSink* status) : m_prompter(prompter), m_status(status) {}

MailQueue::~MailQueue() {
    ClearMailQueue();
}

void MailQueue::Configure(const SmtpSettings& settings) {
    const int previousAuth = m_settings.authType;
    m_settings = settings;
    if (settings.authType != 0 && settings.authType != 1)
        m_settings.authType = previousAuth;
}

void MailQueue::QueueMessage(const std::string& htmlMarker, const std::string& recipient, const std::string& subject,
                             const std::vector<std::string>& body, const std::string& attachment) {
    m_queue.push_back(TEMailMsgInfo{subject, body, recipient, htmlMarker, attachment});
}

void MailQueue::ClearMailQueue() {
    for (const TEMailMsgInfo& message : m_queue)
        RemoveAttachment(message);
    m_queue.clear();
}

std::vector<TEMailMsgInfo> MailQueue::TakeMessages() {
    std::vector<TEMailMsgInfo> taken = std::move(m_queue);
    // A moved-from vector is only guaranteed to be valid, not empty.
    m_queue.clear();
    return taken;
}

// Sending starts at the back, so these go out after newer messages: A and B put back before C are
// sent as C, B, A.
void MailQueue::PutBack(std::vector<TEMailMsgInfo> messages) {
    m_queue.insert(m_queue.begin(), std::make_move_iterator(messages.begin()), std::make_move_iterator(messages.end()));
}

void MailQueue::Append(std::vector<TEMailMsgInfo> messages) {
    m_queue.insert(m_queue.end(), std::make_move_iterator(messages.begin()), std::make_move_iterator(messages.end()));
}

void MailQueue::Report(const std::string& text) const {
    if (m_status != nullptr)
        m_status->Status(text.empty() ? text : "SMTP: " + text);
}

void MailQueue::SendQueuedMessages() {
    if (m_queue.empty() || m_sending)
        return;
    // Without a server the messages are dropped, not kept for later, along with their attachments.
    if (m_settings.host.empty()) {
        m_prompter.ShowWarning(kSmtpOptionsMissing);
        ClearMailQueue();
        return;
    }
    // Resets the flag however the function is left; a flag left set would block every later send.
    struct SendingFlag {
        bool& flag;
        explicit SendingFlag(bool& f) : flag(f) { flag = true; }
        ~SendingFlag() { flag = false; }
    } sending(m_sending);
    Report("Sending message...");
    try {
        SmtpSender sender(m_settings, m_status);
        // Newest first. A message leaves the queue before it is sent: a message queued while the
        // transfer runs (a reminder firing during a status update) is then sent next, not lost.
        while (!m_queue.empty()) {
            // The message is moved out before pop_back destroys its slot, and stays unaffected
            // when the queue grows during the transfer.
            const TEMailMsgInfo message = std::move(m_queue.back());
            m_queue.pop_back();
            try {
                sender.Send(ToMailMessage(message, m_settings));
            } catch (...) {
                // The message is no longer in the queue, so the ClearMailQueue below would not
                // reach its attachment.
                RemoveAttachment(message);
                throw;
            }
            RemoveAttachment(message);
        }
        sender.Disconnect();
    } catch (const std::exception& error) {
        // The first failure gives up the whole run: messages still waiting are dropped, and the
        // user sees one error instead of one for each message.
        ClearMailQueue();
        m_prompter.ShowError(SendErrorText(error.what()));
    }
    Report("");
    ClearMailQueue();
}

} // namespace listora
