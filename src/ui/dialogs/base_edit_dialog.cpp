/*
 * Carries an editor from filling to closing through virtual hooks that a descendant overrides.
 * SetEditData is not called by the constructor here, because virtual calls made at that point
 * would reach this class's own hooks. QDialog's accept and reject both end in done, so the
 * placement is saved there for either outcome.
 */
#include "ui/dialogs/base_edit_dialog.h"

#include "core/ports/prompter.h"
#include "ui/views/ok_cancel_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace listora {

TFrmBaseEdit::TFrmBaseEdit(EditMode mode, const QString& baseCaption, std::filesystem::path placementFile,
                           Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_editMode(mode), m_baseCaption(baseCaption), m_placement(std::move(placementFile)),
      m_prompter(prompter) {
    auto* layout = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content, 1);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_ok->setToolTip(QStringLiteral("OK (Enter)"));
    // OK validates first; only Cancel closes at once.
    disconnect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons.box, &QDialogButtonBox::accepted, this, &TFrmBaseEdit::Ok);
    layout->addWidget(buttons.box);
    m_ok->setEnabled(false);
    setWindowTitle(baseCaption);
}

TFrmBaseEdit::~TFrmBaseEdit() = default;

void TFrmBaseEdit::SetEditData() {
    InitControls();
    if (m_editMode == emEdit) {
        DataToControls();
    }
    QString caption = m_baseCaption;
    GetEditorCaption(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    // Cleared only after the hooks have run, since filling the controls can itself trigger
    // SetModified.
    m_modified = false;
    m_ok->setEnabled(false);
}

void TFrmBaseEdit::SetModified() {
    m_modified = true;
    m_ok->setEnabled(true);
}

void TFrmBaseEdit::ValidateData(bool&, std::string&, bool) {}

void TFrmBaseEdit::GetEditorCaption(QString& caption) const {
    caption = m_baseCaption + (m_editMode == emNew ? QStringLiteral(" [ New ]") : QStringLiteral(" [ Edit ]"));
}

void TFrmBaseEdit::Ok() {
    if (!m_modified) {
        return;
    }
    bool ok = true;
    std::string message;
    ValidateData(ok, message, true);
    if (!ok) {
        m_prompter.ShowInformation(message);
        return;
    }
    ControlsToData();
    // Set before accept, and done clears it again for any result other than Accepted.
    m_accepted = true;
    accept();
}

void TFrmBaseEdit::showEvent(QShowEvent* event) {
    // Only the first show places the window. adjustSize comes first, so the natural size remains
    // when Restore finds no usable place.
    if (!m_placed) {
        m_placed = true;
        adjustSize();
        m_placement.Restore(*this);
    }
    QDialog::showEvent(event);
}

void TFrmBaseEdit::done(int result) {
    if (result != QDialog::Accepted) {
        m_accepted = false;
    }
    // Must precede QDialog::done, which hides the window; a dialog that is not showing leaves the
    // stored placement alone.
    if (isVisible()) {
        m_placement.Save(*this);
    }
    QDialog::done(result);
}

} // namespace listora
