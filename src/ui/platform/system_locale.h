#pragma once

#include "core/locale_formats.h"

#include <QLocale>

namespace listora {

// The date, time and number conventions of a locale.
LocaleFormats LocaleFormatsOf(const QLocale& locale);
// The user's conventions: those of the application's locale, which is the system's unless a test sets one.
LocaleFormats SystemLocaleFormats();

} // namespace listora
