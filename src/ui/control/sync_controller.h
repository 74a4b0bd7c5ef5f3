#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class BackgroundJob;
struct SyncOptions;

// Keeps the open database in step with its CalDAV calendar: once after each reading of the database,
// every few minutes (the settings' interval), on demand and a last time at exit. The network steps of
// the engine run on a worker thread; the merge into the tasks runs here, on the window's thread, in
// one update batch of the kernel, once no modal window is open; the window never waits for the server
// (at exit only, and briefly).
// What was merged is written database first, then the sync state, so the state never claims more
// than the file holds. A failure is reported once; the retries at the interval stay quiet until one
// succeeds.
class SyncController final : public QObject {
    Q_OBJECT

public:
    // stateFolder: where the sync state files live (…/state/<edition>/sync).
    SyncController(TTMFacade& kernel, const TTMApplicationPropManager& settings, std::filesystem::path stateFolder,
                   QObject* parent = nullptr);
    ~SyncController() override;

    // Writes the database; throws when it cannot.
    void SetSaveDatabase(std::function<void()> save) { m_saveDatabase = std::move(save); }
    // Where progress and results are shown (the status bar).
    void SetStatusShower(std::function<void(const QString&)> show) { m_showStatus = std::move(show); }

    // Synchronization is switched on and has a server, and a database is open.
    bool IsConfigured() const;
    bool IsRunning() const;
    // Starts a synchronisation with progress shown; false when one runs already or nothing is
    // configured.
    bool SyncNow();
    // The database was read: synchronise it, and from now on at the interval.
    void DatabaseLoaded();
    // Once a minute: a due or newly configured synchronisation starts, quietly after a failure.
    void MinuteTick();
    // The program ends: waits for a running synchronisation, or runs a last one, for at most budget,
    // and keeps what was merged. Whatever is still on the way then is left for the next run.
    void SyncAtExit(std::chrono::milliseconds budget);

    // The last outcome as shown to the user; empty before the first.
    const QString& LastResult() const { return m_lastResult; }

signals:
    // Each synchronisation's end; text is its result or its failure.
    void Finished(bool succeeded, const QString& text);
    // A failure the user is told of (not the repeats of the same failure).
    void FailureReported(const QString& text);

private:
    struct Run;

    bool Begin(bool quiet, long timeoutSeconds);
    void StartFetch();
    void OnFetched(const std::string& error);
    void OnPushed(const std::string& error);
    void Finish(const std::string& error);
    bool KeepMerged(std::string& error);
    void Show(const QString& text);
    std::string ConfigurationKey() const;
    SyncOptions Options(long timeoutSeconds) const;

    TTMFacade& m_kernel;
    const TTMApplicationPropManager& m_settings;
    std::filesystem::path m_stateFolder;
    std::function<void()> m_saveDatabase;
    std::function<void(const QString&)> m_showStatus;
    BackgroundJob* m_job;
    QTimer m_minuteTimer;
    std::shared_ptr<Run> m_run;
    int m_minutesSinceSync = 0;
    bool m_loaded = false;
    bool m_exiting = false;
    std::string m_configuration;
    bool m_lastFailed = false;
    QString m_lastResult;
};

} // namespace listora
