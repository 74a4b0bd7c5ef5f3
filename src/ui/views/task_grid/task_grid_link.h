#pragma once

#include <QUrl>

#include <functional>
#include <string>

namespace listora {

class ITMTask;

// What a task's link opens: a file that exists as a file URL; any other text as the address it names.
// An empty (or blank) link gives an empty URL.
QUrl TaskLinkUrl(const std::string& link);

// Opens a link (model text) with the desktop's default handler; nothing for an empty link.
void OpenLink(const std::string& link);
// The task's link, the same way.
void OpenTaskLink(const ITMTask* task);

// Where links go instead of the desktop (tests); none restores the desktop.
void SetTaskLinkOpener(std::function<void(const QUrl&)> opener);

} // namespace listora
