#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace listora {

// The name under which whole tasks travel on the clipboard between task lists of this program.
inline constexpr std::string_view kTaskClipboardFormat = "Orvane To Do Line Data";
// Plain text, as the clipboard of every system carries it.
inline constexpr std::string_view kPlainTextClipboardFormat = "text/plain";

// The system clipboard as the kernel sees it: bytes under a named private format. The user
// interface implements it (registering the format once per run); tests use a fake.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;

    virtual bool HasFormat(std::string_view format) const = 0;
    // The bytes held under format; empty when there are none. The block may be longer than what was
    // placed (some systems round it up); readers stop after what they need.
    virtual std::string GetData(std::string_view format) const = 0;
    // Empties the clipboard and places bytes under format.
    virtual void SetData(std::string_view format, std::string bytes) = 0;
    // Empties the clipboard and places bytes under format and, beside them, plain text (8-bit model
    // text), so that a program that takes only text finds it and ours still finds the bytes.
    virtual void SetDataAndText(std::string_view format, std::string bytes, std::string text) = 0;

    // Plain text as 8-bit model text. A port whose system keeps text apart from its named formats
    // overrides these.
    virtual bool HasText() const { return HasFormat(kPlainTextClipboardFormat); }
    virtual std::string GetText() const { return GetData(kPlainTextClipboardFormat); }
    // Empties the clipboard and places the text.
    virtual void SetText(std::string text) { SetData(kPlainTextClipboardFormat, std::move(text)); }
};

} // namespace listora
