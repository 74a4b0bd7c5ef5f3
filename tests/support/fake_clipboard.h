#pragma once

#include "core/ports/clipboard_port.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace listora::test {

// Holds what was placed last (one format, or one with text), as setting the system clipboard replaces
// what it held.
class FakeClipboard final : public ClipboardPort {
public:
    std::map<std::string, std::string, std::less<>> formats;

    bool HasFormat(std::string_view format) const override { return formats.find(format) != formats.end(); }
    std::string GetData(std::string_view format) const override {
        const auto found = formats.find(format);
        return found != formats.end() ? found->second : std::string();
    }
    void SetData(std::string_view format, std::string bytes) override {
        formats.clear();
        formats.emplace(std::string(format), std::move(bytes));
    }
    void SetDataAndText(std::string_view format, std::string bytes, std::string text) override {
        SetData(format, std::move(bytes));
        formats.emplace(std::string(kPlainTextClipboardFormat), std::move(text));
    }
};

} // namespace listora::test
