#pragma once

#include "core/task_types.h"

#include <string>

namespace listora {

// Where reminder e-mails go: the mail layer queues them during a reminder check and sends them all
// at its end.
class ReminderMailer {
public:
    virtual ~ReminderMailer() = default;

    // One plain-text message without attachment.
    virtual void QueueReminderMail(const std::string& recipients, const std::string& subject,
                                   const TextLines& body) = 0;
    // Sends whatever is queued; nothing happens when the queue is empty. Problems are told to the user
    // by the mail layer.
    virtual void SendQueuedMail() = 0;
};

} // namespace listora
