#pragma once

#include "exchange/task_mail.h"
#include "exchange/to_do_list_publisher.h"

#include <string>

namespace listora {

class TTMApplicationPropManager;

// The task mail options as the settings hold them; CSV attachments go to tempFolder.
TaskMailOptions TaskMailOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder);

// The publishing options as the settings hold them; the pages are written to tempFolder.
PublishOptions PublishOptionsOf(const TTMApplicationPropManager& settings, std::string tempFolder);

} // namespace listora
