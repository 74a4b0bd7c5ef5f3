/*
 * Shows a message in a modal box whose icon and caption follow the prompt kind, blocking until the
 * user answers. Only a confirmation can be answered with false; the other three kinds return true
 * once closed.
 */
#include "ui/platform/message_box_prompter.h"

#include "ui/platform/display_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace listora {

namespace {
QString Caption(const char* text) {
    return QCoreApplication::translate("MessageBoxPrompter", text);
}
} // namespace

bool MessageBoxPrompter::Prompt(PromptKind kind, const std::string& text) {
    // Model messages separate lines with "\r"; Qt wants "\n".
    QString message = ToDisplayText(text);
    // The pair goes first: replacing "\r" alone first would turn "\r\n" into two line breaks.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QWidget* active = QApplication::activeWindow();
    // m_parent reads as null once its window is destroyed, leaving the box without a parent.
    QWidget* parent = active != nullptr ? active : m_parent.data();
    switch (kind) {
    case PromptKind::Error:
        QMessageBox::critical(parent, Caption("Error"), message);
        return true;
    case PromptKind::Warning:
        QMessageBox::warning(parent, Caption("Warning"), message);
        return true;
    case PromptKind::Information:
        QMessageBox::information(parent, Caption("Information"), message);
        return true;
    case PromptKind::Confirmation:
        // Yes is the default button; closing the box counts as No.
        return QMessageBox::question(parent, Caption("Confirm"), message, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    }
    return false;
}

} // namespace listora
