#pragma once

#include <optional>
#include <string>

class QWidget;

namespace listora {

// "Enter filter preset name": a name that is never empty (Ok waits for one), or nothing when cancelled.
std::optional<std::string> AskPresetName(QWidget* parent);

} // namespace listora
