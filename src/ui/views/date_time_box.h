#pragma once

#include <QDateEdit>
#include <QLocale>
#include <QPalette>
#include <QTimeEdit>

class QLineEdit;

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

// How the date and time boxes refuse text: it stays, selected and in red, with a message beside the box.
class TypedBoxRefusal {
public:
    explicit TypedBoxRefusal(QAbstractSpinBox& box);

    // With afterKeyRelease the message waits for the confirming key's release, which would hide it at once.
    void Refuse(QLineEdit& line, const QString& message, bool afterKeyRelease);
    void KeyReleased();
    void Clear(QLineEdit& line);

private:
    void Show();

    QAbstractSpinBox& m_box;
    QPalette m_palette;
    QString m_message;
    bool m_refused = false;
    bool m_waitingForRelease = false;
};

// What the date box and the time box share: typed text is read whole and refused when the box cannot take
// it, Tab and Shift+Tab leave a box whose text it takes, a shortcut reads the text as it is, and the keyboard
// focus selects the whole text. The box reads and takes its own text.
template <typename Edit> class TypedBox : public Edit {
public:
    explicit TypedBox(QWidget* parent) : Edit(parent), m_refusal(*this) {}

    // Confirms the typed text; false, with the text marked and the message shown, when the box refuses it.
    bool Commit() { return CommitTyped(false); }

protected:
    // Takes the typed text as Commit does; byKey: a key confirmed it (the message waits for its release).
    virtual bool CommitTyped(bool byKey) = 0;
    // Whether the box takes this text.
    virtual bool Reads(const QString& text) const = 0;

    QValidator::State validate(QString& input, int& pos) const override;
    // Text the box refuses stays as typed, for Commit to refuse.
    void fixup(QString& /*input*/) const override {}

    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    TypedBoxRefusal m_refusal;
};

extern template class TypedBox<QDateEdit>;
extern template class TypedBox<QTimeEdit>;

// The date box of every window. Arrow keys still step the day, month or year under the cursor, but typed text
// is read whole: selecting all and typing a date replaces the value, and text that is no date (or outside the
// box's range) is refused when it is confirmed: Enter and Tab keep it in the box, marked, with a message beside
// the box; leaving the box otherwise brings the last good date back. Tab and Shift+Tab leave a box whose text
// is a date.
class TDateBox final : public TypedBox<QDateEdit> {
    Q_OBJECT

public:
    explicit TDateBox(QWidget* parent = nullptr);

    // A time typed after the date goes into this box (the date's companion time box), if set.
    void SetTimeBox(QTimeEdit* box) { m_timeBox = box; }

    static QString InvalidMessage();

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    bool CommitTyped(bool byKey) override;
    bool Reads(const QString& text) const override { return Typed(text).has_value(); }

private:
    std::optional<TypedDate> Typed(const QString& text) const;

    QTimeEdit* m_timeBox = nullptr;
};

// The time box of every window, typed and left like the date box.
class TTimeBox final : public TypedBox<QTimeEdit> {
    Q_OBJECT

public:
    explicit TTimeBox(QWidget* parent = nullptr);

    static QString InvalidMessage();

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    bool CommitTyped(bool byKey) override;
    bool Reads(const QString& text) const override { return ParseTypedTime(text, locale()).has_value(); }
};

} // namespace listora
