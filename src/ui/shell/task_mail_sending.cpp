#include "ui/shell/task_mail_sending.h"

#include "app/application_prop_manager.h"
#include "ui/shell/reminder_mail_sender.h"

#include <utility>

namespace listora {

TaskMailOptions TaskMailOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder) {
    TaskMailOptions options;
    options.messageFields = settings.MessageFieldList();
    options.subjectTask = settings.EMailSubjectTask();
    options.subjectTaskList = settings.EMailSubjectTaskList();
    options.attachCsv = settings.AttachCSV();
    options.tempFolder = std::move(tempFolder);
    return options;
}

void SendTasksToAssignedResources(ITMKernel& kernel, const ModelContext& context, Prompter& prompter,
                                  ReminderMailSender& sender, const std::vector<ITMTask*>& selected,
                                  const TaskMailOptions& options) {
    TaskMailer mailer(kernel, context, prompter, sender.Queue());
    if (mailer.QueueTasksForAssignedResources(selected, options)) {
        sender.SendQueuedMail();
    }
}

} // namespace listora
