/*
 * Converts between model bytes and the QString on display, going out as UTF-8.
 */
#include "ui/display_text.h"

#include "core/model_text.h"

namespace listora {

QString ToDisplayText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // The loop has no step of its own: NextModelCodePoint moves i past what it read.
    for (size_t i = 0; i < bytes.size();) {
        const char32_t units[1] = {NextModelCodePoint(bytes, i)};
        text.append(QString::fromUcs4(units, 1));
    }
    return text;
}

std::string FromDisplayText(const QString& text) { return text.toStdString(); }

} // namespace listora
