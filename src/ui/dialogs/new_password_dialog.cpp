/*
 * Takes a new password typed twice and gives it back only when both entries agree. The two fields
 * come from one helper, so they mask and lower their text in the same way before accept() compares
 * them. Unlike dialogs that disable "OK", this one leaves the button alone and explains a refusal
 * through the prompter. AskNewPassword runs the dialog and returns the password, or nothing on
 * "Cancel".
 */
#include "ui/dialogs/new_password_dialog.h"

#include "core/ports/prompter.h"
#include "ui/dialogs/lower_case_validator.h"
#include "ui/views/ok_cancel_buttons.h"
#include "ui/platform/display_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace listora {

namespace {

QLineEdit* NewPasswordField(QWidget* parent, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    // Without a pattern this validator refuses nothing and only lowers the letters. "Abc" in one
    // field and "abc" in the other therefore agree.
    field->setValidator(new LowerCaseValidator(field));
    field->setAccessibleName(accessibleName);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 24);
    return field;
}

} // namespace

TFrmNewPassword::TFrmNewPassword(Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_password(NewPasswordField(this, QStringLiteral("Type a new password"))),
      m_confirmation(NewPasswordField(this, QStringLiteral("Type the new password again to confirm"))) {
    setObjectName(QStringLiteral("FrmNewPassword"));
    setWindowTitle(QStringLiteral("Create a new password"));

    auto* form = new QFormLayout;
    // The captions are long, so each stands above its field instead of beside it.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* passwordLabel = new QLabel(QStringLiteral("&Type a new password:"), this);
    passwordLabel->setBuddy(m_password);
    auto* confirmationLabel = new QLabel(QStringLiteral("Type the new password &again to confirm:"), this);
    confirmationLabel->setBuddy(m_confirmation);
    form->addRow(passwordLabel, m_password);
    form->addRow(confirmationLabel, m_confirmation);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.box);
    m_password->setFocus();
}

std::string TFrmNewPassword::Password() const {
    return FromDisplayText(m_password->text());
}

// Emptiness is tested first: with an empty first field and "abc" in the second, the message asks
// for a password and does not speak of a difference. After either message the dialog stays open
// with both texts as typed.
void TFrmNewPassword::accept() {
    if (m_password->text().isEmpty() || m_password->text() != m_confirmation->text()) {
        m_password->setFocus();
        m_prompter.ShowInformation(m_password->text().isEmpty()
                                       ? "Type the new password."
                                       : "The two passwords differ.\rType the same password in both fields.");
        return;
    }
    QDialog::accept();
}

std::optional<std::string> AskNewPassword(QWidget* parent, Prompter& prompter) {
    TFrmNewPassword dialog(prompter, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The text is returned by value, so it outlives the dialog and its fields.
    return dialog.Password();
}

} // namespace listora
