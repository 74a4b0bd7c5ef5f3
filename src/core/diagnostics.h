#pragma once

#include <functional>
#include <string_view>

namespace listora {

// Developer diagnostics, by category ("listora.recurrence", …). Nothing is shown to the user;
// the default sink writes to standard error only when LISTORA_DEBUG is set in the environment.
// The user interface may route the lines to its own logging.
using DiagnosticSink = std::function<void(std::string_view category, std::string_view text)>;

void Diagnostic(std::string_view category, std::string_view text);
// An empty sink restores the default.
void SetDiagnosticSink(DiagnosticSink sink);

} // namespace listora
