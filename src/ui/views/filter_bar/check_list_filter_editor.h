#pragma once

#include "ui/views/filter_bar/filter_popup.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace listora {

struct TTMArrayFilterDataObject;

// The popup of a list row: a tick per entry in two columns, "Check All" and "Uncheck All", and where
// offered the choice whether tasks without a value are shown.
class CheckListFilterEditor final : public FilterPopup {
    Q_OBJECT

public:
    explicit CheckListFilterEditor(QWidget* parent = nullptr);

    // Fills the controls from the object; the editor starts unmodified.
    void Load(const TTMArrayFilterDataObject& object);
    void Store(TTMArrayFilterDataObject& object) const;

private:
    void CheckAll(bool checked);

    QScrollArea* m_scroll = nullptr;
    QWidget* m_entries = nullptr;
    QGridLayout* m_entryGrid = nullptr;
    std::vector<QCheckBox*> m_boxes;
    QGroupBox* m_emptyGroup = nullptr;
    QRadioButton* m_showEmpty = nullptr;
    QRadioButton* m_hideEmpty = nullptr;
};

} // namespace listora
