/*
 * Asks for one name in a small modal window. UpdateOk follows the field's text and keeps "OK" in
 * step with it, while AskLayoutName runs the dialog and turns its outcome into a name or nothing.
 * Trimming happens both in the test for "OK" and in Name(), so the two agree on what counts as
 * empty.
 */
#include "ui/dialogs/layout_name_dialog.h"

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
constexpr int kFieldCharacters = 32;
} // namespace

TFrmLayoutName::TFrmLayoutName(const std::string& proposed, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(ToDisplayText(proposed), this)) {
    setObjectName(QStringLiteral("FrmLayoutName"));
    setWindowTitle(ToDisplayText(proposed));

    m_name->setAccessibleName(QStringLiteral("Name"));
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * kFieldCharacters);
    m_name->selectAll();
    auto* label = new QLabel(QStringLiteral("&Name:"), this);
    label->setBuddy(m_name);
    auto* form = new QFormLayout;
    form->addRow(label, m_name);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;
    connect(m_name, &QLineEdit::textChanged, this, &TFrmLayoutName::UpdateOk);
    // The proposed text was set before the connection, so the button's first state has to be
    // worked out here.
    UpdateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

std::string TFrmLayoutName::Name() const {
    return FromDisplayText(m_name->text().trimmed());
}

void TFrmLayoutName::UpdateOk() {
    m_ok->setEnabled(!m_name->text().trimmed().isEmpty());
}

std::optional<std::string> AskLayoutName(const std::string& proposed, QWidget* parent) {
    TFrmLayoutName dialog(proposed, parent);
    // The second test also turns an accepted but blank name into "none", so callers do not get an
    // empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.Name().empty()) {
        return std::nullopt;
    }
    return dialog.Name();
}

} // namespace listora
