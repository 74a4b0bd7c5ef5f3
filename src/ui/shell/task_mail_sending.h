#pragma once

#include "exchange/task_mail.h"

#include <string>
#include <vector>

class ITMKernel;
class ITMTask;
class TTMApplicationPropManager;

namespace listora {

class Prompter;
class ReminderMailSender;
struct ModelContext;

// The task mail options as the settings hold them; CSV attachments go to tempFolder.
TaskMailOptions TaskMailOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder);

// Send task to assigned resource: the messages are built here and sent by the mail sender's worker,
// so the window keeps running while the server is reached; its progress and errors are the sender's.
void SendTasksToAssignedResources(ITMKernel& kernel, const ModelContext& context, Prompter& prompter,
                                  ReminderMailSender& sender, const std::vector<ITMTask*>& selected,
                                  const TaskMailOptions& options);

} // namespace listora
