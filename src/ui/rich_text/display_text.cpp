#include "ui/rich_text/display_text.h"

#include "core/model_text.h"
#include "core/text_toolkit.h"

namespace listora {

QString ToDisplayText(std::string_view bytes) {
    // Nearly all text is valid UTF-8 (most of it ASCII): one conversion, no walk by code point.
    if (IsValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const char32_t unit = NextModelCodePoint(bytes, i);
        if (QChar::requiresSurrogates(unit)) {
            text.append(QChar(QChar::highSurrogate(unit)));
            text.append(QChar(QChar::lowSurrogate(unit)));
        } else {
            text.append(QChar(static_cast<char16_t>(unit)));
        }
    }
    return text;
}

std::string FromDisplayText(const QString& text) {
    return text.toStdString();
}

} // namespace listora
