#include "core/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace listora {

namespace {

DiagnosticSink& Sink() {
    static DiagnosticSink sink;
    return sink;
}

} // namespace

void Diagnostic(std::string_view category, std::string_view text) {
    if (const DiagnosticSink& sink = Sink()) {
        sink(category, text);
        return;
    }
    // Read once, at the first message without a sink; later changes to the environment have no
    // effect.
    static const bool enabled = std::getenv("LISTORA_DEBUG") != nullptr;
    if (enabled)
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(category.size()), category.data(),
                     static_cast<int>(text.size()), text.data());
}

void SetDiagnosticSink(DiagnosticSink sink) {
    Sink() = std::move(sink);
}

} // namespace listora
