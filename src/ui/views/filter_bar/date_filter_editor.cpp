/*
 * Edits a date condition through four radio buttons, where the chosen mode decides which of the
 * other controls are enabled. Load copies the data object into the controls and Store copies them
 * back. Changes to the controls run MarkModified, also when the code makes them, so Load clears
 * the flag after its last setter.
 */
#include "ui/views/filter_bar/date_filter_editor.h"

#include "filter/date_period.h"
#include "ui/models/filter_data_objects.h"
#include "ui/models/qt_date_time.h"
#include "ui/views/date_time_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace listora {

namespace {

QDateEdit* MakeDateEdit(const QString& name, QWidget* parent) {
    auto* edit = new TDateBox(parent);
    edit->setAccessibleName(name);
    return edit;
}

} // namespace

DateFilterEditor::DateFilterEditor(QWidget* parent) : FilterPopup(QStringLiteral("Date filter"), parent) {
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    const char* captions[4] = {"&None", "&Relative", "&Date", "R&ange"};
    // The mode number is array index, button id and grid row at once. The captions must therefore
    // stand in the order of the dm constants by which EnableChosen indexes m_modes, and the
    // controls of a mode are placed in the grid row of the same number.
    for (int mode = 0; mode < 4; ++mode) {
        m_modes[mode] = new QRadioButton(QString::fromLatin1(captions[mode]), this);
        // The ampersand marks the shortcut letter and would otherwise be part of the accessible
        // name.
        m_modes[mode]->setAccessibleName(QString::fromLatin1(captions[mode]).remove(QLatin1Char('&')));
        group->addButton(m_modes[mode], mode);
        grid->addWidget(m_modes[mode], mode, 0);
    }
    m_period = new QComboBox(this);
    m_period->setAccessibleName(QStringLiteral("Period"));
    for (int period = 0; period < kFilterPeriodCount; ++period) {
        m_period->addItem(QString::fromStdString(FilterPeriodName(period)));
    }
    grid->addWidget(m_period, 1, 1, 1, 3);

    m_operator = new QComboBox(this);
    m_operator->setAccessibleName(QStringLiteral("Comparison"));
    for (int op = 0; op < kFilterOperatorCount; ++op) {
        m_operator->addItem(QString::fromStdString(FilterOperatorName(op)));
    }
    m_single = MakeDateEdit(QStringLiteral("Date"), this);
    grid->addWidget(m_operator, 2, 1);
    grid->addWidget(m_single, 2, 2, 1, 2);

    m_from = MakeDateEdit(QStringLiteral("From"), this);
    m_to = MakeDateEdit(QStringLiteral("To"), this);
    auto* to = new QLabel(QStringLiteral(" to "), this);
    to->setBuddy(m_to);
    grid->addWidget(m_from, 3, 1);
    grid->addWidget(to, 3, 2);
    grid->addWidget(m_to, 3, 3);
    Body()->addLayout(grid);

    m_showEmpty = new QCheckBox(QStringLiteral("&Show task without date"), this);
    m_showEmpty->setAccessibleName(QStringLiteral("Show task without date"));
    Body()->addWidget(m_showEmpty);

    // Switching modes toggles two buttons, one off and one on. Only the one switched on is acted
    // upon, so the work is done once per switch.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            EnableChosen();
            MarkModified();
        }
    });
    connect(m_period, &QComboBox::currentIndexChanged, this, &DateFilterEditor::MarkModified);
    connect(m_operator, &QComboBox::currentIndexChanged, this, &DateFilterEditor::MarkModified);
    for (QDateEdit* edit : {m_single, m_from, m_to}) {
        connect(edit, &QDateEdit::dateChanged, this, &DateFilterEditor::MarkModified);
    }
    connect(m_showEmpty, &QCheckBox::toggled, this, &DateFilterEditor::MarkModified);
}

void DateFilterEditor::Load(const TTMDateFilterDataObject& object) {
    // An unknown mode is treated as 0, "None".
    const int mode = object.Mode < 4 ? object.Mode : 0;
    m_modes[mode]->setChecked(true);
    // A stored number beyond the list falls back to entry 1 for the period and entry 0 for the
    // comparison, so both boxes always get an index from the stored range.
    m_period->setCurrentIndex(object.Period < kFilterPeriodCount ? object.Period : 1);
    m_operator->setCurrentIndex(object.Operator < kFilterOperatorCount ? object.Operator : 0);
    m_single->setDate(ToQDate(object.SingleDate));
    m_from->setDate(ToQDate(object.RangeFrom));
    m_to->setDate(ToQDate(object.RangeTo));
    // Where the choice is not offered the box is both hidden and unticked, so an earlier load
    // leaves no tick behind.
    m_showEmpty->setVisible(object.ShowEmptyOffered);
    m_showEmpty->setChecked(object.ShowEmptyOffered && object.ShowEmpty);
    // Needed even after setChecked: if that mode was already chosen by an earlier load, no toggle
    // fires and the handler does not run.
    EnableChosen();
    SetModified(false);
    m_modes[mode]->setFocus();
}

void DateFilterEditor::Store(TTMDateFilterDataObject& object) const {
    // Mode keeps its old value if no button is checked, as is the case before the first Load.
    for (int mode = 0; mode < 4; ++mode) {
        if (m_modes[mode]->isChecked()) {
            object.Mode = static_cast<std::uint8_t>(mode);
        }
    }
    // The values of all modes are stored, not just those of the chosen one, so a range survives
    // while the mode is "Relative".
    object.Period = static_cast<std::uint8_t>(m_period->currentIndex());
    object.Operator = static_cast<std::uint8_t>(m_operator->currentIndex());
    object.SingleDate = FromQDate(m_single->date());
    object.RangeFrom = FromQDate(m_from->date());
    object.RangeTo = FromQDate(m_to->date());
    object.ShowEmpty = object.ShowEmptyOffered && m_showEmpty->isChecked();
}

// Reads the state from the radio buttons, so it must run after they are set. The controls are only
// disabled, not cleared, and keep their values for a later switch back.
void DateFilterEditor::EnableChosen() {
    m_period->setEnabled(m_modes[dmRelative]->isChecked());
    m_operator->setEnabled(m_modes[dmCompare]->isChecked());
    m_single->setEnabled(m_modes[dmCompare]->isChecked());
    m_from->setEnabled(m_modes[dmRange]->isChecked());
    m_to->setEnabled(m_modes[dmRange]->isChecked());
    // The tick matters only with a condition in force, so "None" disables it; Store still saves
    // it.
    m_showEmpty->setEnabled(!m_modes[dmNone]->isChecked());
}

} // namespace listora
