/*
 * Builds the "At"/"In" snooze choice and converts its boxes to and from a SnoozeFields. Switching
 * a radio button runs UpdateEnabling, which leaves only the chosen side usable, but Fields reads
 * both sides and reports which one is selected. Reset refills the boxes from the time it is given.
 * A click on the button goes out as snoozeClicked, and reading and judging the input is left to
 * the receiver.
 */
#include "ui/dialogs/reminder_snooze_fields.h"

#include "ui/models/qt_date_time.h"
#include "ui/views/date_time_box.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <limits>

namespace listora {

namespace {

constexpr int kLargeStep = 5;

// A number box whose Page Up and Page Down step by five, and which stays blank when the user empties
// it and leaves it, rather than quietly bringing the old number back: a blank box snoozes nothing.
class RemindLaterValueBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // QSpinBox would step by ten for these keys. stepBy keeps the result in the range: Page Up
    // takes 1 to 6, Page Down takes 3 to 1.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
            stepBy(event->key() == Qt::Key_PageUp ? kLargeStep : -kLargeStep);
            event->accept();
            return;
        }
        QSpinBox::keyPressEvent(event);
    }

    // The base class would restore the last number here, so a blank box goes round it. The line
    // edit then has to be handed the event directly, or it would not learn that the focus has
    // gone. cleanText ignores surrounding spaces, so a box holding only spaces counts as blank.
    void focusOutEvent(QFocusEvent* event) override {
        if (cleanText().isEmpty()) {
            lineEdit()->event(event);
            QWidget::focusOutEvent(event);
            return;
        }
        QSpinBox::focusOutEvent(event);
    }
};

} // namespace

TReminderSnoozeFields::TReminderSnoozeFields(QWidget* parent)
    : QWidget(parent), m_at(new QRadioButton(QStringLiteral("&At"), this)), m_date(new TDateBox(this)),
      m_time(new TTimeBox(this)), m_in(new QRadioButton(QStringLiteral("&In"), this)),
      m_value(new RemindLaterValueBox(this)), m_kind(new QComboBox(this)),
      m_snooze(new QPushButton(QStringLiteral("&Snooze"), this)) {
    auto* caption = new QLabel(QStringLiteral("Remind once again:"), this);

    m_at->setObjectName(QStringLiteral("erReminderAt"));
    m_at->setAccessibleName(QStringLiteral("At"));
    m_at->setChecked(true);
    m_date->setObjectName(QStringLiteral("eReminderDate"));
    m_date->setAccessibleName(QStringLiteral("Remind at date"));
    m_date->setCalendarPopup(true);
    m_date->SetTimeBox(m_time);
    m_time->setObjectName(QStringLiteral("eReminderTime"));
    m_time->setAccessibleName(QStringLiteral("Remind at time"));

    m_in->setObjectName(QStringLiteral("erReminderIn"));
    m_in->setAccessibleName(QStringLiteral("In"));
    m_value->setObjectName(QStringLiteral("eRemindLaterValue"));
    m_value->setAccessibleName(QStringLiteral("Remind in"));
    m_value->setRange(1, std::numeric_limits<int>::max());
    m_value->setKeyboardTracking(true);
    m_kind->setObjectName(QStringLiteral("eRemindLaterKind"));
    m_kind->setAccessibleName(QStringLiteral("Remind in units"));
    // The items stand in the order of kSnoozeUnitTexts, because Fields and Reset use the item's
    // index as the unit index. The length is passed along since a string_view need not end in a
    // null character.
    for (std::string_view unit : kSnoozeUnitTexts) {
        m_kind->addItem(QString::fromLatin1(unit.data(), static_cast<qsizetype>(unit.size())));
    }
    m_kind->setEditable(false);

    m_snooze->setObjectName(QStringLiteral("bSnooze"));
    m_snooze->setAccessibleName(QStringLiteral("Snooze"));
    // Otherwise Enter in another field of the dialog could press this button.
    m_snooze->setAutoDefault(false);

    connect(m_at, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(m_in, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(m_snooze, &QPushButton::clicked, this, &TReminderSnoozeFields::snoozeClicked);

    auto* choices = new QGridLayout;
    choices->addWidget(m_at, 0, 0);
    choices->addWidget(m_date, 0, 1);
    choices->addWidget(m_time, 0, 2);
    choices->addWidget(m_in, 1, 0);
    choices->addWidget(m_value, 1, 1);
    choices->addWidget(m_kind, 1, 2);
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(2, 1);

    auto* button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(m_snooze);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addLayout(choices);
    layout->addLayout(button);

    // "At" was checked before the signals were connected, so the first enabling has to be done by
    // hand.
    UpdateEnabling();
}

SnoozeFields TReminderSnoozeFields::Fields() const {
    SnoozeFields fields;
    // value() still gives the last valid number after the box is emptied, so the text decides: a
    // box cleared of 15 goes out without a value, not as 15.
    if (m_value->cleanText().isEmpty()) {
        fields.value.reset();
    } else {
        fields.value = static_cast<double>(m_value->value());
    }
    fields.unitIndex = m_kind->currentIndex();
    fields.remindIn = IsRemindInSelected();
    fields.date = ReminderDate();
    fields.time = ReminderTime();
    return fields;
}

// The present choice is handed to StartSnoozeFields and the radio buttons are not touched. Date
// and time are both set, as five minutes can cross midnight: 23:57 gives 00:02 on the next day.
void TReminderSnoozeFields::Reset(DateTime now) {
    const SnoozeFields start = StartSnoozeFields(now, IsRemindInSelected());
    // Also refills a box the user left blank.
    m_value->setValue(static_cast<int>(start.value.value_or(1.0)));
    m_kind->setCurrentIndex(start.unitIndex);
    m_date->setDate(ToQDate(start.date));
    m_time->setTime(ToQTime(start.time));
}

bool TReminderSnoozeFields::IsRemindInSelected() const {
    return m_in->isChecked();
}

DateTime TReminderSnoozeFields::ReminderDate() const {
    return FromQDate(m_date->date());
}

DateTime TReminderSnoozeFields::ReminderTime() const {
    return FromQTime(m_time->time());
}

void TReminderSnoozeFields::UpdateEnabling() {
    const bool remindIn = IsRemindInSelected();
    m_value->setEnabled(remindIn);
    m_kind->setEnabled(remindIn);
    m_date->setEnabled(!remindIn);
    m_time->setEnabled(!remindIn);
}

} // namespace listora
