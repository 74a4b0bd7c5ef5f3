#pragma once

#include "ui/views/filter_bar/filter_popup.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace listora {

struct TTMDateFilterDataObject;

// The popup of a date row: "None", a period relative to today, a comparison with one date, or a range
// of dates, and whether tasks without the date are shown.
class DateFilterEditor final : public FilterPopup {
    Q_OBJECT

public:
    explicit DateFilterEditor(QWidget* parent = nullptr);

    // Fills the controls from the object; the editor starts unmodified.
    void Load(const TTMDateFilterDataObject& object);
    void Store(TTMDateFilterDataObject& object) const;

private:
    void EnableChosen();

    QRadioButton* m_modes[4] = {};
    QComboBox* m_period = nullptr;
    QComboBox* m_operator = nullptr;
    QDateEdit* m_single = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QCheckBox* m_showEmpty = nullptr;
};

} // namespace listora
