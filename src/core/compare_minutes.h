#pragma once

#include "core/date_time.h"

namespace listora {

// Compares two instants at minute precision: 0 when they are less than one whole minute apart, else 1
// when a is the later and -1 when it is the earlier. Instants exactly one minute apart (one made by
// subtracting a minute from the other) are never taken as equal. An instant that is not a number
// compares as equal to everything.
int CompareMinutes(DateTime a, DateTime b);

} // namespace listora
