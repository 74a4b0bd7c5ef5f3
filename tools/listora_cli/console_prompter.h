#pragma once

#include "core/ports/prompter.h"

#include <string_view>

namespace listora::cli {

// The program's messages on a terminal: errors and warnings to standard error, information to standard
// output, each on its own line exactly as the program words it. Every question is answered No, so a
// script never agrees to anything it was not asked to do.
class ConsolePrompter final : public Prompter {
public:
    bool Prompt(PromptKind kind, const std::string& text) override;
};

// A line of detail that the program itself would not show (why a file could not be opened, where a
// database is damaged), on standard error after the tool's name.
void PrintDetail(std::string_view text);

// Routes the kernel's diagnostics to PrintDetail; with LISTORA_DEBUG set, every category.
void ShowKernelDiagnostics();

} // namespace listora::cli
