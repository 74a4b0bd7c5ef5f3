#include "ui/control/sync_controller.h"

#include "app/application_prop_manager.h"
#include "core/ports/status_sink.h"
#include "exchange/caldav/calendar_sync.h"
#include "exchange/caldav/sync_state.h"
#include "kernel/facade.h"
#include "ui/platform/background_job.h"
#include "ui/platform/display_text.h"

#include <QApplication>
#include <QTime>

#include <algorithm>
#include <exception>
#include <utility>

namespace listora {

namespace {

constexpr int kMinuteMs = 60000;
// A server that meets changes made meanwhile on every write gives up after this many rounds; the next
// synchronisation carries on.
constexpr int kMostRounds = 4;
// Requests give up soon at exit; during the run the client's own limit applies.
constexpr long kExitTimeoutSeconds = 3;
constexpr long kRunTimeoutSeconds = 60;
constexpr int kMergeRetryMs = 500;

} // namespace

// One synchronisation: the engine and the state it works on, shared with the worker thread. Only one
// side touches it at a time: the worker during a network step, this thread in between.
struct SyncController::Run final : public StatusSink {
    SyncState state;
    // The state as of the last merge, for the database written at exit while a step is still on its way.
    SyncState merged;
    std::unique_ptr<CalendarSync> sync;
    std::filesystem::path database;
    std::filesystem::path statePath;
    // The sink of the running step (the job's); null when progress is not shown.
    StatusSink* relay = nullptr;
    bool quiet = false;
    bool applied = false;
    int rounds = 0;

    void Status(const std::string& text) override {
        if (relay != nullptr && !quiet) {
            relay->Status(text);
        }
    }
};

SyncController::SyncController(TTMFacade& kernel, const TTMApplicationPropManager& settings,
                               std::filesystem::path stateFolder, QObject* parent)
    : QObject(parent), m_kernel(kernel), m_settings(settings), m_stateFolder(std::move(stateFolder)),
      m_job(new BackgroundJob(this)) {
    connect(m_job, &BackgroundJob::StatusReported, this, [this](const QString& text) { Show(text); });
    m_minuteTimer.setInterval(kMinuteMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, &SyncController::MinuteTick);
}

SyncController::~SyncController() = default;

bool SyncController::IsConfigured() const {
    return m_settings.CalDavUsing() && !m_settings.CalDavServer().empty() && m_kernel.IsOpen();
}

bool SyncController::IsRunning() const {
    return m_run != nullptr;
}

std::string SyncController::ConfigurationKey() const {
    if (!IsConfigured()) {
        return {};
    }
    return m_settings.CalDavServer() + '\n' + m_settings.CalDavUser() + '\n' + m_settings.CalDavPassword() + '\n' +
           m_settings.CalDavCalendar() + '\n' + m_kernel.GetFilePath().string();
}

SyncOptions SyncController::Options(long timeoutSeconds) const {
    SyncOptions options;
    options.url = m_settings.CalDavCalendar().empty() ? m_settings.CalDavServer() : m_settings.CalDavCalendar();
    options.http.user = m_settings.CalDavUser();
    options.http.password = m_settings.CalDavPassword();
    options.http.timeoutSeconds = timeoutSeconds;
    const std::string stem = m_kernel.GetFilePath().stem().string();
    options.calendarName = stem.empty() ? std::string("Tasks") : stem;
    return options;
}

void SyncController::DatabaseLoaded() {
    m_loaded = true;
    m_minuteTimer.start();
    m_configuration = ConfigurationKey();
    if (!m_configuration.empty()) {
        Begin(false, kRunTimeoutSeconds);
    }
}

void SyncController::MinuteTick() {
    if (!m_loaded || IsRunning()) {
        return;
    }
    ++m_minutesSinceSync;
    const std::string configuration = ConfigurationKey();
    const bool changed = configuration != m_configuration;
    m_configuration = configuration;
    if (configuration.empty()) {
        return;
    }
    if (changed) {
        // New settings are tried at once, and their outcome is news.
        m_lastFailed = false;
        Begin(false, kRunTimeoutSeconds);
    } else if (m_minutesSinceSync >= std::max(1, m_settings.CalDavSyncMin())) {
        Begin(m_lastFailed, kRunTimeoutSeconds);
    }
}

bool SyncController::SyncNow() {
    if (!IsConfigured() || IsRunning()) {
        return false;
    }
    m_configuration = ConfigurationKey();
    // The user asked: the outcome is shown whatever it is.
    m_lastFailed = false;
    return Begin(false, kRunTimeoutSeconds);
}

bool SyncController::Begin(bool quiet, long timeoutSeconds) {
    if (IsRunning() || !IsConfigured()) {
        return false;
    }
    auto run = std::make_shared<Run>();
    run->quiet = quiet;
    run->database = m_kernel.GetFilePath();
    run->statePath = SyncStatePath(m_stateFolder, run->database);
    m_minutesSinceSync = 0;
    try {
        run->state = SyncState::Load(run->statePath);
    } catch (const std::exception& error) {
        m_run = run;
        Finish(error.what());
        return false;
    }
    run->merged = run->state;
    run->sync = std::make_unique<CalendarSync>(Options(timeoutSeconds), run->state, run.get());
    m_run = run;
    if (!quiet) {
        Show(QStringLiteral("CalDAV: Synchronizing with ") + ToDisplayText(m_settings.CalDavServer()) +
             QStringLiteral("..."));
    }
    StartFetch();
    return true;
}

void SyncController::StartFetch() {
    std::shared_ptr<Run> run = m_run;
    m_job->Start(
        [run](StatusSink& status) {
            run->relay = &status;
            run->sync->Fetch();
        },
        [this, run](const std::string& error) {
            if (run == m_run) {
                OnFetched(error);
            }
        });
}

void SyncController::OnFetched(const std::string& error) {
    if (!error.empty()) {
        Finish(error);
        return;
    }
    if (!m_kernel.IsOpen() || m_kernel.GetFilePath() != m_run->database) {
        // Another database is open now; its own synchronisation follows its reading.
        m_run = nullptr;
        return;
    }
    // An open window (the task editor, a question) may hold a task the merge would change or delete: the
    // merge waits until it is closed and the kernel is between updates. At exit nothing is open any more.
    if (!m_exiting && (QApplication::activeModalWidget() != nullptr || !m_kernel.IsIdle() || m_kernel.IsBusy())) {
        QTimer::singleShot(kMergeRetryMs, this, [this, run = m_run] {
            if (run == m_run) {
                OnFetched({});
            }
        });
        return;
    }
    // The engine merges in one update batch of the kernel: the grid redraws once.
    try {
        m_run->sync->Apply(m_kernel);
    } catch (const std::exception& failure) {
        m_run->applied = true;
        Finish(failure.what());
        return;
    }
    m_run->applied = true;
    m_run->merged = m_run->state;
    std::shared_ptr<Run> run = m_run;
    m_job->Start(
        [run](StatusSink& status) {
            run->relay = &status;
            run->sync->Push();
        },
        [this, run](const std::string& pushError) {
            if (run == m_run) {
                OnPushed(pushError);
            }
        });
}

void SyncController::OnPushed(const std::string& error) {
    if (error.empty() && m_run->sync->NeedsAnotherRound() && ++m_run->rounds < kMostRounds) {
        StartFetch();
        return;
    }
    Finish(error);
}

bool SyncController::KeepMerged(std::string& error) {
    // The database first: the state must never claim more than the file holds.
    try {
        if (m_saveDatabase) {
            m_saveDatabase();
        }
        m_run->state.Save(m_run->statePath);
        return true;
    } catch (const std::exception& failure) {
        if (error.empty()) {
            error = failure.what();
        }
        return false;
    }
}

void SyncController::Finish(const std::string& failure) {
    std::string error = failure;
    QString result;
    if (m_run) {
        // Whatever was merged is kept, also after a failure: the next synchronisation completes it.
        if (m_run->applied && m_kernel.IsOpen() && m_kernel.GetFilePath() == m_run->database) {
            KeepMerged(error);
        }
        if (error.empty()) {
            result = QStringLiteral("CalDAV: ") + ToDisplayText(m_run->sync->ResultText());
        }
    }
    const bool quiet = m_run ? m_run->quiet : false;
    m_run = nullptr;
    m_minutesSinceSync = 0;
    if (error.empty()) {
        m_lastFailed = false;
        m_lastResult =
            result + QStringLiteral(" (") + QTime::currentTime().toString(QStringLiteral("HH:mm")) + QLatin1Char(')');
        Show(m_lastResult);
        Q_EMIT Finished(true, m_lastResult);
        return;
    }
    // A retry at the interval that fails again stays quiet, whatever the words (they often carry
    // timings): the status bar still shows the first failure until a synchronisation succeeds.
    const bool repeated = m_lastFailed && quiet;
    m_lastFailed = true;
    QString reason = ToDisplayText(error);
    if (!reason.endsWith(QLatin1Char('.'))) {
        reason += QLatin1Char('.');
    }
    const QString text = QStringLiteral("CalDAV: Synchronization failed: ") + reason +
                         QStringLiteral(" It is tried again in ") +
                         QString::number(std::max(1, m_settings.CalDavSyncMin())) + QStringLiteral(" min.");
    if (!repeated) {
        m_lastResult = text;
        Show(text);
        Q_EMIT FailureReported(text);
    }
    Q_EMIT Finished(false, text);
}

void SyncController::SyncAtExit(std::chrono::milliseconds budget) {
    m_minuteTimer.stop();
    m_exiting = true;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    if (!IsRunning()) {
        m_lastFailed = false;
        if (!Begin(false, kExitTimeoutSeconds)) {
            return;
        }
    }
    if (IsRunning() && !m_job->IsRunning()) {
        // A merge that waited for a window to close goes on now.
        OnFetched({});
    }
    // Each step's end starts the next one at once; the last one's end clears the run.
    while (IsRunning()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !m_job->WaitFor(left)) {
            break;
        }
    }
    if (!IsRunning()) {
        return;
    }
    // Out of time: what was merged is written with the state as it was then; the step on its way is
    // found again by the next synchronisation.
    std::shared_ptr<Run> run = std::move(m_run);
    if (run->applied && m_kernel.IsOpen() && m_kernel.GetFilePath() == run->database) {
        try {
            if (m_saveDatabase) {
                m_saveDatabase();
            }
            run->merged.Save(run->statePath);
        } catch (const std::exception&) {
            // The database save reports its own failure; the state then stays as it was on disk.
        }
    }
}

void SyncController::Show(const QString& text) {
    if (m_showStatus && !text.isEmpty()) {
        m_showStatus(text);
    }
}

} // namespace listora
