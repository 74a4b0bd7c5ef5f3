/*
 * Asks for a password and lets the dialog be accepted only when it matches the stored one. The
 * constructor builds the window and centres it; accept() does the check and, on a mismatch,
 * reports through the prompter and leaves the dialog open.
 */
#include "ui/dialogs/password_check_dialog.h"

#include "core/ports/prompter.h"
#include "kernel/password_hash.h"
#include "ui/dialogs/lower_case_validator.h"
#include "ui/views/ok_cancel_buttons.h"
#include "ui/platform/display_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace listora {

// The prompter is kept by reference and must outlive the dialog.
TFrmPasswordCheck::TFrmPasswordCheck(std::string stored, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_stored(std::move(stored)),
      m_prompter(prompter) {
    setObjectName(QStringLiteral("FrmPasswordCheck"));
    setWindowTitle(tr("Enter password"));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setAccessibleName(tr("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(kMaxLength);
    m_password->setValidator(new LowerCaseValidator(m_password));

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;

    auto* label = new QLabel(tr("&Password:"), this);
    label->setBuddy(m_password);
    auto* form = new QFormLayout;
    form->addRow(label, m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.box);
    m_password->setFocus();

    // Centred on the screen, not on a window: it may come before the main window is shown.
    adjustSize();
    // The size must be settled by now, as the centring uses it: a 300 by 120 dialog on a free area
    // of 1920 by 1040 at the origin lands at (810, 460). With no screen the position is left to
    // the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFrmPasswordCheck::accept() {
    // On a mismatch the text is selected, so that the next key typed replaces it, and the return
    // skips QDialog::accept(), which would end the dialog.
    if (!DatabasePasswordMatches(m_stored, FromDisplayText(m_password->text()))) {
        m_password->setFocus();
        m_password->selectAll();
        m_prompter.ShowInformation("Invalid Password");
        return;
    }
    QDialog::accept();
}

} // namespace listora
