/*
 * Puts the program's messages and the kernel's diagnostics on the standard streams. Command output
 * shares standard output with information texts alone; the rest goes to standard error, so
 * redirected output stays free of it.
 */
#include "console_prompter.h"

#include "core/diagnostics.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace listora::cli {

bool ConsolePrompter::Prompt(PromptKind kind, const std::string& text) {
    switch (kind) {
    case PromptKind::Information:
        std::cout << text << '\n' << std::flush;
        return true;
    case PromptKind::Confirmation:
        std::cerr << text << " [answered No]\n";
        return false;
    case PromptKind::Error:
    case PromptKind::Warning:
        break;
    }
    std::cerr << text << '\n';
    return true;
}

void PrintDetail(std::string_view text) {
    std::cerr << "listora-cli: " << text << '\n';
}

void ShowKernelDiagnostics() {
    // Read once and captured by value. Being set is enough, even to an empty text.
    const bool everything = std::getenv("LISTORA_DEBUG") != nullptr;
    SetDiagnosticSink([everything](std::string_view category, std::string_view text) {
        if (everything) {
            std::cerr << category << ": " << text << '\n';
        } else if (category == "listora.kernel") {
            PrintDetail(text);
        }
    });
}

} // namespace listora::cli
