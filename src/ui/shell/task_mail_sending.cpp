/*
 * Copies the mail and publishing options out of the application settings into plain structs. The
 * settings are read at the call, so callers that ask anew for each run pick up changed options.
 */
#include "ui/shell/task_mail_sending.h"

#include "app/application_prop_manager.h"

#include <utility>

namespace listora {

TaskMailOptions TaskMailOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder) {
    TaskMailOptions options;
    options.messageFields = settings.MessageFieldList();
    options.subjectTask = settings.EMailSubjectTask();
    options.subjectTaskList = settings.EMailSubjectTaskList();
    options.attachCsv = settings.AttachCSV();
    // The folder was taken by value, so it can be moved on without another copy.
    options.tempFolder = std::move(tempFolder);
    return options;
}

PublishOptions PublishOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder) {
    PublishOptions options;
    // Publishing uses the same field list as task mails, so one setting shapes both.
    options.messageFields = settings.MessageFieldList();
    options.httpAddress = settings.FtpHttpAddress();
    options.sendNotify = settings.FtpSendNotify();
    options.tempFolder = std::move(tempFolder);
    return options;
}

} // namespace listora
