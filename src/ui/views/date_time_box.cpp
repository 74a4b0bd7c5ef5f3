#include "ui/views/date_time_box.h"

#include "ui/models/date_time_text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolTip>

namespace listora {

namespace {

// Longer text is no date or time; the box refuses the keystroke.
constexpr qsizetype kLongestText = 64;

// "dd" and "MM" read one digit as well: "1.2.2026" under "dd.MM.yyyy".
QString WithShortNumbers(QString pattern) {
    static const QRegularExpression twoDigits(QStringLiteral("(?<![dM])(dd|MM)(?![dM])"));
    QRegularExpressionMatch match;
    while ((match = twoDigits.match(pattern)).hasMatch()) {
        pattern.replace(match.capturedStart(), 2, match.captured(1).left(1));
    }
    return pattern;
}

bool HasTwoDigitYear(const QString& pattern) {
    return pattern.contains(QStringLiteral("yy")) && !pattern.contains(QStringLiteral("yyy"));
}

QStringList DatePatterns(const QLocale& locale) {
    QStringList patterns{DisplayDatePattern(locale), locale.dateFormat(QLocale::ShortFormat),
                         QStringLiteral("yyyy-MM-dd")};
    const QStringList given = patterns;
    for (const QString& pattern : given) {
        patterns.append(WithShortNumbers(pattern));
    }
    patterns.removeDuplicates();
    return patterns;
}

QStringList TimePatterns(const QLocale& locale) {
    QStringList patterns{DisplayTimePattern(locale), locale.timeFormat(QLocale::ShortFormat), QStringLiteral("H:mm"),
                         QStringLiteral("H:mm:ss")};
    patterns.removeDuplicates();
    return patterns;
}

constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Text the box's keys type into it: read whole, not section by section.
bool IsTypingKey(const QKeyEvent& event) {
    if (event.modifiers() & kShortcutModifiers) {
        return false;
    }
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        return true;
    }
    return !event.text().isEmpty() && event.text().at(0).isPrint();
}

// A key that may be a window's shortcut rather than typing.
bool IsShortcut(const QEvent& event) {
    return event.type() == QEvent::ShortcutOverride &&
           (static_cast<const QKeyEvent&>(event).modifiers() & kShortcutModifiers);
}

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Typed text goes into the line unread: the spin box would read every keystroke as a section and put its last
// value back over text that is not yet a whole date. Commit reads it.
void TypeWhole(QLineEdit& line, QKeyEvent& event) {
    const QSignalBlocker quiet(&line);
    line.event(&event);
}

// Another window or a popup menu takes the focus for a while: the typed text waits for the user's return.
bool KeepsText(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Reached by the keyboard or given the focus by its window, the box's text is selected whole, ready to be typed
// over; a click places the cursor.
bool SelectsWholeText(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

std::optional<TypedDate> ParseTypedDate(const QString& text, const QLocale& locale) {
    QString simple = text.simplified();
    static const QRegularExpression isoWithTime(QStringLiteral("^(\\d{4}-\\d{1,2}-\\d{1,2})T"));
    simple.replace(isoWithTime, QStringLiteral("\\1 "));
    const QStringList words = simple.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pattern : DatePatterns(locale)) {
        // The date takes as many words as its pattern; a time may follow.
        const qsizetype dateWords = pattern.simplified().count(QLatin1Char(' ')) + 1;
        if (words.size() < dateWords) {
            continue;
        }
        QDate date = locale.toDate(words.mid(0, dateWords).join(QLatin1Char(' ')), pattern);
        if (!date.isValid()) {
            continue;
        }
        if (HasTwoDigitYear(pattern)) {
            date = date.addYears(100);
        }
        if (words.size() == dateWords) {
            return TypedDate{date, std::nullopt};
        }
        if (const std::optional<QTime> time = ParseTypedTime(words.mid(dateWords).join(QLatin1Char(' ')), locale)) {
            return TypedDate{date, time};
        }
    }
    return std::nullopt;
}

std::optional<QTime> ParseTypedTime(const QString& text, const QLocale& locale) {
    const QString simple = text.simplified();
    for (const QString& pattern : TimePatterns(locale)) {
        const QTime time = locale.toTime(simple, pattern);
        if (time.isValid()) {
            return time;
        }
    }
    return std::nullopt;
}

TypedBoxRefusal::TypedBoxRefusal(QAbstractSpinBox& box) : m_box(box) {}

void TypedBoxRefusal::Refuse(QLineEdit& line, const QString& message, bool afterKeyRelease) {
    if (!m_refused) {
        m_palette = line.palette();
    }
    m_refused = true;
    QPalette red = m_palette;
    red.setColor(QPalette::Text, Qt::red);
    line.setPalette(red);
    line.selectAll();
    m_message = message;
    // A tool tip goes away at the next key release: the one of the key that confirmed the text waits.
    m_waitingForRelease = afterKeyRelease;
    if (!afterKeyRelease) {
        Show();
    }
}

void TypedBoxRefusal::KeyReleased() {
    if (m_waitingForRelease) {
        m_waitingForRelease = false;
        Show();
    }
}

void TypedBoxRefusal::Clear(QLineEdit& line) {
    if (m_refused) {
        line.setPalette(m_palette);
        m_refused = false;
    }
    m_waitingForRelease = false;
}

void TypedBoxRefusal::Show() {
    QToolTip::showText(m_box.mapToGlobal(QPoint(0, m_box.height())), m_message, &m_box);
}

template <typename Edit> bool TypedBox<Edit>::focusNextPrevChild(bool next) {
    // Tab leaves the box instead of walking its sections, unless the text is refused.
    if (!CommitTyped(true)) {
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

template <typename Edit> QValidator::State TypedBox<Edit>::validate(QString& input, int& /*pos*/) const {
    if (input.size() > kLongestText) {
        return QValidator::Invalid;
    }
    return Reads(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

template <typename Edit> bool TypedBox<Edit>::event(QEvent* event) {
    // A shortcut (Ctrl+Enter for OK) reads the boxes as they are: a whole date or time typed counts.
    if (IsShortcut(*event) && Reads(this->text())) {
        CommitTyped(false);
    }
    return Edit::event(event);
}

template <typename Edit> void TypedBox<Edit>::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event) && !CommitTyped(true)) {
        event->accept();
        return;
    }
    if (IsTypingKey(*event)) {
        m_refusal.Clear(*this->lineEdit());
        TypeWhole(*this->lineEdit(), *event);
        return;
    }
    Edit::keyPressEvent(event);
}

template <typename Edit> void TypedBox<Edit>::keyReleaseEvent(QKeyEvent* event) {
    Edit::keyReleaseEvent(event);
    m_refusal.KeyReleased();
}

template <typename Edit> void TypedBox<Edit>::focusOutEvent(QFocusEvent* event) {
    if (KeepsText(event->reason())) {
        this->lineEdit()->event(event);
        QWidget::focusOutEvent(event);
        return;
    }
    // Leaving by the mouse: text the box refuses gives way to the last good value, with the message.
    CommitTyped(false);
    m_refusal.Clear(*this->lineEdit());
    Edit::focusOutEvent(event);
}

template <typename Edit> void TypedBox<Edit>::focusInEvent(QFocusEvent* event) {
    Edit::focusInEvent(event);
    if (SelectsWholeText(event->reason())) {
        this->selectAll();
    }
}

template class TypedBox<QDateEdit>;
template class TypedBox<QTimeEdit>;

TDateBox::TDateBox(QWidget* parent) : TypedBox<QDateEdit>(parent) {
    setDisplayFormat(DisplayDatePattern(locale()));
}

QString TDateBox::InvalidMessage() {
    const QLocale locale;
    return QStringLiteral("Type a date such as %1 or 2026-12-21.")
        .arg(locale.toString(QDate(2026, 12, 21), DisplayDatePattern(locale)));
}

std::optional<TypedDate> TDateBox::Typed(const QString& text) const {
    std::optional<TypedDate> typed = ParseTypedDate(text, locale());
    if (!typed || typed->date < minimumDate() || typed->date > maximumDate()) {
        return std::nullopt;
    }
    return typed;
}

bool TDateBox::CommitTyped(bool byKey) {
    const std::optional<TypedDate> typed = Typed(text());
    if (!typed) {
        m_refusal.Refuse(*lineEdit(), InvalidMessage(), byKey);
        return false;
    }
    m_refusal.Clear(*lineEdit());
    setDate(typed->date);
    if (typed->time && m_timeBox != nullptr) {
        m_timeBox->setTime(*typed->time);
    }
    return true;
}

QDateTime TDateBox::dateTimeFromText(const QString& text) const {
    const std::optional<TypedDate> typed = Typed(text);
    return QDateTime(typed ? typed->date : date(), time());
}

TTimeBox::TTimeBox(QWidget* parent) : TypedBox<QTimeEdit>(parent) {
    setDisplayFormat(DisplayTimePattern(locale()));
}

QString TTimeBox::InvalidMessage() {
    const QLocale locale;
    return QStringLiteral("Type a time such as %1 or 17:00.")
        .arg(locale.toString(QTime(17, 0), DisplayTimePattern(locale)));
}

bool TTimeBox::CommitTyped(bool byKey) {
    const std::optional<QTime> typed = ParseTypedTime(text(), locale());
    if (!typed) {
        m_refusal.Refuse(*lineEdit(), InvalidMessage(), byKey);
        return false;
    }
    m_refusal.Clear(*lineEdit());
    setTime(*typed);
    return true;
}

QDateTime TTimeBox::dateTimeFromText(const QString& text) const {
    return QDateTime(date(), ParseTypedTime(text, locale()).value_or(time()));
}

} // namespace listora
