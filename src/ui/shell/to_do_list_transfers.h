#pragma once

#include "exchange/mail_queue.h"
#include "exchange/upload_queue.h"
#include "ui/control/resource_actions.h"
#include "ui/platform/background_work.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace listora {

class ITMAssignmentManager;
class ITMKernel;
class ITMTask;
class TTMApplicationPropManager;

class Prompter;
class StatusSink;
struct ModelContext;

// Where the transfers log and keep their temporary files, and how long a silent server is waited for.
struct TransferPlaces {
    std::filesystem::path smtpLog;
    std::filesystem::path ftpLog;
    std::filesystem::path tempFolder;
    long timeLimitSeconds = 60;
};

// The team edition's mail and FTP commands: Send To Do List, Put To Do list to FTP and Send task to
// assigned resource. A modal progress dialog is up from the start: the messages and pages are built from
// the model on the user interface's thread in short steps between which the window keeps answering, then
// the SMTP and FTP sessions run on a worker thread while the dialog shows the clients' status (so does
// the status bar) and offers Cancel. Cancel while building stops it: to-do list mails built so far are
// dropped; pages already written, and their notifications, stay queued. Whatever was not sent or uploaded, because
// the user cancelled or the server refused, failed or stayed silent past the time limit, stays queued
// and goes first with the next command; only a missing SMTP server setting drops the messages, as the
// warning that asks for it says. The settings are read when a command runs.
class ToDoListTransferCommands final : public ToDoListTransfers {
public:
    // Nothing is owned; everything must outlive the commands.
    ToDoListTransferCommands(ITMKernel& kernel, const ModelContext& context, Prompter& prompter,
                             const TTMApplicationPropManager& settings, TransferPlaces places);
    ~ToDoListTransferCommands() override;
    ToDoListTransferCommands(const ToDoListTransferCommands&) = delete;
    ToDoListTransferCommands& operator=(const ToDoListTransferCommands&) = delete;

    void SendToDoLists(const std::vector<ITMResource*>& resources) override;
    // With notification on, the resources are mailed the link afterwards, whatever the upload's outcome
    // (unless the user cancelled it or no FTP server is set: the mails then wait with the pages).
    void PublishToDoLists(const std::vector<ITMResource*>& resources) override;
    // Each resource assigned to a selected task gets those of its tasks that are selected.
    void SendTasksToAssignedResources(const std::vector<ITMTask*>& selected);

    // The dialogs' owner window, and where the status bar is; both may be null.
    void SetParent(QWidget* parent) { m_parent = parent; }
    void SetStatusSink(StatusSink* status) { m_status = status; }
    // What runs the sessions; the progress dialog unless replaced.
    void SetRunner(ReportingRunner runner) { m_runner = std::move(runner); }

    const MailQueue& Mail() const { return m_mail; }
    const UploadQueue& Uploads() const { return m_uploads; }

private:
    // One short piece of the building on the user interface's thread (see Preparation).
    using BuildStep = std::function<Preparation()>;

    // False (the user has been told) when one of the resources has no e-mail address.
    bool AllHaveEMail(const std::vector<ITMResource*>& resources) const;
    // The same for a resource that has a to-do list to get.
    bool HasEMailOrNothingToDo(const ITMAssignmentManager& assignments, ITMResource& resource) const;
    // Builds (build may be empty) and then sends the whole queue, the progress dialog up throughout.
    void SendMail(const BuildStep& build);
    // The same for the uploads. False when they did not run to their end or error: cancelled, or no FTP
    // server set.
    bool Upload(const BuildStep& build);
    bool Run(const QString& label, const BuildStep& prepare, const ReportingWork& work);
    void Report(const std::string& text) const;

    ITMKernel& m_kernel;
    const ModelContext& m_context;
    Prompter& m_prompter;
    const TTMApplicationPropManager& m_settings;
    TransferPlaces m_places;
    MailQueue m_mail;
    UploadQueue m_uploads;
    ReportingRunner m_runner;
    QWidget* m_parent = nullptr;
    StatusSink* m_status = nullptr;
    bool m_running = false;
};

} // namespace listora
