#pragma once

#include "ui/views/table_check_controller.h"

#include <QFrame>

class QTableView;

namespace listora {

// A check table dropped down under a box (the reminder e-mail's resources): a popup frame holding the
// table view. It closes when the user clicks elsewhere, or by the table's Enter, double click and Esc.
class CheckTablePopup final : public QFrame, public CheckTableDropDown {
    Q_OBJECT

public:
    explicit CheckTablePopup(const QString& accessibleName, QWidget* parent = nullptr);

    QTableView* Table() const { return m_table; }
    // Opens under the anchor, as wide as it at least, with the table focused on its first row.
    void DropDownUnder(QWidget* anchor);

    bool IsDroppedDown() const override { return isVisible(); }
    void CloseUp() override { hide(); }

private:
    QTableView* m_table;
};

} // namespace listora
