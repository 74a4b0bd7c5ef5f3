#pragma once

#include <QDateEdit>
#include <QLocale>
#include <QTimeEdit>

#include <optional>

namespace listora {

// A whole date typed into a date box, and the time typed after it, if any.
struct TypedDate {
    QDate date;
    std::optional<QTime> time;
};

// The dates a user may type: the box's own form (DisplayDatePattern), the locale's short date (two-digit years
// fall in this century) or ISO "2026-12-21", with one- or two-digit days and months; optionally followed by a
// time (ISO also after a "T"). Nothing for any other text.
std::optional<TypedDate> ParseTypedDate(const QString& text, const QLocale& locale = QLocale());
// The times a user may type: the locale's short time, or hours and minutes on the 24-hour clock, seconds
// allowed.
std::optional<QTime> ParseTypedTime(const QString& text, const QLocale& locale = QLocale());

// The date box of every window. Arrow keys still step the day, month or year under the cursor, but typed text
// is read whole: selecting all and typing a date replaces the value, and text that is no date (or outside the
// box's range) is refused with a message beside the box when it is confirmed (Enter or leaving the box); the
// last good date stays. Tab and Shift+Tab leave the box.
class TDateBox final : public QDateEdit {
    Q_OBJECT

public:
    explicit TDateBox(QWidget* parent = nullptr);

    // A time typed after the date goes into this box (the date's companion time box), if set.
    void SetTimeBox(QTimeEdit* box) { m_timeBox = box; }

    // Confirms the typed text; false, with the message shown, when it is no date the box accepts.
    bool Commit();
    static QString InvalidMessage();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::optional<TypedDate> Typed(const QString& text) const;

    QTimeEdit* m_timeBox = nullptr;
};

// The time box of every window, typed and left like the date box.
class TTimeBox final : public QTimeEdit {
    Q_OBJECT

public:
    explicit TTimeBox(QWidget* parent = nullptr);

    bool Commit();
    static QString InvalidMessage();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace listora
