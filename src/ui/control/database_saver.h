#pragma once

#include "kernel/prepared_database.h"
#include "ui/control/database_saving.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace listora {

class TTMFacade;

class DatabaseBackups;
class FileStream;
class Prompter;
class StatusSink;

// Saves the kernel's database with one worker thread. The bytes are built on the user-interface thread
// (TTMFacade::PrepareSave); the worker writes, flushes and renames them, and hands the new file back to
// the user-interface thread through its event queue, where the kernel adopts it. A save asked for while
// one is being written is written after it; of several waiting, only the newest. A failed write is shown
// once (status bar and a message box with the error's text) and not again until a save has succeeded;
// the old file stays whole.
//
// The memory the bytes are built in is held only while a save needs it: it is backed just ahead of the
// building (TTMFacade::PrepareSave), so no save, the first included, spends the user-interface thread's
// time on page faults of fresh memory, and it is given back as soon as the bytes are written.
//
// Whoever closes, opens or replaces the database file, or calls the kernel's Save or Load directly,
// calls WaitForPendingWrite first. The kernel, prompter and status sink outlive the saver.
class DatabaseSaver final : public QObject, public DatabaseSaving {
    Q_OBJECT

public:
    // For tests; both run on the worker or the waiting thread and must not touch the kernel.
    struct Hooks {
        // On the worker, before each write or copy.
        std::function<void()> beforeWrite;
        // On the thread that waits, when WaitForPendingWrite finds a write queued or under way.
        std::function<void()> waiting;
    };

    // status may be null.
    DatabaseSaver(TTMFacade& kernel, Prompter& prompter, StatusSink* status, QObject* parent = nullptr);
    // Waits for the last write and lets the kernel adopt it.
    ~DatabaseSaver() override;
    DatabaseSaver(const DatabaseSaver&) = delete;
    DatabaseSaver& operator=(const DatabaseSaver&) = delete;

    // Nothing when the kernel holds no database or is busy. A stream that is not a file is written in
    // place at once.
    void SaveInBackground() override;
    void SaveAndWait() override;
    void WaitForPendingWrite() override;

    // True while a write is queued or under way.
    bool IsWriting() const;
    void SetHooks(Hooks hooks);
    // Where a failed write is told besides the message box (the main window's status bar, once it exists).
    void SetStatusSink(StatusSink* status) { m_status = status; }
    // The backups made before a save replaces the file (on the worker, before each write; none: no backups).
    // A backup that cannot be made is told once in the status bar and never stops the save.
    void SetBackups(std::shared_ptr<const DatabaseBackups> backups);
    // The backups set last (none: none).
    std::shared_ptr<const DatabaseBackups> CurrentBackups() const { return Backups(); }
    // A copy of the database file, whatever copies the day has (before an import or a password change).
    // Returns at once: the worker makes it after the writes already asked for and before any asked for
    // later, so it holds the newest saved state. A failure is told as for the daily copies.
    void BackUpNow();

signals:
    // A save succeeded (the kernel holds the new file unless it has been given another meanwhile).
    void saved();
    // A save failed (every time, whether or not it was shown); message is the error's text.
    void saveFailed(const QString& message);

private:
    // What one write came to: the new file, or the error's text.
    struct Outcome {
        std::unique_ptr<FileStream> file;
        std::string error;
        // Why no backup was made; empty when one was, or none was due.
        std::string backupError;
        // Only a copy was made: no save succeeded or failed.
        bool copyOnly = false;
    };
    // A write of prepared bytes, or a copy of the file at a path.
    using Job = std::variant<PreparedDatabase, std::filesystem::path>;

    void RunWorker();
    // On the user-interface thread: adopts or reports what the worker finished, in order. Unless forced,
    // waits for a kernel that is busy (inside a load or save) before adopting.
    void FinishWrites(bool force);
    void Succeeded();
    void Failed(const std::string& error);
    // Runs the backups, if any, before the file at target is replaced; why they failed, or nothing.
    std::string BackUp(const std::filesystem::path& target) const;
    // Copies the file at database into the backups, if any; why it failed, or nothing.
    std::string Copy(const std::filesystem::path& database) const;
    // What the worker does with one job.
    Outcome Run(Job& job) const;
    std::shared_ptr<const DatabaseBackups> Backups() const;
    void BackupOutcome(const std::string& error);

    TTMFacade& m_kernel;
    Prompter& m_prompter;
    StatusSink* m_status;
    bool m_failureShown = false;
    bool m_backupFailureShown = false;
    std::shared_ptr<const DatabaseBackups> m_backups;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // In order; a write is never followed by another write (the newer replaces it).
    std::deque<Job> m_jobs;
    bool m_writing = false;
    bool m_stopping = false;
    std::deque<Outcome> m_outcomes;
    Hooks m_hooks;
    std::thread m_worker;
};

} // namespace listora
