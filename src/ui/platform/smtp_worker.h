#pragma once

#include "exchange/mail_message.h"
#include "exchange/smtp_settings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <thread>
#include <vector>

namespace listora {

// Sends messages over one SMTP session of its own on a worker thread, so the window keeps running
// while the server is reached. Every status report of the client and the outcome arrive as signals on
// the user-interface thread. A worker object destroyed while its send runs leaves the thread to finish
// alone; the thread then reports to nobody and touches nothing of the window.
class SmtpWorker : public QObject {
    Q_OBJECT

public:
    explicit SmtpWorker(QObject* parent = nullptr);
    ~SmtpWorker() override;

    // Starts sending the messages in the given order; the first that fails ends the session. False
    // (and nothing happens) while a send runs.
    bool Start(const SmtpSettings& settings, std::vector<MailMessage> messages);
    bool IsRunning() const { return m_running; }

signals:
    void StatusReported(const QString& text);
    // error: the client's message when the send failed, empty after success.
    void Finished(bool succeeded, const QString& error);

private:
    struct Channel;

    void Finish(bool succeeded, const QString& error);

    std::shared_ptr<Channel> m_channel;
    std::thread m_worker;
    bool m_running = false;
};

// Returns once every send left behind by a destroyed worker object has ended (each ends at the latest
// when its client's time limit runs out). Also runs by itself when the program exits.
void WaitForAbandonedSmtpWork();

} // namespace listora
