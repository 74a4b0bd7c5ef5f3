#pragma once

#include <string>
#include <string_view>

namespace listora {

// The name under which whole tasks travel on the clipboard between task lists of this program.
inline constexpr std::string_view kTaskClipboardFormat = "Orvane To Do Line Data";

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
};

} // namespace listora
