/*
 * Shows each message as a modal box over the parent window and turns the outcome into a bool: a
 * confirmation answers true for Yes, the other three kinds answer true once the box is closed.
 */
#include "ui/message_box_prompter.h"

#include "ui/display_text.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace listora {

namespace {
QString Caption(const char* text) { return QCoreApplication::translate("MessageBoxPrompter", text); }
} // namespace

bool MessageBoxPrompter::Prompt(PromptKind kind, const std::string& text) {
    // Model messages separate lines with "\r"; Qt wants "\n".
    QString message = ToDisplayText(text);
    // The pairs go first: "a\r\nb" becomes "a\nb", where replacing the single "\r" first would
    // leave a blank line between them.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    switch (kind) {
    case PromptKind::Error:
        QMessageBox::critical(m_parent, Caption("Error"), message);
        return true;
    case PromptKind::Warning:
        QMessageBox::warning(m_parent, Caption("Warning"), message);
        return true;
    case PromptKind::Information:
        QMessageBox::information(m_parent, Caption("Information"), message);
        return true;
    case PromptKind::Confirmation:
        // Yes is also the default button, so Enter accepts.
        return QMessageBox::question(m_parent, Caption("Confirm"), message, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    }
    // Reached only with a value outside the four kinds above, which then counts as a refusal.
    return false;
}

} // namespace listora
