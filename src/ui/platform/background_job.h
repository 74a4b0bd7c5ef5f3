#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace listora {

class StatusSink;

// One piece of work at a time on a thread of its own, while the window goes on: the caller never
// waits for it (except through WaitFor, with a limit). Status reports and the outcome arrive on the
// thread that owns the job, in order. The work must own everything it uses (capture by value or by
// shared pointer) and must not touch the model or any widget: a job destroyed while its work runs
// leaves the thread to finish alone, reporting to nobody.
class BackgroundJob final : public QObject {
    Q_OBJECT

public:
    using Work = std::function<void(StatusSink& status)>;
    // error: the message of what the work threw, empty after success.
    using Done = std::function<void(const std::string& error)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // False (and nothing happens) while a work runs. done runs on the owner's thread afterwards, when
    // the event loop next turns (or within WaitFor).
    bool Start(Work work, Done done);
    bool IsRunning() const { return m_running; }
    // Waits at most limit for the running work to end; when it ends, its status reports and done run
    // before this returns. False when the work still runs.
    bool WaitFor(std::chrono::milliseconds limit);

signals:
    void StatusReported(const QString& text);

private:
    struct Channel;

    void Deliver();

    std::shared_ptr<Channel> m_channel;
    Done m_done;
    bool m_running = false;
};

} // namespace listora
