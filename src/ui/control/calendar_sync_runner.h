#pragma once

#include "exchange/caldav/calendar_sync.h"
#include "exchange/caldav/sync_state.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class ITMKernel;
class TTMApplicationPropManager;

namespace listora {

class StatusSink;

// Keeps the database's tasks in step with the user's CalDAV calendar while the program runs: a
// synchronisation at start, every CalDavSyncMin minutes and at exit, as the "Options_CalDAV" settings
// say. The network steps run on a worker thread; the merge into the model runs on this (the user
// interface's) thread between them, and the status bar follows ("CalDAV: …", then the result). After a
// synchronisation the database is saved and then the sync state, so the state never claims more than the
// file holds. A failure is told in the status bar and the next synchronisation completes the work.
class CalendarSyncRunner final : public QObject {
    Q_OBJECT

public:
    struct Services {
        ITMKernel* kernel = nullptr;
        TTMApplicationPropManager* settings = nullptr;
        // The database's file (empty: none open).
        std::function<std::filesystem::path()> databasePath;
        // Saves the database and waits until it is written.
        std::function<void()> saveDatabase;
        // Where the sync state files go (…/state/<edition>/sync).
        std::filesystem::path stateFolder;
    };

    CalendarSyncRunner(Services services, QObject* parent = nullptr);
    // Waits for a network step under way.
    ~CalendarSyncRunner() override;
    CalendarSyncRunner(const CalendarSyncRunner&) = delete;
    CalendarSyncRunner& operator=(const CalendarSyncRunner&) = delete;

    // status may be null.
    void SetStatusSink(StatusSink* status) { m_status = status; }

    // The first synchronisation and the timer, when synchronising is switched on.
    void Start();
    // A synchronisation on the worker unless one runs or synchronising is off.
    void SyncNow();
    // The last synchronisation, on this thread, after the one under way (if any) has ended; the timer stops.
    void SyncAtExit();

    bool IsRunning() const { return m_sync != nullptr; }

signals:
    // Each synchronisation's end: the result text, or the failure's.
    void Finished(bool succeeded, const QString& text);

private:
    class ThreadStatus;
    std::optional<SyncOptions> Options() const;
    void RunOnWorker(std::function<void()> step, std::function<void()> next);
    void AfterFetch();
    void AfterPush();
    void Finish(const std::string& failure);
    void Report(const std::string& text) const;
    void Join();

    Services m_services;
    StatusSink* m_status = nullptr;
    QTimer m_timer;
    std::thread m_worker;
    std::unique_ptr<ThreadStatus> m_threadStatus;
    std::unique_ptr<CalendarSync> m_sync;
    SyncState m_state;
    std::filesystem::path m_statePath;
    std::filesystem::path m_database;
    int m_rounds = 0;
};

} // namespace listora
