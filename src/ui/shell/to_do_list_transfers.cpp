/*
 * Sends and uploads to-do lists in two stages. Building reads the model and runs in short steps,
 * so the window stays responsive; the finished messages or files then go to a session that works
 * on plain data. Messages wait in one queue and files in another, and what a session does not get
 * through stays queued for the next. SendMail and Upload each wrap the caller's build step in a
 * check of queue and server, and both go through Run, which marks a transfer as under way so that
 * a second command is refused.
 */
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

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace listora {

namespace {

// Said instead of uploading when no FTP server is set.
constexpr const char* kFtpOptionsMissing =
    "You need to fill FTP Options (Tools->Options->FTP), before putting data to ftp.";

std::string NoEMailText(const ITMResource& resource) {
    return "The resource '" + resource.GetName() + "' has no e-mail address.";
}

// The longest the window waits for one step of building: well under what a user notices.
constexpr auto kStepBudget = std::chrono::milliseconds(10);

// Builds for each resource in turn, as many in one step as fit the budget; a failed one abandons the
// run (the user has been told). `done` runs once all are built.
std::function<Preparation()> InTurns(const std::vector<ITMResource*>& resources,
                                     std::function<bool(ITMResource*)> build, std::function<void()> done) {
    // Holds the list by reference, so the caller's vector must outlive the run. The position is
    // kept in the function itself and carries over from call to call.
    return [&resources, build = std::move(build), done = std::move(done), next = std::size_t{0}]() mutable {
        const auto start = std::chrono::steady_clock::now();
        while (next < resources.size()) {
            // The position moves on before the result is looked at, and each step builds at least
            // one resource, however long that takes.
            if (!build(resources[next++])) {
                return Preparation::Abandoned;
            }
            // With three resources of 6 ms each, the first step stops after the second (12 ms) and
            // the next step builds the third. After the last one the clock is not asked, so the
            // end is reached in the same step.
            if (next < resources.size() && std::chrono::steady_clock::now() - start >= kStepBudget) {
                return Preparation::More;
            }
        }
        // An empty list gets here on the first call, so the final function runs for it too.
        if (done) {
            done();
        }
        return Preparation::Ready;
    };
}

// The phases one after the other, each to its end; an abandoned one ends the run.
std::function<Preparation()> OneAfterTheOther(std::vector<std::function<Preparation()>> phases) {
    // Needs at least one phase, and must not be called again once it has returned Ready, as the
    // position is then past the end.
    return [phases = std::move(phases), current = std::size_t{0}]() mutable {
        const Preparation step = phases[current]();
        // A finished phase with another behind it is reported as More. Of two phases, the first
        // one's Ready moves the position to 1 and gives More; the second one's moves it to 2 and
        // gives Ready.
        if (step == Preparation::Ready && ++current < phases.size()) {
            return Preparation::More;
        }
        return step;
    };
}

} // namespace

ToDoListTransferCommands::ToDoListTransferCommands(ITMKernel& kernel, const ModelContext& context, Prompter& prompter,
                                                   const TTMApplicationPropManager& settings, TransferPlaces places)
    // The queues keep what is to go; the sessions are run here, and so are the reports.
    : m_kernel(kernel), m_context(context), m_prompter(prompter), m_settings(settings), m_places(std::move(places)),
      m_mail(prompter, nullptr), m_uploads(prompter, nullptr) {
    // The parent is read when a run starts, so one set after construction is used.
    m_runner = [this](const ProgressOptions& options, const ReportingWork& work) {
        return RunWithProgress(m_parent, options, work);
    };
}

ToDoListTransferCommands::~ToDoListTransferCommands() = default;

// Does nothing while a transfer is under way. Addresses are checked for the whole list before the
// first message is built, so a missing one is reported early.
void ToDoListTransferCommands::SendToDoLists(const std::vector<ITMResource*>& resources) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (m_running || assignments == nullptr) {
        return;
    }
    const TaskMailOptions options = TaskMailOptionsOf(m_settings, m_places.tempFolder.string());
    // Built aside and queued once all are whole: a failure part-way leaves nothing half done behind.
    MailQueue built(m_prompter, nullptr);
    // Writes to the local queue; its messages join the main queue after the last resource, and go
    // out together with those still waiting from earlier.
    TaskMailer mailer(m_kernel, m_context, m_prompter, built);
    SendMail(OneAfterTheOther(
        {InTurns(resources, [&](ITMResource* resource) { return HasEMailOrNothingToDo(*assignments, *resource); }, {}),
         InTurns(
             resources, [&](ITMResource* resource) { return mailer.QueueToDoLists({resource}, options); },
             [&] { m_mail.Append(built.TakeMessages()); })}));
}

// The publisher fills both queues: pages to upload and notices to mail. The notices follow in a
// session of their own, after the upload.
void ToDoListTransferCommands::PublishToDoLists(const std::vector<ITMResource*>& resources) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (m_running || assignments == nullptr) {
        return;
    }
    const PublishOptions options = PublishOptionsOf(m_settings, m_places.tempFolder.string());
    ToDoListPublisher publisher(m_kernel, m_context, m_prompter, m_uploads, m_mail);
    std::vector<BuildStep> phases;
    // Addresses matter only when notices are to be mailed.
    if (options.sendNotify) {
        phases.push_back(InTurns(
            resources, [&](ITMResource* resource) { return HasEMailOrNothingToDo(*assignments, *resource); }, {}));
    }
    phases.push_back(
        InTurns(resources, [&](ITMResource* resource) { return publisher.QueueToDoLists({resource}, options); }, {}));
    const bool finished = Upload(OneAfterTheOther(std::move(phases)));
    // The notices are held back when the upload did not finish. The empty build step means that
    // they are already queued.
    if (finished && options.sendNotify) {
        SendMail({});
    }
}

// Here the receivers come from the selected tasks' assignments, and one without an address stops
// the command before anything is queued.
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
    // The few selected tasks are built in one step.
    TaskMailer mailer(m_kernel, m_context, m_prompter, m_mail);
    const TaskMailOptions options = TaskMailOptionsOf(m_settings, m_places.tempFolder.string());
    SendMail([&] {
        return mailer.QueueTasksForAssignedResources(selected, options) ? Preparation::Ready : Preparation::Abandoned;
    });
}

// Stops at the first resource without an address, so the user sees one error and not a series. An
// empty list passes.
bool ToDoListTransferCommands::AllHaveEMail(const std::vector<ITMResource*>& resources) const {
    for (const ITMResource* resource : resources) {
        if (SplitAddressList(resource->GetEMail()).empty()) {
            m_prompter.ShowError(SendErrorText(NoEMailText(*resource)));
            return false;
        }
    }
    return true;
}

bool ToDoListTransferCommands::HasEMailOrNothingToDo(const ITMAssignmentManager& assignments,
                                                     ITMResource& resource) const {
    // The address is asked for only when the resource's list holds tasks; one with an empty list
    // passes without an error.
    return ToDoListTasks(assignments, resource).empty() || AllHaveEMail({&resource});
}

// An empty build step sends what is already queued, and returns before opening a progress window
// when there is nothing.
void ToDoListTransferCommands::SendMail(const BuildStep& build) {
    if (!build && m_mail.Messages().empty()) {
        return;
    }
    SmtpSettings settings = SmtpClientSettings(m_settings, m_places.smtpLog);
    settings.timeoutSeconds = m_places.timeLimitSeconds;
    bool missingHost = false;
    std::vector<TEMailMsgInfo> queued;
    // Called again until it stops returning More. The checks come after the last build step, and
    // the empty queue before the missing server, so nobody is asked for mail settings when there
    // is nothing to send.
    const BuildStep prepare = [&] {
        const Preparation step = build ? build() : Preparation::Ready;
        if (step != Preparation::Ready) {
            return step;
        }
        if (m_mail.Messages().empty()) {
            return Preparation::Abandoned;
        }
        if (settings.host.empty()) {
            missingHost = true;
            return Preparation::Abandoned;
        }
        // Takes the messages out of the queue at the last moment; a run abandoned before this
        // leaves them where they were.
        queued = m_mail.TakeMessages();
        return Preparation::Ready;
    };
    BatchOutcome outcome;
    Run(QStringLiteral("SMTP: Sending message..."), prepare, [&](StatusSink& progress) {
        progress.Status("SMTP: Sending message...");
        // Newest first, as the queue is always sent. Plain data by now: the worker may read it.
        std::vector<MailMessage> messages;
        for (auto message = queued.rbegin(); message != queued.rend(); ++message) {
            messages.push_back(ToMailMessage(*message, settings));
        }
        outcome = SendMailBatch(settings, messages, &progress);
    });
    // The warning waits until the run has ended. The queue is emptied, so these messages do not go
    // out later once a server is set.
    if (missingHost) {
        m_mail.ClearMailQueue();
        m_prompter.ShowWarning(kSmtpOptionsMissing);
        return;
    }
    // The first `done` sent were the newest; the older ones wait for the next send.
    queued.resize(queued.size() - outcome.done);
    // With A, B and C queued and two sent, C and B are gone and the shortened list holds A, which
    // returns to the queue.
    m_mail.PutBack(std::move(queued));
    if (!outcome.error.empty()) {
        m_prompter.ShowError(SendErrorText(outcome.error));
    }
}

// Returns whether the caller may go on to the notices. Having nothing to upload counts as
// finished; a missing server or an abandoned build does not.
bool ToDoListTransferCommands::Upload(const BuildStep& build) {
    FtpSettings settings = FtpClientSettings(m_settings, m_places.ftpLog);
    settings.timeoutSeconds = m_places.timeLimitSeconds;
    bool nothingToDo = false;
    bool missingHost = false;
    TFTPFileInfoList files;
    const BuildStep prepare = [&] {
        const Preparation step = build();
        if (step != Preparation::Ready) {
            return step;
        }
        if (m_uploads.Entries().empty()) {
            nothingToDo = true;
            return Preparation::Abandoned;
        }
        if (settings.host.empty()) {
            missingHost = true;
            return Preparation::Abandoned;
        }
        // Unlike the mail queue, the upload queue keeps its entries during the session; those
        // uploaded are removed afterwards.
        files = m_uploads.Entries();
        return Preparation::Ready;
    };
    BatchOutcome outcome;
    const bool ran = Run(QStringLiteral("FTP: Putting data to ftp..."), prepare, [&](StatusSink& progress) {
        progress.Status("FTP: Putting data to ftp...");
        outcome = UploadFileBatch(settings, files, &progress);
    });
    if (missingHost) {
        m_prompter.ShowWarning(kFtpOptionsMissing);
        return false;
    }
    // The session did not run: the flag tells an empty queue, which is no obstacle, from a run
    // that was broken off.
    if (!ran) {
        return nothingToDo;
    }
    m_uploads.RemoveUploaded(outcome.done);
    if (!outcome.error.empty()) {
        m_prompter.ShowError(outcome.error);
    }
    // An error alone does not make this false; the batch must have been marked as stopped.
    return !outcome.stopped;
}

// Returns once the run is over, which lets the callers pass work that refers to their local
// variables.
bool ToDoListTransferCommands::Run(const QString& label, const BuildStep& prepare, const ReportingWork& work) {
    m_running = true;
    ProgressOptions options;
    options.label = label;
    options.cancellable = true;
    options.onStatus = [this](const std::string& text) { Report(text); };
    options.prepare = prepare;
    bool ran = false;
    // Whether the run ends normally or throws, the mark is taken back and the status line cleared;
    // otherwise each later command would be refused.
    try {
        ran = m_runner(options, work);
    } catch (...) {
        m_running = false;
        Report("");
        throw;
    }
    m_running = false;
    Report("");
    return ran;
}

// The sink is null while no window is attached, and the text is then dropped.
void ToDoListTransferCommands::Report(const std::string& text) const {
    if (m_status != nullptr) {
        m_status->Status(text);
    }
}

} // namespace listora
