#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace listora {

// The "OK" (default, Enter) and "Cancel" (Esc) buttons of a small dialog, wired to accept and reject and
// named for screen readers. The caller lays out the box.
struct OkCancelButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

OkCancelButtons AddOkCancelButtons(QDialog& dialog);

} // namespace listora
