#include "ui/shell/to_do_list_transfers.h"

#include "app/application_prop_manager.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/ports/prompter.h"
#include "core/ports/status_sink.h"
#include "exchange/mime_text.h"
#include "exchange/task_mail.h"
#include "exchange/to_do_list.h"
#include "exchange/to_do_list_publisher.h"
#include "exchange/transfer_batch.h"
#include "ui/shell/smtp_client_settings.h"
#include "ui/shell/task_mail_sending.h"

#include <string>
#include <vector>

namespace listora {

namespace {

// Said instead of uploading when no FTP server is set.
constexpr const char* kFtpOptionsMissing =
    "You need to fill FTP Options (Tools->Options->FTP), before putting data to ftp.";

std::string NoEMailText(const ITMResource& resource) {
    return "The resource '" + resource.GetName() + "' has no e-mail address.";
}

// The resources that have a to-do list to get.
std::vector<ITMResource*> WithOpenTasks(const ITMAssignmentManager& assignments,
                                        const std::vector<ITMResource*>& resources) {
    std::vector<ITMResource*> receiving;
    for (ITMResource* resource : resources) {
        if (!ToDoListTasks(assignments, *resource).empty()) {
            receiving.push_back(resource);
        }
    }
    return receiving;
}

} // namespace

ToDoListTransferCommands::ToDoListTransferCommands(ITMKernel& kernel, const ModelContext& context,
                                                   Prompter& prompter, const TTMApplicationPropManager& settings,
                                                   TransferPlaces places)
    // The queues keep what is to go; the sessions are run here, and so are the reports.
    : m_kernel(kernel), m_context(context), m_prompter(prompter), m_settings(settings), m_places(std::move(places)),
      m_mail(prompter, nullptr), m_uploads(prompter, nullptr) {
    m_runner = [this](const ProgressOptions& options, const ReportingWork& work) {
        RunWithProgress(m_parent, options, work);
    };
}

ToDoListTransferCommands::~ToDoListTransferCommands() = default;

void ToDoListTransferCommands::SendToDoLists(const std::vector<ITMResource*>& resources) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (m_running || assignments == nullptr) {
        return;
    }
    if (!AllHaveEMail(WithOpenTasks(*assignments, resources))) {
        return;
    }
    TaskMailer mailer(m_kernel, m_context, m_prompter, m_mail);
    if (mailer.QueueToDoLists(resources, TaskMailOptionsOf(m_settings, m_places.tempFolder.string()))) {
        SendQueuedMail();
    }
}

void ToDoListTransferCommands::PublishToDoLists(const std::vector<ITMResource*>& resources) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (m_running || assignments == nullptr) {
        return;
    }
    const PublishOptions options = PublishOptionsOf(m_settings, m_places.tempFolder.string());
    if (options.sendNotify && !AllHaveEMail(WithOpenTasks(*assignments, resources))) {
        return;
    }
    ToDoListPublisher publisher(m_kernel, m_context, m_prompter, m_uploads, m_mail);
    if (!publisher.QueueToDoLists(resources, options)) {
        return;
    }
    const bool finished = UploadQueuedFiles();
    if (finished && options.sendNotify) {
        SendQueuedMail();
    }
}

void ToDoListTransferCommands::SendTasksToAssignedResources(const std::vector<ITMTask*>& selected) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (m_running || assignments == nullptr || selected.empty()) {
        return;
    }
    std::vector<ITMResource*> receiving;
    assignments->GetResourcesOfTasks(selected, receiving);
    if (!AllHaveEMail(receiving)) {
        return;
    }
    TaskMailer mailer(m_kernel, m_context, m_prompter, m_mail);
    if (mailer.QueueTasksForAssignedResources(selected, TaskMailOptionsOf(m_settings, m_places.tempFolder.string()))) {
        SendQueuedMail();
    }
}

bool ToDoListTransferCommands::AllHaveEMail(const std::vector<ITMResource*>& resources) const {
    for (const ITMResource* resource : resources) {
        if (SplitAddressList(resource->GetEMail()).empty()) {
            m_prompter.ShowError(SendErrorText(NoEMailText(*resource)));
            return false;
        }
    }
    return true;
}

void ToDoListTransferCommands::SendQueuedMail() {
    if (m_mail.Messages().empty()) {
        return;
    }
    SmtpSettings settings = SmtpClientSettings(m_settings, m_places.smtpLog);
    settings.timeoutSeconds = m_places.timeLimitSeconds;
    if (settings.host.empty()) {
        m_mail.ClearMailQueue();
        m_prompter.ShowWarning(kSmtpOptionsMissing);
        return;
    }
    // Newest first, as the queue is always sent.
    std::vector<TEMailMsgInfo> queued = m_mail.TakeMessages();
    std::vector<MailMessage> messages;
    for (auto message = queued.rbegin(); message != queued.rend(); ++message) {
        messages.push_back(ToMailMessage(*message, settings));
    }
    BatchOutcome outcome;
    Run(QStringLiteral("SMTP: Sending message..."), [&](StatusSink& progress) {
        progress.Status("SMTP: Sending message...");
        outcome = SendMailBatch(settings, messages, &progress);
    });
    // The first `done` sent were the newest; the older ones wait for the next send.
    queued.resize(queued.size() - outcome.done);
    m_mail.PutBack(std::move(queued));
    if (!outcome.error.empty()) {
        m_prompter.ShowError(SendErrorText(outcome.error));
    }
}

bool ToDoListTransferCommands::UploadQueuedFiles() {
    if (m_uploads.Entries().empty()) {
        return true;
    }
    FtpSettings settings = FtpClientSettings(m_settings, m_places.ftpLog);
    settings.timeoutSeconds = m_places.timeLimitSeconds;
    if (settings.host.empty()) {
        m_prompter.ShowWarning(kFtpOptionsMissing);
        return false;
    }
    const TFTPFileInfoList files = m_uploads.Entries();
    BatchOutcome outcome;
    Run(QStringLiteral("FTP: Putting data to ftp..."), [&](StatusSink& progress) {
        progress.Status("FTP: Putting data to ftp...");
        outcome = UploadFileBatch(settings, files, &progress);
    });
    m_uploads.RemoveUploaded(outcome.done);
    if (!outcome.error.empty()) {
        m_prompter.ShowError(outcome.error);
    }
    return !outcome.stopped;
}

void ToDoListTransferCommands::Run(const QString& label, const ReportingWork& work) {
    m_running = true;
    ProgressOptions options;
    options.label = label;
    options.cancellable = true;
    options.onStatus = [this](const std::string& text) { Report(text); };
    try {
        m_runner(options, work);
    } catch (...) {
        m_running = false;
        Report("");
        throw;
    }
    m_running = false;
    Report("");
}

void ToDoListTransferCommands::Report(const std::string& text) const {
    if (m_status != nullptr) {
        m_status->Status(text);
    }
}

} // namespace listora
