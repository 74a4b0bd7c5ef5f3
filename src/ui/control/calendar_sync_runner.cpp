#include "ui/control/calendar_sync_runner.h"

#include "app/application_prop_manager.h"
#include "core/itm_kernel.h"
#include "core/ports/status_sink.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace listora {

namespace {

constexpr int kMsPerMinute = 60 * 1000;
constexpr int kRetryMs = 500;
// At exit the window is already gone: an unreachable server holds the program up no longer than this.
constexpr long kExitTimeoutSeconds = 10;
// Rounds of a synchronisation whose writes keep meeting changes made meanwhile.
constexpr int kMostRounds = 4;

bool IsAddress(const std::string& text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

} // namespace

// Carries the worker's reports to the user interface's thread.
class CalendarSyncRunner::ThreadStatus final : public StatusSink {
public:
    explicit ThreadStatus(CalendarSyncRunner& runner) : m_runner(&runner) {}
    void Status(const std::string& text) override {
        QMetaObject::invokeMethod(
            m_runner, [runner = m_runner, text] { runner->Report(text); }, Qt::QueuedConnection);
    }

private:
    QPointer<CalendarSyncRunner> m_runner;
};

CalendarSyncRunner::CalendarSyncRunner(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_threadStatus(std::make_unique<ThreadStatus>(*this)) {
    connect(&m_timer, &QTimer::timeout, this, &CalendarSyncRunner::SyncNow);
}

CalendarSyncRunner::~CalendarSyncRunner() {
    Join();
}

void CalendarSyncRunner::Join() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

std::optional<SyncOptions> CalendarSyncRunner::Options() const {
    const TTMApplicationPropManager& settings = *m_services.settings;
    const std::filesystem::path database =
        m_services.databasePath ? m_services.databasePath() : std::filesystem::path();
    if (!settings.CalDavUsing() || database.empty()) {
        return std::nullopt;
    }
    SyncOptions options;
    // The calendar's own address, when given, goes before the server's.
    const std::string& calendar = settings.CalDavCalendar();
    options.url = IsAddress(calendar) ? calendar : settings.CalDavServer();
    if (options.url.empty()) {
        return std::nullopt;
    }
    options.calendarName = !calendar.empty() && !IsAddress(calendar) ? calendar : database.stem().string();
    options.http.user = settings.CalDavUser();
    options.http.password = settings.CalDavPassword();
    return options;
}

void CalendarSyncRunner::Start() {
    const int minutes = std::max(1, m_services.settings->CalDavSyncMin());
    m_timer.start(minutes * kMsPerMinute);
    SyncNow();
}

void CalendarSyncRunner::SyncNow() {
    if (m_sync != nullptr) {
        return;
    }
    // The interval as the settings now say.
    const int minutes = std::max(1, m_services.settings->CalDavSyncMin());
    if (m_timer.isActive() && m_timer.interval() != minutes * kMsPerMinute) {
        m_timer.start(minutes * kMsPerMinute);
    }
    const std::optional<SyncOptions> options = Options();
    if (!options) {
        return;
    }
    m_database = m_services.databasePath();
    m_statePath = SyncStatePath(m_services.stateFolder, m_database);
    try {
        m_state = SyncState::Load(m_statePath);
    } catch (const std::exception& error) {
        Report(std::string("CalDAV: ") + error.what());
        emit Finished(false, QString::fromStdString(error.what()));
        return;
    }
    m_sync = std::make_unique<CalendarSync>(*options, m_state, m_threadStatus.get());
    m_rounds = 0;
    RunOnWorker([sync = m_sync.get()] { sync->Fetch(); }, [this] { AfterFetch(); });
}

// The step runs on the worker; next, or the failure, on this thread once it is done.
void CalendarSyncRunner::RunOnWorker(std::function<void()> step, std::function<void()> next) {
    Join();
    QPointer<CalendarSyncRunner> self(this);
    m_worker = std::thread([self, step = std::move(step), next = std::move(next)] {
        std::string failure;
        try {
            step();
        } catch (const std::exception& error) {
            failure = error.what();
            if (failure.empty()) {
                failure = "The synchronisation failed.";
            }
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, failure, next] {
                // Gone, or the synchronisation was ended at exit meanwhile.
                if (self == nullptr || self->m_sync == nullptr) {
                    return;
                }
                if (failure.empty()) {
                    next();
                } else {
                    self->Finish(failure);
                }
            },
            Qt::QueuedConnection);
    });
}

void CalendarSyncRunner::AfterFetch() {
    // Another database opened meanwhile takes none of this calendar's changes.
    if (m_services.databasePath() != m_database) {
        m_sync.reset();
        Report("");
        return;
    }
    // An open window (the task editor, a question) may hold a task the merge would change or delete: the
    // merge waits until it is closed and the kernel is between updates.
    if (QApplication::activeModalWidget() != nullptr || !m_services.kernel->IsIdle() || m_services.kernel->IsBusy()) {
        QTimer::singleShot(kRetryMs, this, [this] {
            if (m_sync != nullptr) {
                AfterFetch();
            }
        });
        return;
    }
    m_sync->Apply(*m_services.kernel);
    RunOnWorker([sync = m_sync.get()] { sync->Push(); }, [this] { AfterPush(); });
}

void CalendarSyncRunner::AfterPush() {
    if (m_sync->NeedsAnotherRound() && ++m_rounds < kMostRounds) {
        RunOnWorker([sync = m_sync.get()] { sync->Fetch(); }, [this] { AfterFetch(); });
        return;
    }
    Finish(m_sync->NeedsAnotherRound() ? "The calendar keeps changing while it is synchronised; try again later."
                                       : std::string());
}

void CalendarSyncRunner::Finish(const std::string& failure) {
    const std::string result = failure.empty() ? m_sync->ResultText() : "CalDAV: " + failure;
    m_sync.reset();
    // What was done is kept, the database first.
    std::string saveFailure;
    try {
        if (m_services.databasePath() == m_database) {
            m_services.saveDatabase();
            m_state.Save(m_statePath);
        }
    } catch (const std::exception& error) {
        saveFailure = error.what();
    }
    const bool succeeded = failure.empty() && saveFailure.empty();
    const std::string text = saveFailure.empty() ? result : "CalDAV: " + saveFailure;
    Report(succeeded ? "CalDAV: " + text : text);
    emit Finished(succeeded, QString::fromStdString(text));
}

void CalendarSyncRunner::SyncAtExit() {
    m_timer.stop();
    Join();
    // The one under way ends here (its queued continuation then does nothing); what it did is kept.
    if (m_sync != nullptr) {
        m_sync.reset();
        try {
            m_services.saveDatabase();
            m_state.Save(m_statePath);
        } catch (const std::exception&) {
            // The synchronisation below saves again.
        }
    }
    std::optional<SyncOptions> options = Options();
    if (!options) {
        return;
    }
    options->http.timeoutSeconds = kExitTimeoutSeconds;
    m_database = m_services.databasePath();
    m_statePath = SyncStatePath(m_services.stateFolder, m_database);
    std::string failure;
    std::string result;
    try {
        m_state = SyncState::Load(m_statePath);
        result = SynchronizeCalendar(*m_services.kernel, *options, m_state, m_status);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    try {
        m_services.saveDatabase();
        m_state.Save(m_statePath);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    emit Finished(failure.empty(), QString::fromStdString(failure.empty() ? result : failure));
}

void CalendarSyncRunner::Report(const std::string& text) const {
    if (m_status != nullptr) {
        m_status->Status(text);
    }
}

} // namespace listora
