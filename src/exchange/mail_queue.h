#pragma once

#include <string>
#include <vector>

#include "exchange/email_msg_info.h"
#include "exchange/mail_message.h"
#include "exchange/smtp_settings.h"

namespace listora {

class Prompter;
class StatusSink;

// Said instead of sending when no SMTP server is set.
inline constexpr const char* kSmtpOptionsMissing =
    "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.";

// What the user is shown when sending failed with the client's message.
std::string SendErrorText(const std::string& clientError);

// The message the client sends for a queued one: the sender from the settings, delivery to every
// address of the recipient list as a blind copy.
MailMessage ToMailMessage(const TEMailMsgInfo& info, const SmtpSettings& settings);

// The messages the program has built and not yet sent, and their sending over one SMTP
// session. Reminders, task mails, to-do list mails and FTP notifications all queue here and
// then call SendQueuedMessages.
class MailQueue {
public:
    MailQueue(Prompter& prompter, StatusSink* status);
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    // Takes the mail client settings. An authentication type other than 0 or 1 keeps the
    // previous one.
    void Configure(const SmtpSettings& settings);
    const SmtpSettings& Settings() const { return m_settings; }

    void QueueMessage(const std::string& htmlMarker, const std::string& recipient, const std::string& subject,
                      const std::vector<std::string>& body, const std::string& attachment);
    // Sends the newest message first and empties the queue; problems are told to the user.
    // Does nothing while a send is already running (a status report processing events may
    // start another).
    void SendQueuedMessages();
    // Drops every message and removes its temporary attachment.
    void ClearMailQueue();
    // Empties the queue and hands its messages over, attachments and all: whoever sends them
    // removes the temporary files.
    std::vector<TEMailMsgInfo> TakeMessages();
    // Returns messages taken and not sent to the head of the queue, in their order: they go out with
    // the next send, attachments and all.
    void PutBack(std::vector<TEMailMsgInfo> messages);
    // Queues messages built elsewhere, after those already queued.
    void Append(std::vector<TEMailMsgInfo> messages);

    const std::vector<TEMailMsgInfo>& Messages() const { return m_queue; }
    bool IsSending() const { return m_sending; }

private:
    void Report(const std::string& text) const;

    Prompter& m_prompter;
    StatusSink* m_status;
    SmtpSettings m_settings;
    std::vector<TEMailMsgInfo> m_queue;
    bool m_sending = false;
};

} // namespace listora
