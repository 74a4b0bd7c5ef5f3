/*
 * Turns link text into a URL and opens it with the desktop or with a replacement opener. Both ways
 * of opening pass through OpenLink, which drops empty and invalid URLs before either is reached.
 */
#include "ui/views/task_grid/task_grid_link.h"

#include "core/itm_task.h"
#include "ui/platform/display_text.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace listora {

namespace {
std::function<void(const QUrl&)>& Opener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}
} // namespace

QUrl TaskLinkUrl(const std::string& link) {
    const QString text = ToDisplayText(link).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    const QFileInfo file(text);
    // Relative paths, whose meaning would depend on the working directory, and files that do not
    // exist go on to fromUserInput.
    if (file.isAbsolute() && file.exists()) {
        return QUrl::fromLocalFile(file.absoluteFilePath());
    }
    return QUrl::fromUserInput(text);
}

void OpenTaskLink(const ITMTask* task) {
    if (task != nullptr) {
        OpenLink(task->GetURL());
    }
}

void OpenLink(const std::string& link) {
    const QUrl url = TaskLinkUrl(link);
    if (url.isEmpty() || !url.isValid()) {
        return;
    }
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void SetTaskLinkOpener(std::function<void(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

} // namespace listora
