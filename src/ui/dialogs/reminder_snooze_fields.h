#pragma once

#include "core/date_time.h"
#include "scheduling/reminder_snooze.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace listora {

class TDateBox;

// The "Remind once again:" part of the reminder window: "At" a date and time, or "In" a number of
// minutes, hours, days or weeks, and the "Snooze" button. Only the fields of the selected choice are
// enabled. The fields check nothing themselves: the window reads them whole when "Snooze" is pressed.
class TReminderSnoozeFields final : public QWidget {
    Q_OBJECT

public:
    explicit TReminderSnoozeFields(QWidget* parent = nullptr);

    // The fields as the user left them; a blank number box has no value.
    SnoozeFields Fields() const;
    // Value 1 "Minutes", and the date and time boxes at now + 5 minutes. The "At"/"In" choice stays.
    void Reset(DateTime now);

    bool IsRemindInSelected() const;
    DateTime ReminderDate() const;
    // The time of day in the time box, hours and minutes.
    DateTime ReminderTime() const;

    // Enables the fields of the selected choice and disables the others.
    void UpdateEnabling();

Q_SIGNALS:
    void snoozeClicked();

private:
    QRadioButton* m_at;
    TDateBox* m_date;
    QTimeEdit* m_time;
    QRadioButton* m_in;
    QSpinBox* m_value;
    QComboBox* m_kind;
    QPushButton* m_snooze;
};

} // namespace listora
