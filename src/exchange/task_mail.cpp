/*
 * Builds HTML mails about tasks, with an optional CSV attachment, and queues them for resources.
 * The two Send methods call their Queue counterparts and start sending only when these return
 * true. Each Queue method hands BuildAndQueue a function that fills a MessageBatch with a message
 * per resource, and the batch reaches the mail queue only after that function has finished.
 * Callers that want to send later can use the Queue methods alone.
 */
#include "exchange/task_mail.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "exchange/csv_export.h"
#include "exchange/mail_queue.h"
#include "exchange/task_field_text.h"
#include "exchange/task_to_html.h"
#include "exchange/template_expander.h"
#include "exchange/temporary_files.h"
#include "exchange/to_do_list.h"
#include "io/memory_stream.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace listora {

namespace {

// Prefix of the attachment's file name, which the recipient sees.
constexpr std::string_view kCsvPrefix = "Tasks-";

// Attachments are written while the messages are built, and the messages queued only once all of
// them are whole: a failure leaves neither half an operation in the queue nor its files behind.
class MessageBatch {
public:
    explicit MessageBatch(const TaskMailOptions& options) : m_files(options.tempFolder) {}

    void Add(const std::string& recipient, const std::string& subject, TextLines body,
             const std::vector<ITMTask*>& tasks, const TaskMailOptions& options, const ModelContext& context) {
        // Stays empty without the CSV option, and is queued like that.
        std::string attachment;
        if (options.attachCsv)
            attachment = m_files.Write(kCsvPrefix, ".csv", TasksCsvBytes(tasks, context));
        m_messages.push_back(TEMailMsgInfo{subject, std::move(body), recipient, "-", attachment});
    }

    // Release comes after the last message is queued: from then on the files must stay for the
    // queue to send, while an exception before it leaves them with the batch.
    void QueueInto(MailQueue& mail) {
        for (const TEMailMsgInfo& message : m_messages)
            mail.QueueMessage(message.HtmlMarker, message.Recipient, message.Subject, message.Body, message.Attachment);
        m_files.Release();
    }

private:
    TemporaryFiles m_files;
    std::vector<TEMailMsgInfo> m_messages;
};

// True means that the build ran to its end, even if it added no message. Only exceptions from the
// build are shown to the user here; one from queueing passes on to the caller.
bool BuildAndQueue(Prompter& prompter, MailQueue& mail, const TaskMailOptions& options,
                   const std::function<void(MessageBatch&)>& build) {
    MessageBatch batch(options);
    try {
        build(batch);
    } catch (const std::exception& error) {
        prompter.ShowError(error.what());
        return false;
    }
    batch.QueueInto(mail);
    return true;
}

} // namespace

// The exporter takes its manager from the first task, so an empty list skips it and gives empty
// bytes.
std::string TasksCsvBytes(const std::vector<ITMTask*>& tasks, const ModelContext& context) {
    MemoryStream bytes;
    if (!tasks.empty()) {
        TCSVExport exporter(tasks.front()->GetManager(), &bytes, context);
        exporter.Execute(tasks);
    }
    return bytes.TakeBytes();
}

TaskMailer::TaskMailer(ITMKernel& kernel, const ModelContext& context, Prompter& prompter, MailQueue& mail)
    : m_kernel(kernel), m_context(context), m_prompter(prompter), m_mail(mail) {}

void TaskMailer::SendTasksToAssignedResources(const std::vector<ITMTask*>& selected, const TaskMailOptions& options) {
    if (QueueTasksForAssignedResources(selected, options))
        m_mail.SendQueuedMessages();
}

// Returns false, without a message to the user, when there is no assignment manager or no
// selection.
bool TaskMailer::QueueTasksForAssignedResources(const std::vector<ITMTask*>& selected, const TaskMailOptions& options) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (assignments == nullptr || selected.empty())
        return false;
    std::vector<ITMResource*> resources;
    assignments->GetResourcesOfTasks(selected, resources);

    const TaskFieldText fieldText(m_context, assignments);
    // The subject is expanded once from the whole selection and shared by all mails, although each
    // body lists only the tasks of its own resource.
    std::string subject = selected.size() == 1 ? options.subjectTask : options.subjectTaskList;
    ExpandTemplate(subject, nullptr, &selected, fieldText);
    const TTaskToHTML renderer(options.messageFields, m_context, assignments);

    return BuildAndQueue(m_prompter, m_mail, options, [&](MessageBatch& batch) {
        for (ITMResource* resource : resources) {
            std::vector<ITMTask*> tasks;
            assignments->GetTasksOfResource(resource, tasks, false);
            // The manager returns the resource's tasks whether selected or not, so the others are
            // removed by id. With A, B and C selected, a resource assigned to B and D gets a mail
            // about B alone.
            std::erase_if(tasks, [&](const ITMTask* task) {
                return std::none_of(selected.begin(), selected.end(),
                                    [&](const ITMTask* chosen) { return chosen->GetId() == task->GetId(); });
            });
            TextLines body;
            renderer.RenderHtml(body, tasks, "Tasks Info");
            batch.Add(resource->GetEMail(), subject, std::move(body), tasks, options, m_context);
        }
    });
}

void TaskMailer::SendToDoLists(const std::vector<ITMResource*>& resources, const TaskMailOptions& options) {
    if (QueueToDoLists(resources, options)) {
        m_mail.SendQueuedMessages();
    }
}

bool TaskMailer::QueueToDoLists(const std::vector<ITMResource*>& resources, const TaskMailOptions& options) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (assignments == nullptr)
        return false;
    const TTaskToHTML renderer(options.messageFields, m_context, assignments);

    return BuildAndQueue(m_prompter, m_mail, options, [&](MessageBatch& batch) {
        for (ITMResource* resource : resources) {
            const std::vector<ITMTask*> tasks = ToDoListTasks(*assignments, *resource);
            // A resource with nothing to do gets no mail; the user is told during the build and
            // the loop goes on with the next one.
            if (tasks.empty()) {
                m_prompter.ShowInformation(NothingToDoMessage(*resource));
                continue;
            }
            // One title serves as both the mail's subject and the heading given to the renderer.
            const std::string title = ToDoListTitle(*resource);
            TextLines body;
            renderer.RenderHtml(body, tasks, title);
            batch.Add(resource->GetEMail(), title, std::move(body), tasks, options, m_context);
        }
    });
}

} // namespace listora
