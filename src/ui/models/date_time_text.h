#pragma once

#include "core/date_time.h"
#include "core/locale_formats.h"

#include <QLocale>
#include <QString>

namespace listora {

// The locale's short date with the year in four digits ("21 Dec 2026", "12/21/2026", "21.12.2026"): what
// the windows show and the date boxes write.
QString DisplayDatePattern(const QLocale& locale = QLocale());
// The locale's short time without seconds or time zone ("17:00", "5:00 PM").
QString DisplayTimePattern(const QLocale& locale = QLocale());

// The user's conventions with the two patterns above as short date and short time, for
// LocaleFormats::FormatForDisplay.
LocaleFormats DisplayLocaleFormats(const QLocale& locale = QLocale());

// A date-time, or with withTime false its date alone, as every window shows it.
QString DateTimeDisplayText(DateTime value, bool withTime = true);

} // namespace listora
