#include "ui/platform/system_locale.h"

#include "ui/platform/display_text.h"

#include <QLocale>

namespace listora {

LocaleFormats SystemLocaleFormats() {
    return LocaleFormatsOf(QLocale());
}

LocaleFormats LocaleFormatsOf(const QLocale& locale) {
    LocaleFormats formats;
    formats.shortDate = FromDisplayText(locale.dateFormat(QLocale::ShortFormat));
    formats.longTime = FromDisplayText(locale.timeFormat(QLocale::LongFormat));
    formats.shortTime = FromDisplayText(locale.timeFormat(QLocale::ShortFormat));
    const QString decimal = locale.decimalPoint();
    // The model works on 8-bit text; a separator outside ASCII falls back to the point.
    formats.decimalSeparator =
        decimal.size() == 1 && decimal.at(0).unicode() < 0x80 ? static_cast<char>(decimal.at(0).unicode()) : '.';
    for (int m = 1; m <= 12; ++m) {
        formats.shortMonthNames[static_cast<size_t>(m - 1)] =
            FromDisplayText(locale.monthName(m, QLocale::ShortFormat));
        formats.longMonthNames[static_cast<size_t>(m - 1)] = FromDisplayText(locale.monthName(m, QLocale::LongFormat));
    }
    for (int d = 1; d <= 7; ++d) {
        formats.shortDayNames[static_cast<size_t>(d - 1)] = FromDisplayText(locale.dayName(d, QLocale::ShortFormat));
        formats.longDayNames[static_cast<size_t>(d - 1)] = FromDisplayText(locale.dayName(d, QLocale::LongFormat));
    }
    formats.amText = FromDisplayText(locale.amText());
    formats.pmText = FromDisplayText(locale.pmText());
    return formats;
}

} // namespace listora
