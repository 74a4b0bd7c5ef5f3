#include "ui/models/date_time_text.h"

#include "ui/platform/display_text.h"
#include "ui/platform/system_locale.h"

#include <QChar>

namespace listora {

namespace {

// A pattern as runs of one letter, quoted texts and other characters, so runs can be changed or dropped.
struct PatternPart {
    QString text;
    QChar letter; // the repeated letter, or null for literal text
};

QList<PatternPart> SplitPattern(const QString& pattern) {
    QList<PatternPart> parts;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype j = i + 1;
        if (c == QLatin1Char('\'')) {
            while (j < pattern.size() && pattern.at(j) != QLatin1Char('\'')) {
                ++j;
            }
            j = qMin(j + 1, pattern.size());
            parts.append({pattern.mid(i, j - i), QChar()});
        } else if (c.isLetter()) {
            while (j < pattern.size() && pattern.at(j) == c) {
                ++j;
            }
            parts.append({pattern.mid(i, j - i), c});
        } else {
            while (j < pattern.size() && !pattern.at(j).isLetter() && pattern.at(j) != QLatin1Char('\'')) {
                ++j;
            }
            parts.append({pattern.mid(i, j - i), QChar()});
        }
        i = j;
    }
    return parts;
}

} // namespace

QString DisplayDatePattern(const QLocale& locale) {
    QString pattern;
    for (const PatternPart& part : SplitPattern(locale.dateFormat(QLocale::ShortFormat))) {
        // Two-digit years are ambiguous in a list of dates that spans decades.
        pattern += part.letter == QLatin1Char('y') ? QStringLiteral("yyyy") : part.text;
    }
    return pattern;
}

QString DisplayTimePattern(const QLocale& locale) {
    QString pattern;
    const QList<PatternPart> parts = SplitPattern(locale.timeFormat(QLocale::ShortFormat));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QChar letter = parts.at(i).letter;
        const bool dropped = letter == QLatin1Char('s') || letter == QLatin1Char('z') || letter == QLatin1Char('t');
        if (dropped) {
            // The separator before seconds or a time zone goes with them.
            if (!pattern.isEmpty() && i > 0 && parts.at(i - 1).letter.isNull()) {
                pattern.chop(parts.at(i - 1).text.size());
            }
            continue;
        }
        pattern += parts.at(i).text;
    }
    return pattern.trimmed();
}

LocaleFormats DisplayLocaleFormats(const QLocale& locale) {
    LocaleFormats formats = LocaleFormatsOf(locale);
    formats.shortDate = FromDisplayText(DisplayDatePattern(locale));
    formats.shortTime = FromDisplayText(DisplayTimePattern(locale));
    return formats;
}

QString DateTimeDisplayText(DateTime value, bool withTime) {
    return ToDisplayText(DisplayLocaleFormats().FormatForDisplay(value, withTime));
}

} // namespace listora
