#pragma once

#include <QComboBox>

#include <optional>
#include <string>
#include <string_view>

namespace listora {

// A duration in whole minutes as the duration box writes it: whole weeks, days with at most two decimals,
// hours with one decimal, else minutes ("2 weeks", "1.5 days", "25 hours", "45 minutes").
std::string DurationEditText(int minutes, char decimalSeparator = '.');
// Typed text to whole minutes: a number alone is minutes; a unit after it (minute, hour, day, week, by
// its name, plural or first letter, any case) converts it, an unknown unit counts as minutes. The sign is
// dropped. Nothing when the text holds no number or the result does not fit.
std::optional<int> ParseDurationEditText(std::string_view text, char decimalSeparator = '.');
// The standard duration of the drop-down nearest to minutes (a tie goes to the longer one).
int NearestStandardDurationIndex(int minutes);
int StandardDurationCount();
int StandardDuration(int index);

// The duration box of the task editor: a value in whole minutes shown as text, a drop-down of standard
// durations, and typed text checked when it is confirmed (Enter or leaving the box). Text that is not a
// duration is refused with a message beside the box and the last good value stays.
class TDurationEdit final : public QComboBox {
    Q_OBJECT

public:
    explicit TDurationEdit(QWidget* parent = nullptr);

    int Minutes() const { return m_minutes; }
    void SetMinutes(int minutes);
    // The task stores durations in days.
    double Days() const;
    void SetDays(double days);

    // Confirms the typed text; false (with the message shown) when it is not a duration.
    bool Commit();
    static QString InvalidMessage();

    void showPopup() override;

Q_SIGNALS:
    void minutesChanged(int minutes);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowText();

    int m_minutes = 0;
    char m_decimalSeparator = '.';
};

} // namespace listora
