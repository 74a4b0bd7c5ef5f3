#include "ui/platform/smtp_worker.h"

#include "core/ports/status_sink.h"
#include "exchange/curl_handle.h"
#include "exchange/transfer_batch.h"
#include "ui/platform/display_text.h"

#include <QMetaObject>

#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace listora {

// What the thread shares with its worker object: the object to report to, cleared when it goes.
// Posting holds the lock, so the object cannot be destroyed between the check and the post; Qt drops
// the posted calls of a destroyed object.
struct SmtpWorker::Channel {
    std::mutex mutex;
    SmtpWorker* receiver = nullptr;

    void Post(std::function<void(SmtpWorker&)> call) {
        const std::lock_guard lock(mutex);
        if (receiver == nullptr) {
            return;
        }
        SmtpWorker* target = receiver;
        QMetaObject::invokeMethod(
            target, [target, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
    }
    void Detach() {
        const std::lock_guard lock(mutex);
        receiver = nullptr;
    }
};

namespace {

class ChannelStatus final : public StatusSink {
public:
    explicit ChannelStatus(std::function<void(const std::string&)> report) : m_report(std::move(report)) {}
    void Status(const std::string& text) override { m_report(text); }

private:
    std::function<void(const std::string&)> m_report;
};

// The threads of workers that were destroyed mid-send, joined when the program exits.
class AbandonedWorkers {
public:
    ~AbandonedWorkers() { JoinAll(); }

    void Adopt(std::thread worker) {
        const std::lock_guard lock(m_mutex);
        m_workers.push_back(std::move(worker));
    }
    void JoinAll() {
        std::vector<std::thread> workers;
        {
            const std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::thread> m_workers;
};

AbandonedWorkers& Abandoned() {
    static AbandonedWorkers workers;
    return workers;
}

} // namespace

SmtpWorker::SmtpWorker(QObject* parent) : QObject(parent) {}

SmtpWorker::~SmtpWorker() {
    if (m_channel) {
        m_channel->Detach();
    }
    if (!m_worker.joinable()) {
        return;
    }
    if (m_running) {
        Abandoned().Adopt(std::move(m_worker));
    } else {
        m_worker.join();
    }
}

bool SmtpWorker::Start(const SmtpSettings& settings, std::vector<MailMessage> messages) {
    if (m_running) {
        return false;
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    try {
        // The network library is set up here, before the list of abandoned workers exists: that list
        // is then emptied at exit before the library's own exit cleanup runs under a worker's feet.
        static_cast<void>(NewCurlEasy());
    } catch (const std::exception& error) {
        emit Finished(false, ToDisplayText(error.what()));
        return true;
    }
    static_cast<void>(Abandoned());

    if (m_channel) {
        m_channel->Detach();
    }
    m_channel = std::make_shared<Channel>();
    m_channel->receiver = this;
    m_running = true;
    m_worker = std::thread([channel = m_channel, settings, messages = std::move(messages)] {
        ChannelStatus status([&channel](const std::string& text) {
            channel->Post([shown = ToDisplayText(text)](SmtpWorker& worker) { emit worker.StatusReported(shown); });
        });
        const BatchOutcome outcome = SendMailBatch(settings, messages, &status);
        const bool succeeded = outcome.error.empty();
        if (!succeeded) {
            // The failed message's CSV attachment goes with it; one never tried stays.
            std::error_code ignored;
            std::filesystem::remove(messages[outcome.done].attachment, ignored);
        }
        const QString error = ToDisplayText(outcome.error);
        channel->Post([succeeded, error](SmtpWorker& worker) { worker.Finish(succeeded, error); });
    });
    return true;
}

void SmtpWorker::Finish(bool succeeded, const QString& error) {
    m_running = false;
    emit Finished(succeeded, error);
}

void WaitForAbandonedSmtpWork() {
    Abandoned().JoinAll();
}

} // namespace listora
