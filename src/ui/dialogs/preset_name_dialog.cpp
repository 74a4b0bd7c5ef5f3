/*
 * Asks for a filter preset name in a modal dialog that lives only for the call.
 */
#include "ui/dialogs/preset_name_dialog.h"

#include "ui/views/ok_cancel_buttons.h"
#include "ui/platform/display_text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace listora {

std::optional<std::string> AskPresetName(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Enter filter preset name"));
    dialog.setAccessibleName(QStringLiteral("Enter filter preset name"));
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    name->setAccessibleName(QStringLiteral("Name"));
    name->setMinimumWidth(240);
    form->addRow(QStringLiteral("&Name"), name);
    const OkCancelButtons buttons = AddOkCancelButtons(dialog);
    form->addRow(buttons.box);
    // An empty box sends no textChanged at the start, so Ok has to be disabled by hand; from then
    // on each change of the text decides.
    buttons.ok->setEnabled(false);
    QObject::connect(name, &QLineEdit::textChanged, buttons.ok,
                     [ok = buttons.ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    // The second test keeps the promise of a non-empty name even if the dialog is accepted without
    // the Ok button.
    if (dialog.exec() != QDialog::Accepted || name->text().isEmpty()) {
        return std::nullopt;
    }
    return FromDisplayText(name->text());
}

} // namespace listora
