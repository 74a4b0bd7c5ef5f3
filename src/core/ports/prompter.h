#pragma once

#include <string>

namespace listora {

enum class PromptKind { Error, Warning, Information, Confirmation };

// Every question and message to the user goes through here: the user interface shows a modal
// message box, tests answer from a script. Texts are 8-bit model text.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows the text; for Confirmation returns true for Yes. The other kinds have only OK and
    // return true.
    virtual bool Prompt(PromptKind kind, const std::string& text) = 0;

    void ShowError(const std::string& text) { Prompt(PromptKind::Error, text); }
    void ShowWarning(const std::string& text) { Prompt(PromptKind::Warning, text); }
    void ShowInformation(const std::string& text) { Prompt(PromptKind::Information, text); }
    bool Confirm(const std::string& text) { return Prompt(PromptKind::Confirmation, text); }
};

// Answers every confirmation with the same answer and shows nothing: for headless tools.
class SilentPrompter final : public Prompter {
public:
    explicit SilentPrompter(bool confirmAnswer = false) : m_answer(confirmAnswer) {}
    bool Prompt(PromptKind kind, const std::string&) override {
        return kind == PromptKind::Confirmation ? m_answer : true;
    }

private:
    bool m_answer;
};

} // namespace listora
