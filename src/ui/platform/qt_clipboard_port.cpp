/*
 * Carries the kernel's byte formats and text over a QClipboard. Each format name passes through
 * MimeType, so reading and writing agree on the type, while text passes through the display
 * conversions in both directions. Both byte setters end in SetDataAndText, which replaces the
 * whole clipboard content at once.
 */
#include "ui/platform/qt_clipboard_port.h"

#include "exchange/task_clipboard_commands.h"
#include "ui/platform/display_text.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace listora {

QtClipboardPort::QtClipboardPort(QClipboard* clipboard)
    : m_clipboard(clipboard != nullptr ? clipboard : QGuiApplication::clipboard()) {
    MimeType(kTaskClipboardFormat);
}

QString QtClipboardPort::MimeType(std::string_view format) const {
    // The map's transparent comparison finds a string_view without building a std::string.
    const auto known = m_mimeTypes.find(format);
    if (known != m_mimeTypes.end()) {
        return known->second;
    }
    const std::string type = format == kPlainTextClipboardFormat ? std::string(format) : ClipboardMimeType(format);
    return m_mimeTypes.emplace(std::string(format), QString::fromLatin1(type)).first->second;
}

bool QtClipboardPort::HasFormat(std::string_view format) const {
    const QMimeData* data = m_clipboard->mimeData();
    return data != nullptr && data->hasFormat(MimeType(format));
}

std::string QtClipboardPort::GetData(std::string_view format) const {
    const QMimeData* data = m_clipboard->mimeData();
    if (data == nullptr) {
        return {};
    }
    // A format that is absent gives an empty string, as does one with no bytes; HasFormat tells
    // them apart. Zero bytes inside the data survive.
    return data->data(MimeType(format)).toStdString();
}

void QtClipboardPort::SetData(std::string_view format, std::string bytes) {
    SetDataAndText(format, std::move(bytes), {});
}

void QtClipboardPort::SetDataAndText(std::string_view format, std::string bytes, std::string text) {
    // The clipboard takes the data over.
    auto* data = new QMimeData;
    data->setData(MimeType(format), QByteArray::fromStdString(bytes));
    // Bytes and text share one QMimeData, because a second setMimeData would discard the first.
    // Empty text is left out, so no empty text entry is offered beside the bytes.
    if (!text.empty()) {
        data->setText(ToDisplayText(text));
    }
    m_clipboard->setMimeData(data);
}

bool QtClipboardPort::HasText() const {
    const QMimeData* data = m_clipboard->mimeData();
    return data != nullptr && data->hasText();
}

std::string QtClipboardPort::GetText() const {
    const QMimeData* data = m_clipboard->mimeData();
    return data != nullptr ? FromDisplayText(data->text()) : std::string();
}

void QtClipboardPort::SetText(std::string text) {
    m_clipboard->setText(ToDisplayText(text));
}

} // namespace listora
