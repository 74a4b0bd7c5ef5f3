#include "ui/control/database_saver.h"

#include "core/ports/prompter.h"
#include "core/ports/status_sink.h"
#include "io/file_stream.h"
#include "kernel/facade.h"
#include "storage/database_backups.h"
#include "ui/platform/display_text.h"

#include <QMetaObject>
#include <QTimer>

#include <exception>
#include <utility>

namespace listora {

namespace {

// A kernel busy loading or saving (a password dialog may be open) is asked again this much later.
constexpr int kBusyRetryMs = 200;

} // namespace

DatabaseSaver::DatabaseSaver(TTMFacade& kernel, Prompter& prompter, StatusSink* status, QObject* parent)
    : QObject(parent), m_kernel(kernel), m_prompter(prompter), m_status(status) {
    m_worker = std::thread([this] { RunWorker(); });
}

DatabaseSaver::~DatabaseSaver() {
    WaitForPendingWrite();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void DatabaseSaver::SetBackups(std::shared_ptr<const DatabaseBackups> backups) {
    std::lock_guard lock(m_mutex);
    m_backups = std::move(backups);
}

std::shared_ptr<const DatabaseBackups> DatabaseSaver::Backups() const {
    std::lock_guard lock(m_mutex);
    return m_backups;
}

std::string DatabaseSaver::BackUp(const std::filesystem::path& target) const {
    const std::shared_ptr<const DatabaseBackups> backups = Backups();
    if (backups == nullptr) {
        return {};
    }
    try {
        backups->BeforeSave(target);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

std::string DatabaseSaver::Copy(const std::filesystem::path& database) const {
    const std::shared_ptr<const DatabaseBackups> backups = Backups();
    if (backups == nullptr) {
        return {};
    }
    try {
        backups->MakeCopy(database);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

void DatabaseSaver::BackUpNow() {
    if (Backups() == nullptr || !m_kernel.IsOpen() || m_kernel.GetFilePath().empty()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.emplace_back(std::filesystem::path(m_kernel.GetFilePath()));
    }
    m_changed.notify_all();
}

void DatabaseSaver::BackupOutcome(const std::string& error) {
    if (error.empty()) {
        m_backupFailureShown = false;
        return;
    }
    // Told once until a backup succeeds again; the save itself goes on.
    if (!m_backupFailureShown && m_status != nullptr) {
        m_backupFailureShown = true;
        m_status->Status("No backup of the database could be made: " + error);
    }
}

void DatabaseSaver::SetHooks(Hooks hooks) {
    std::lock_guard lock(m_mutex);
    m_hooks = std::move(hooks);
}

bool DatabaseSaver::IsWriting() const {
    std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_writing;
}

void DatabaseSaver::SaveInBackground() {
    if (!m_kernel.IsOpen() || m_kernel.IsBusy()) {
        return;
    }
    PreparedDatabase prepared;
    try {
        prepared = m_kernel.PrepareSave();
    } catch (const std::exception& error) {
        Failed(error.what());
        return;
    }
    if (prepared.IsEmpty()) {
        // A stream that is not a file is written in place; nothing of it can be handed to another thread.
        try {
            m_kernel.Save();
        } catch (const std::exception& error) {
            Failed(error.what());
            return;
        }
        Succeeded();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Bytes still waiting are older than these: only the newest state needs writing. Bytes waiting
        // before a copy stay: the copy holds what they write.
        if (!m_jobs.empty() && std::holds_alternative<PreparedDatabase>(m_jobs.back())) {
            m_jobs.back() = std::move(prepared);
        } else {
            m_jobs.emplace_back(std::move(prepared));
        }
    }
    m_changed.notify_all();
}

void DatabaseSaver::SaveAndWait() {
    WaitForPendingWrite();
    const bool open = m_kernel.IsOpen();
    if (open && !m_kernel.GetFilePath().empty()) {
        BackupOutcome(BackUp(m_kernel.GetFilePath()));
    }
    m_kernel.Save();
    if (open) {
        Succeeded();
    }
}

void DatabaseSaver::WaitForPendingWrite() {
    {
        std::unique_lock lock(m_mutex);
        if ((!m_jobs.empty() || m_writing) && m_hooks.waiting) {
            const std::function<void()> waiting = m_hooks.waiting;
            lock.unlock();
            waiting();
            lock.lock();
        }
        m_changed.wait(lock, [this] { return m_jobs.empty() && !m_writing; });
    }
    FinishWrites(true);
}

DatabaseSaver::Outcome DatabaseSaver::Run(Job& job) const {
    Outcome outcome;
    if (const auto* database = std::get_if<std::filesystem::path>(&job)) {
        outcome.backupError = Copy(*database);
        outcome.copyOnly = true;
        return outcome;
    }
    PreparedDatabase& prepared = std::get<PreparedDatabase>(job);
    outcome.backupError = BackUp(prepared.target);
    try {
        outcome.file = WritePreparedDatabase(prepared);
    } catch (const std::exception& error) {
        outcome.error = error.what();
    }
    return outcome;
}

void DatabaseSaver::RunWorker() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_writing = true;
        const std::function<void()> beforeWrite = m_hooks.beforeWrite;
        lock.unlock();

        if (beforeWrite) {
            beforeWrite();
        }
        Outcome outcome = Run(job);
        // The bytes are written: their memory goes back to the system at once rather than waiting, as
        // large as the file, for the next save.
        job = Job{};

        lock.lock();
        m_outcomes.push_back(std::move(outcome));
        m_writing = false;
        lock.unlock();
        m_changed.notify_all();
        QMetaObject::invokeMethod(
            this, [this] { FinishWrites(false); }, Qt::QueuedConnection);
        lock.lock();
    }
}

void DatabaseSaver::FinishWrites(bool force) {
    if (!force && m_kernel.IsBusy()) {
        QTimer::singleShot(kBusyRetryMs, this, [this] { FinishWrites(false); });
        return;
    }
    // One at a time: a message box shown for a failure lets later outcomes in, and they keep their order.
    for (;;) {
        Outcome outcome;
        {
            std::lock_guard lock(m_mutex);
            if (m_outcomes.empty()) {
                return;
            }
            outcome = std::move(m_outcomes.front());
            m_outcomes.pop_front();
        }
        BackupOutcome(outcome.backupError);
        if (outcome.copyOnly) {
            continue;
        }
        if (outcome.file != nullptr) {
            m_kernel.AdoptSavedFile(std::move(outcome.file));
            Succeeded();
        } else {
            Failed(outcome.error);
        }
    }
}

void DatabaseSaver::Succeeded() {
    if (m_failureShown) {
        m_failureShown = false;
        if (m_status != nullptr) {
            m_status->Status(std::string());
        }
    }
    emit saved();
}

void DatabaseSaver::Failed(const std::string& error) {
    // Auto-save tries again every few minutes; the user hears of the trouble once, not at every tick.
    if (!m_failureShown) {
        m_failureShown = true;
        if (m_status != nullptr) {
            m_status->Status(error);
        }
        m_prompter.ShowError(error);
    }
    emit saveFailed(ToDisplayText(error));
}

} // namespace listora
