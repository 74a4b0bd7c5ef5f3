#pragma once

#include "core/message_field_list.h"

#include <string>
#include <vector>

namespace listora {

class ITMKernel;
class ITMResource;
class ITMTask;

class MailQueue;
class Prompter;
struct ModelContext;

// The e-mail options the task and to-do list mails follow, copied from the settings by the
// command set when it runs the command.
struct TaskMailOptions {
    // MessageFieldList: the fields the HTML body shows.
    TTaskColumnList messageFields;
    // EMailSubjectTask and EMailSubjectTaskList: subject templates for one and for several tasks.
    std::string subjectTask = "%TaskName%, %TaskDueDate%";
    std::string subjectTaskList = "Tasks info(%TaskCount%)";
    // AttachCSV: a CSV file of the message's tasks goes with each message.
    bool attachCsv = false;
    // The user's temporary folder, where the CSV attachments are written (and removed once sent).
    std::string tempFolder;
};

// Mails tasks and to-do lists to the resources they are assigned to, through the mail queue. The
// kernel's assignment manager says who gets what; the context gives the formats of the texts.
class TaskMailer {
public:
    // Nothing is owned; everything must outlive the mailer.
    TaskMailer(ITMKernel& kernel, const ModelContext& context, Prompter& prompter, MailQueue& mail);

    // Each resource assigned to at least one of the selected tasks gets one HTML message listing
    // those of its tasks that are selected; then the queue is sent.
    void SendTasksToAssignedResources(const std::vector<ITMTask*>& selected, const TaskMailOptions& options);
    // The same messages, only queued: for a caller that sends the queue its own way. False when they
    // could not be built (the user has been told).
    bool QueueTasksForAssignedResources(const std::vector<ITMTask*>& selected, const TaskMailOptions& options);

    // Each resource, in the given order, gets its open to-do list; a resource with nothing left to
    // do is told to the user and skipped. Then the queue is sent.
    void SendToDoLists(const std::vector<ITMResource*>& resources, const TaskMailOptions& options);
    // The same messages, only queued. False when they could not be built (the user has been told).
    bool QueueToDoLists(const std::vector<ITMResource*>& resources, const TaskMailOptions& options);

private:
    ITMKernel& m_kernel;
    const ModelContext& m_context;
    Prompter& m_prompter;
    MailQueue& m_mail;
};

// The CSV file contents of the tasks (the task list export format), for an attachment.
std::string TasksCsvBytes(const std::vector<ITMTask*>& tasks, const ModelContext& context);

} // namespace listora
