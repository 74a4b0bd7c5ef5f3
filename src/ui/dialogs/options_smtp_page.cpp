/*
 * Builds the SMTP form with its test row and ties the user and password fields to the
 * authentication list. The list is connected once all controls exist, and UpdateEnabled runs once
 * for the starting state. The test button and status label do nothing by themselves: the dialog
 * handles the click and writes the status.
 */
#include "ui/dialogs/options_smtp_page.h"

#include "ui/dialogs/option_controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace listora {

namespace {

// Position of "Login" in the list below, after "None" at 0. The dialog's SMTP test compares with
// the same 1, so both must change together.
constexpr int kLoginIndex = 1;

} // namespace

OptionsSmtpPage::OptionsSmtpPage(QWidget* parent)
    : QWidget(parent), host(NewLineEdit(QStringLiteral("SMTP host"), this)),
      authentication(
          NewComboBox({QStringLiteral("None"), QStringLiteral("Login")}, QStringLiteral("SMTP authentication"), this)),
      user(NewLineEdit(QStringLiteral("SMTP user"), this)),
      password(NewLineEdit(QStringLiteral("SMTP password"), this, true)),
      port(NewSpinBox(0, 99999, QStringLiteral("SMTP port"), this)),
      senderName(NewLineEdit(QStringLiteral("Sender name"), this)),
      senderEMail(NewLineEdit(QStringLiteral("Sender e-mail"), this)),
      test(new QPushButton(QStringLiteral("&Test..."), this)), status(new QLabel(this)) {
    test->setAccessibleName(QStringLiteral("Test..."));
    status->setAccessibleName(QStringLiteral("SMTP test status"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A wrapping label can shrink to a very narrow column; 36 average characters keep longer
    // messages readable.
    status->setMinimumWidth(status->fontMetrics().averageCharWidth() * 36);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(port);
    portRow->addWidget(new QLabel(QStringLiteral("(Default: 25)"), this));
    portRow->addStretch();

    auto* form = new QFormLayout;
    AddFormRow(*form, QStringLiteral("&Host:"), host);
    AddFormRow(*form, QStringLiteral("&Authentication:"), authentication);
    AddFormRow(*form, QStringLiteral("&User:"), user);
    AddFormRow(*form, QStringLiteral("&Password:"), password);
    // The field here is a layout holding the port and its hint, so the label is given the spin box
    // as its buddy directly.
    form->addRow(NewBuddyLabel(QStringLiteral("Po&rt:"), port, this), portRow);
    AddFormRow(*form, QStringLiteral("Sender &Name:"), senderName);
    AddFormRow(*form, QStringLiteral("Sender &E-Mail:"), senderEMail);

    auto* testRow = new QHBoxLayout;
    // Keeps the button beside the first line when the status wraps over several.
    testRow->addWidget(test, 0, Qt::AlignTop);
    testRow->addWidget(status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(testRow);
    layout->addStretch();

    connect(authentication, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

// With no entry chosen the index is -1 and both fields are disabled. Disabling keeps their text.
void OptionsSmtpPage::UpdateEnabled() {
    const bool login = authentication->currentIndex() == kLoginIndex;
    user->setEnabled(login);
    password->setEnabled(login);
}

} // namespace listora
