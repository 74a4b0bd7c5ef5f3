/*
 * Adds an OK and a Cancel button to a dialog through a button box that is a child of it, so the
 * returned pointers belong to the dialog and end with it.
 */
#include "ui/views/ok_cancel_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace listora {

OkCancelButtons AddOkCancelButtons(QDialog& dialog) {
    OkCancelButtons buttons;
    buttons.box = new QDialogButtonBox(&dialog);
    buttons.ok = buttons.box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons.ok->setDefault(true);
    // Leaves out the ampersand, which only marks the shortcut letter.
    buttons.ok->setAccessibleName(QStringLiteral("OK"));
    buttons.cancel = buttons.box->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    buttons.cancel->setAccessibleName(QStringLiteral("Cancel"));
    QObject::connect(buttons.box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons.box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace listora
