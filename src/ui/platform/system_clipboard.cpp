/*
 * Reads and writes the desktop clipboard through Qt, as raw bytes under a MIME type or as text.
 * SetData and the named-format readers all derive the type with MimeTypeOf, so data is found again
 * only while that mapping stays the same. Nothing is cached: each read asks for the current
 * content, and each write replaces all of it.
 */
#include "ui/platform/system_clipboard.h"

#include "ui/display_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace listora {

QString SystemClipboard::MimeTypeOf(std::string_view format) {
    if (format == kPlainTextClipboardFormat) {
        return QStringLiteral("text/plain");
    }
    QString name;
    for (const char c : format) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain) {
            name += QLatin1Char(c);
        } else if (c >= 'A' && c <= 'Z') {
            name += QLatin1Char(static_cast<char>(c - 'A' + 'a'));
        } else if (!name.endsWith(QLatin1Char('-'))) {
            // A run of other characters gives one hyphen, so "A & B" becomes "a-b"; "A B" and
            // "a_b" share that type too.
            name += QLatin1Char('-');
        }
    }
    return QStringLiteral("application/x-") + name;
}

bool SystemClipboard::HasFormat(std::string_view format) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(MimeTypeOf(format));
}

std::string SystemClipboard::GetData(std::string_view format) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        return {};
    }
    const QByteArray bytes = data->data(MimeTypeOf(format));
    // The explicit length keeps zero bytes inside the data.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SystemClipboard::SetData(std::string_view format, std::string bytes) {
    auto* data = new QMimeData;
    data->setData(MimeTypeOf(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool SystemClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

std::string SystemClipboard::GetText() const {
    return FromDisplayText(QGuiApplication::clipboard()->text());
}

void SystemClipboard::SetText(std::string text) {
    QGuiApplication::clipboard()->setText(ToDisplayText(text));
}

} // namespace listora
