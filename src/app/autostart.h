#pragma once

#include <string>

namespace listora {

// ${XDG_CONFIG_HOME:-$HOME/.config}/autostart
std::string DefaultAutostartFolder();

// The desktop entry that starts `executablePath` when the user logs on.
std::string AutostartEntryText(const std::string& productName, const std::string& executablePath);

// Keeps the log-on entry "<autostartFolder>/<productName>.desktop" in line with the AutoRun
// option: written (atomically) when autoRun is set, removed otherwise. Returns false, without
// raising, when the folder or the entry cannot be written or removed; with autoRun false and no
// entry there it does nothing.
bool ApplyAutoRun(bool autoRun, const std::string& productName, const std::string& executablePath,
                  const std::string& autostartFolder = DefaultAutostartFolder());

} // namespace listora
