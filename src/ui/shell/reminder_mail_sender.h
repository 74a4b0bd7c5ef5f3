#pragma once

#include "core/ports/reminder_mailer.h"
#include "exchange/mail_queue.h"
#include "ui/platform/smtp_worker.h"

#include <QObject>
#include <QString>

namespace listora {

class Prompter;
class StatusSink;

// Sends the reminder e-mails of a reminder check without holding up the window: the messages are queued
// during the check and go out together over one SMTP session on a worker thread, newest first.
// The client's progress is shown in the status bar ("SMTP: …"); a missing server or a failed send is
// told in a message box once the worker is done, and the messages of that send are dropped. Mail
// queued while a send runs goes out as soon as it ends.
class ReminderMailSender final : public QObject, public ReminderMailer {
    Q_OBJECT

public:
    // status may be null.
    ReminderMailSender(Prompter& prompter, StatusSink* status, QObject* parent = nullptr);

    // The client's settings for every later send.
    void Configure(const SmtpSettings& settings);
    void SetStatusSink(StatusSink* status) { m_status = status; }

    void QueueReminderMail(const std::string& recipients, const std::string& subject, const TextLines& body) override;
    void SendQueuedMail() override;

    bool IsSending() const { return m_worker.IsRunning(); }
    int Queued() const { return static_cast<int>(m_queue.Messages().size()); }

private:
    void Report(const std::string& text) const;
    void Finished(bool succeeded, const QString& error);

    Prompter& m_prompter;
    StatusSink* m_status;
    MailQueue m_queue;
    SmtpWorker m_worker;
};

} // namespace listora
