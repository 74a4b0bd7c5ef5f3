/*
 * Helps drop handlers tell a widget's own drags from foreign ones and read the ids a drag carries.
 */
#include "ui/control/drag_source.h"

#include <QByteArray>
#include <QWidget>

namespace listora {

bool IsSameOrInside(const QObject* source, const QWidget* widget) {
    if (source == nullptr || widget == nullptr) {
        return false;
    }
    if (source == widget) {
        return true;
    }
    const auto* sourceWidget = qobject_cast<const QWidget*>(source);
    // isAncestorOf is false for the widget itself, hence the equality test above.
    return sourceWidget != nullptr && widget->isAncestorOf(sourceWidget);
}

std::vector<std::string> IdLines(const QByteArray& bytes) {
    std::vector<std::string> ids;
    for (const QByteArray& line : bytes.split('\n')) {
        // Trimming also removes the '\r' of a CRLF line end.
        const QByteArray id = line.trimmed();
        if (!id.isEmpty()) {
            ids.push_back(id.toStdString());
        }
    }
    return ids;
}

} // namespace listora
