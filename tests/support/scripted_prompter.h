#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/ports/prompter.h"

namespace listora::test {

// Answers confirmations from a script and records every message, in order.
// With the script empty a confirmation is answered No, so an unexpected question never
// silently deletes anything.
class ScriptedPrompter final : public Prompter {
public:
    struct Message {
        PromptKind kind;
        std::string text;
    };

    void SetNextAnswer(bool yes) { m_answers.push_back(yes); }
    bool Prompt(PromptKind kind, const std::string& text) override;

    const std::vector<Message>& Messages() const { return m_messages; }
    std::vector<std::string> Texts() const;
    size_t UnusedAnswers() const { return m_answers.size(); }

private:
    std::deque<bool> m_answers;
    std::vector<Message> m_messages;
};

} // namespace listora::test
