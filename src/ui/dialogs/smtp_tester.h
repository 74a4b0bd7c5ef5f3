#pragma once

#include "exchange/mail_message.h"
#include "exchange/smtp_settings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <thread>

namespace listora {

// Sends one test message with a client of its own on a worker thread, so the window keeps running
// while the server is reached. Every status report of the client and the outcome arrive as signals
// on the user-interface thread. A tester destroyed while its send runs leaves the worker to finish
// alone; the worker then reports to nobody and touches nothing of the window.
class SmtpTester : public QObject {
    Q_OBJECT

public:
    explicit SmtpTester(QObject* parent = nullptr);
    ~SmtpTester() override;

    // Starts sending; false (and nothing happens) while a send runs.
    bool Start(const SmtpSettings& settings, const MailMessage& message);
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

// Returns once every send left behind by a destroyed tester has ended (each ends at the latest when
// its client's time limit runs out). Also runs by itself when the program exits.
void WaitForAbandonedSmtpTests();

} // namespace listora
