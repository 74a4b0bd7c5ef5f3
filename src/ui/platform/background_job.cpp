/*
 * Runs a work on a detached thread and brings its reports and outcome back through a Channel that
 * both sides hold by shared pointer. The thread fills the channel under its mutex and queues a
 * Deliver to the owner; Deliver takes what has gathered, emits it and, once the channel is
 * finished, calls done. WaitFor calls the same Deliver directly, so a queued one may find nothing
 * left to do.
 */
#include "ui/platform/background_job.h"

#include "core/ports/status_sink.h"
#include "ui/platform/display_text.h"

#include <QMetaObject>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace listora {

// What the thread and the job share. The job may go first: then owner is null and nothing is posted.
struct BackgroundJob::Channel final : public StatusSink {
    std::mutex mutex;
    std::condition_variable ended;
    BackgroundJob* owner = nullptr;
    std::vector<std::string> reports;
    bool finished = false;
    std::string error;

    void Status(const std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(text);
        Post();
    }

    void Finish(std::string message) {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        error = std::move(message);
        ended.notify_all();
        Post();
    }

    // Under the lock: the job cannot go away meanwhile.
    void Post() {
        if (owner != nullptr) {
            QMetaObject::invokeMethod(
                owner, [job = owner] { job->Deliver(); }, Qt::QueuedConnection);
        }
    }
};

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    if (m_channel) {
        std::lock_guard<std::mutex> lock(m_channel->mutex);
        // The lock waits out a Post in progress. The thread's own shared pointer keeps the channel
        // alive after this, and Qt drops calls still queued to a destroyed object.
        m_channel->owner = nullptr;
    }
}

bool BackgroundJob::Start(Work work, Done done) {
    if (m_running) {
        return false;
    }
    // A fresh channel for each run: reports and the finished flag of the run before cannot mix
    // with this one.
    auto channel = std::make_shared<Channel>();
    channel->owner = this;
    m_channel = channel;
    m_done = std::move(done);
    m_running = true;
    std::thread([channel, work = std::move(work)] {
        std::string error;
        try {
            work(*channel);
        } catch (const std::exception& failure) {
            error = failure.what();
            // An empty error means success to done, so an exception without a message is given
            // one.
            if (error.empty()) {
                error = "The work failed.";
            }
        } catch (...) {
            error = "The work failed.";
        }
        channel->Finish(std::move(error));
    }).detach();
    return true;
}

bool BackgroundJob::WaitFor(std::chrono::milliseconds limit) {
    if (!m_running) {
        return true;
    }
    {
        std::unique_lock<std::mutex> lock(m_channel->mutex);
        // The predicate is tested before the first wait, so work that has already finished returns
        // at once instead of waiting for a notification that has passed.
        if (!m_channel->ended.wait_for(lock, limit, [this] { return m_channel->finished; })) {
            return false;
        }
    }
    // Called after the block above has released the mutex, because Deliver locks it again and it
    // is not recursive.
    Deliver();
    return true;
}

void BackgroundJob::Deliver() {
    if (!m_channel) {
        return;
    }
    std::vector<std::string> reports;
    bool finished = false;
    std::string error;
    {
        std::lock_guard<std::mutex> lock(m_channel->mutex);
        // Swapping hands each report out once and lets the signals go out without the lock. After
        // three quick reports the first Deliver may emit all three, and the other two emit none.
        reports.swap(m_channel->reports);
        finished = m_channel->finished;
        error = m_channel->error;
    }
    for (const std::string& text : reports) {
        Q_EMIT StatusReported(ToDisplayText(text));
    }
    // A Deliver that comes after done was taken stops here, so done runs once per Start.
    if (!finished || !m_running) {
        return;
    }
    m_running = false;
    // The next Start may come from done itself.
    Done done = std::move(m_done);
    m_done = {};
    if (done) {
        done(error);
    }
}

} // namespace listora
