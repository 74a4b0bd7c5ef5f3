/*
 * Records each prompt before choosing its answer, so an unanswered question is still seen by the
 * test; scripted answers are used up first in, first out.
 */
#include "support/scripted_prompter.h"

namespace listora::test {

bool ScriptedPrompter::Prompt(PromptKind kind, const std::string& text) {
    m_messages.push_back({kind, text});
    // Other kinds succeed without using up an answer.
    if (kind != PromptKind::Confirmation)
        return true;
    if (m_answers.empty())
        return false;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
    std::vector<std::string> texts;
    for (const Message& m : m_messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace listora::test
