/*
 * Turns a task into a queued reminder mail, with a subject made from the task's name and the
 * task's note as the body.
 */
#include "exchange/reminder_mail.h"

#include "core/itm_task.h"
#include "exchange/mail_queue.h"

namespace listora {

std::string ReminderMailSubject(const ITMTask& task) {
    return "Task '" + task.GetName() + "' coming soon";
}

void QueueReminderMail(MailQueue& mail, const ITMTask& task) {
    if (task.GetReminderEMail().empty())
        return;
    mail.QueueMessage("", task.GetReminderEMail(), ReminderMailSubject(task), task.GetNote(), "");
}

} // namespace listora
