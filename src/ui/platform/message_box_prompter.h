#pragma once

#include "core/ports/prompter.h"

#include <QPointer>
#include <QWidget>

namespace listora {

// Shows the program's messages as modal message boxes over the window the user works in (a dialog, the
// reminder window), or over the given window when no window of the program is active, so that a box is
// never hidden behind the window that asked.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    bool Prompt(PromptKind kind, const std::string& text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace listora
