/*
 * Converts between whole minutes and text such as "1.5 days", and builds an editable combo box on
 * that pair. Typed text goes through Commit to the parser and on to SetMinutes, as does a pick
 * from the list; SetMinutes stores the value, rewrites the text and emits minutesChanged only when
 * the value differs. Writing and parsing have to use the same decimal separator, so the
 * constructor settles it before it fills the list.
 */
#include "ui/views/duration_edit.h"

#include "core/text_toolkit.h"
#include "ui/platform/display_text.h"

#include <QLineEdit>
#include <QLocale>
#include <QToolTip>

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace listora {

namespace {

constexpr int kHour = 60;
constexpr int kDay = 24 * kHour;
constexpr int kWeek = 7 * kDay;

// Must stay in ascending order: NearestStandardDurationIndex stops walking as soon as the distance
// grows.
constexpr std::array<int, 25> kStandard{0,         5,          10,         15,         20,         30,        kHour,
                                        2 * kHour, 3 * kHour,  4 * kHour,  5 * kHour,  6 * kHour,  7 * kHour, 8 * kHour,
                                        9 * kHour, 10 * kHour, 11 * kHour, 12 * kHour, 18 * kHour, kDay,      2 * kDay,
                                        3 * kDay,  4 * kDay,   kWeek,      2 * kWeek};

std::string Counted(long long count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// A decimal number with the fewest decimals it needs (at most two here), with the locale's separator.
std::string Decimal(double value, char separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text(buffer);
    // The zeros stop at the decimal separator at the latest, so 10.00 ends as "10" and not "1",
    // while 1.50 ends as "1.5".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

int UnitMinutes(std::string_view unit) {
    struct Unit {
        const char* singular;
        int minutes;
    };
    constexpr std::array<Unit, 4> units{{{"minute", 1}, {"hour", kHour}, {"day", kDay}, {"week", kWeek}}};
    for (const Unit& u : units) {
        // The four first letters differ, so a single letter names one unit only. An empty unit
        // matches nothing and falls through to 1, which makes a bare number minutes.
        const std::string singular(u.singular);
        if (SameTextIgnoringCase(unit, singular) || SameTextIgnoringCase(unit, singular + "s") ||
            SameTextIgnoringCase(unit, singular.substr(0, 1))) {
            return u.minutes;
        }
    }
    return 1;
}

} // namespace

std::string DurationEditText(int minutes, char decimalSeparator) {
    // Widened before the sign is dropped, so the smallest int has a magnitude too and the products
    // below cannot overflow.
    const long long m = std::llabs(static_cast<long long>(minutes));
    // Zero is a multiple of a week as well; without the first test it would read "0 weeks" instead
    // of "0 minutes".
    if (m > 0 && m % kWeek == 0) {
        return Counted(m / kWeek, "week");
    }
    // The remainder is zero when two decimals express the days exactly: 2160 gives 216000 % 1440 =
    // 0 and "1.5 days", while 1500 leaves a remainder and goes on to "25 hours".
    if (m >= kDay && (m * 100) % kDay == 0) {
        const double days = static_cast<double>(m) / kDay;
        return Decimal(days, decimalSeparator) + (m == kDay ? " day" : " days");
    }
    // One decimal of an hour is 6 minutes: 90 gives 900 % 60 = 0 and "1.5 hours", but 100 leaves
    // 40 and stays "100 minutes".
    if (m < kHour || (m * 10) % kHour != 0) {
        return Counted(m, "minute");
    }
    const double hours = static_cast<double>(m) / kHour;
    return Decimal(hours, decimalSeparator) + (m == kHour ? " hour" : " hours");
}

std::optional<int> ParseDurationEditText(std::string_view text, char decimalSeparator) {
    text = TrimmedAscii(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text = TrimmedAscii(text.substr(1));
    }
    std::string number;
    std::size_t i = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // Both the locale's separator and a point are accepted and stored as a point. A second
            // one ends the number and lands in the unit, where the letter check refuses it, so
            // "1.5.2" gives nothing.
            number += c;
        } else if ((c == decimalSeparator || c == '.') && !separatorSeen) {
            separatorSeen = true;
            number += '.';
        } else {
            break;
        }
    }
    // Catches empty text, a unit without a number and a lone separator.
    if (number.find_first_of("0123456789") == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view unit = TrimmedAscii(text.substr(i));
    for (const char c : unit) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    // "1.5h" gives 1.5 * 60 = 90. A digit string too long for a double becomes infinity and is
    // refused below, before the conversion to int.
    const double minutes = std::strtod(number.c_str(), nullptr) * UnitMinutes(unit);
    if (!std::isfinite(minutes) || minutes > static_cast<double>(INT_MAX)) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(minutes));
}

int StandardDurationCount() {
    return static_cast<int>(kStandard.size());
}

// An index outside the table, negative ones included, throws std::out_of_range.
int StandardDuration(int index) {
    return kStandard.at(static_cast<std::size_t>(index));
}

int NearestStandardDurationIndex(int minutes) {
    const auto distance = [minutes](int index) {
        return std::llabs(static_cast<long long>(kStandard[index]) - minutes);
    };
    int best = 0;
    // The <= carries a tie upwards: 90 is 30 away from both 60 and 120, and the walk ends at 120.
    while (best + 1 < StandardDurationCount() && distance(best + 1) <= distance(best)) {
        ++best;
    }
    return best;
}

TDurationEdit::TDurationEdit(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Keeps Enter from adding the typed text to the list as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    setAccessibleName(QStringLiteral("Duration"));
    const QString separator = QLocale().decimalPoint();
    // The separator is held in one char, so a longer or non-ASCII one is passed over and the point
    // stays in use.
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80) {
        m_decimalSeparator = static_cast<char>(separator.at(0).unicode());
    }
    for (const int minutes : kStandard) {
        addItem(QString::fromStdString(DurationEditText(minutes, m_decimalSeparator)), minutes);
    }
    lineEdit()->setToolTip(QStringLiteral("A number of minutes, or a number and a unit: 30m, 1.5h, 2d, 1w"));
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { Commit(); });
    // activated fires for the user's choice only, so the setCurrentIndex in ShowText does not come
    // back here.
    connect(this, &QComboBox::activated, this, [this](int index) { SetMinutes(itemData(index).toInt()); });
    ShowText();
}

QString TDurationEdit::InvalidMessage() {
    return QStringLiteral("You must enter a valid number.");
}

void TDurationEdit::SetMinutes(int minutes) {
    minutes = minutes < 0 ? -minutes : minutes;
    const bool changed = minutes != m_minutes;
    m_minutes = minutes;
    // Runs even for an unchanged value, because the typed text may be another spelling of it: "90"
    // is rewritten as "1.5 hours".
    ShowText();
    if (changed) {
        Q_EMIT minutesChanged(m_minutes);
    }
}

double TDurationEdit::Days() const {
    return static_cast<double>(m_minutes) / kDay;
}

void TDurationEdit::SetDays(double days) {
    const double minutes = std::fabs(days) * kDay;
    // Infinity, NaN and values too large for an int become 0; anything else is rounded to the
    // nearest minute, so 0.5 days is 720.
    SetMinutes(std::isfinite(minutes) && minutes < static_cast<double>(INT_MAX) ? static_cast<int>(std::lround(minutes))
                                                                                : 0);
}

bool TDurationEdit::Commit() {
    const std::optional<int> minutes = ParseDurationEditText(FromDisplayText(currentText()), m_decimalSeparator);
    if (!minutes) {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), InvalidMessage(), this);
        lineEdit()->selectAll();
        return false;
    }
    SetMinutes(*minutes);
    return true;
}

void TDurationEdit::showPopup() {
    setCurrentIndex(NearestStandardDurationIndex(m_minutes));
    QComboBox::showPopup();
}

void TDurationEdit::focusOutEvent(QFocusEvent* event) {
    // Leaving the box confirms the text; text that is no duration gives way to the last good value.
    if (!Commit()) {
        ShowText();
    }
    QComboBox::focusOutEvent(event);
}

void TDurationEdit::ShowText() {
    const QString text = QString::fromStdString(DurationEditText(m_minutes, m_decimalSeparator));
    // A value that is not in the list leaves the current index alone and changes only the text.
    // The text is written last because selecting an item puts that item's own text into the line.
    const int standard = findData(m_minutes);
    if (standard >= 0) {
        setCurrentIndex(standard);
    }
    setEditText(text);
}

} // namespace listora
