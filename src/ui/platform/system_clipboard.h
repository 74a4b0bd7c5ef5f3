#pragma once

#include "core/ports/clipboard_port.h"

#include <QString>

namespace listora {

// The desktop's clipboard for the kernel: named formats travel as MIME types of their own
// ("Orvane To Do Line Data" as "application/x-orvane-to-do-line-data"), plain text as the desktop's text.
class SystemClipboard final : public ClipboardPort {
public:
    static QString MimeTypeOf(std::string_view format);

    bool HasFormat(std::string_view format) const override;
    std::string GetData(std::string_view format) const override;
    void SetData(std::string_view format, std::string bytes) override;
    bool HasText() const override;
    std::string GetText() const override;
    void SetText(std::string text) override;
};

} // namespace listora
