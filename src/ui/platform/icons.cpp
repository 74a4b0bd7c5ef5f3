#include "ui/platform/icons.h"

#include "core/application_kind.h"

#include <QFile>
#include <QString>

#include <algorithm>

// Q_INIT_RESOURCE declares the resource initialiser by its unqualified name, so it must be called
// from the global namespace.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace listora {

namespace {

// Command names are lower-case words joined by hyphens: anything else could step out of the
// command folder of the resources.
bool IsIconName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

QIcon IconAt(const QString& path) {
    InitUiResources();
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

void InitUiResources() {
    static const bool registered = (RegisterIconResources(), true);
    (void)registered;
}

QIcon CommandIcon(std::string_view name) {
    if (!IsIconName(name)) {
        return {};
    }
    return IconAt(QStringLiteral(":/icons/commands/") + QString::fromLatin1(name.data(), qsizetype(name.size())) +
                  QStringLiteral(".svg"));
}

QIcon ApplicationIcon(int applicationKind) {
    switch (applicationKind) {
    case akSingleUser:
        return IconAt(QStringLiteral(":/icons/applications/listora.svg"));
    case akOrganizer:
        return IconAt(QStringLiteral(":/icons/applications/planora.svg"));
    case akTeam:
        return IconAt(QStringLiteral(":/icons/applications/teamora.svg"));
    default:
        return {};
    }
}

} // namespace listora
