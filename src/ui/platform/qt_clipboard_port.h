#pragma once

#include "core/ports/clipboard_port.h"

#include <QString>

#include <map>
#include <string>
#include <string_view>

class QClipboard;

namespace listora {

// The system clipboard for the kernel. A named private format travels as a MIME type derived from its
// name ("Orvane To Do Line Data" as "application/x-orvane-to-do-line-data"), so two running programs
// (Listora and Planora side by side) exchange whole tasks; the bytes are carried unchanged.
//
// Text is the system's Unicode text: it arrives as UTF-8 model text. Model text placed on the clipboard
// goes as the user sees it, UTF-8 with bytes that are not valid UTF-8 read as Windows-1252, so other
// programs receive the same characters the task list shows (such bytes come back as UTF-8).
class QtClipboardPort final : public ClipboardPort {
public:
    // The application's clipboard when none is given.
    explicit QtClipboardPort(QClipboard* clipboard = nullptr);

    bool HasFormat(std::string_view format) const override;
    std::string GetData(std::string_view format) const override;
    void SetData(std::string_view format, std::string bytes) override;
    void SetDataAndText(std::string_view format, std::string bytes, std::string text) override;

    bool HasText() const override;
    std::string GetText() const override;
    void SetText(std::string text) override;

    // The MIME type a format travels as; plain text keeps its own.
    QString MimeType(std::string_view format) const;

private:
    QClipboard* m_clipboard;
    // Each format's MIME type, derived once per run.
    mutable std::map<std::string, QString, std::less<>> m_mimeTypes;
};

} // namespace listora
