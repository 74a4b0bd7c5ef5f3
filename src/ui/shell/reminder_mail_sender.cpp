/*
 * Collects reminder mails in a queue and hands them to a worker in batches, one batch at a time.
 * SendQueuedMail starts a batch unless the queue is empty or the worker is busy; the worker's end
 * signal leads to Finished, which calls SendQueuedMail again for mail queued meanwhile. The
 * settings live in the queue and are read as each batch starts.
 */
#include "ui/shell/reminder_mail_sender.h"

#include "core/ports/prompter.h"
#include "core/ports/status_sink.h"
#include "ui/platform/display_text.h"

#include <utility>
#include <vector>

namespace listora {

ReminderMailSender::ReminderMailSender(Prompter& prompter, StatusSink* status, QObject* parent)
    // The queue only keeps the messages; sending is the worker's, and so are its reports.
    : QObject(parent), m_prompter(prompter), m_status(status), m_queue(prompter, nullptr) {
    connect(&m_worker, &SmtpWorker::StatusReported, this,
            [this](const QString& text) { Report(FromDisplayText(text)); });
    connect(&m_worker, &SmtpWorker::Finished, this,
            [this](bool succeeded, const QString& error) { Finished(succeeded, error); });
}

void ReminderMailSender::Configure(const SmtpSettings& settings) {
    m_queue.Configure(settings);
}

void ReminderMailSender::QueueReminderMail(const std::string& recipients, const std::string& subject,
                                           const TextLines& body) {
    m_queue.QueueMessage("", recipients, subject, body, "");
}

void ReminderMailSender::SendQueuedMail() {
    if (m_queue.Messages().empty() || m_worker.IsRunning()) {
        return;
    }
    const SmtpSettings& settings = m_queue.Settings();
    // The queue is emptied along with the warning; otherwise the same mails would raise it again
    // at the next call.
    if (settings.host.empty()) {
        m_queue.ClearMailQueue();
        m_prompter.ShowWarning(kSmtpOptionsMissing);
        return;
    }
    // The worker removes each attachment once its message is done with it.
    std::vector<MailMessage> messages;
    const std::vector<TEMailMsgInfo> queued = m_queue.TakeMessages();
    // Walked from the back: messages held as A, B, C are handed over as C, B, A.
    for (auto message = queued.rbegin(); message != queued.rend(); ++message) {
        messages.push_back(ToMailMessage(*message, settings));
    }
    Report("SMTP: Sending message...");
    m_worker.Start(settings, std::move(messages));
}

void ReminderMailSender::Report(const std::string& text) const {
    // The sink is null until a window is attached and again after it is detached; the text is then
    // dropped.
    if (m_status != nullptr) {
        m_status->Status(text);
    }
}

void ReminderMailSender::Finished(bool succeeded, const QString& error) {
    Report("");
    if (!succeeded) {
        m_prompter.ShowError(SendErrorText(FromDisplayText(error)));
    }
    // Runs after a failure too. The worker must no longer count as running when it signals its
    // end, or this call would return early and leave the waiting mail until the next one.
    SendQueuedMail();
}

} // namespace listora
