#pragma once

#include "core/locale_formats.h"

namespace listora {

// The user's date, time and number conventions, read from the system locale.
LocaleFormats SystemLocaleFormats();

} // namespace listora
