#pragma once

#include <string>

namespace listora {

class ITMTask;

class MailQueue;

// "Task '<name>' coming soon": the subject of the mail a fired reminder sends.
std::string ReminderMailSubject(const ITMTask& task);

// Queues the plain-text reminder mail of a task whose reminder has fired, to the task's reminder
// addresses, with the plain-text note as the body; nothing for a task without reminder addresses.
// The caller sends the queue once the reminder check is over.
void QueueReminderMail(MailQueue& mail, const ITMTask& task);

} // namespace listora
