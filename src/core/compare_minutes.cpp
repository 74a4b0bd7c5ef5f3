#include "core/compare_minutes.h"

#include <cfloat>
#include <cmath>

namespace listora {

int CompareMinutes(DateTime a, DateTime b) {
    const double minutes = std::fabs(a - b) * kMinutesPerDay;
    // The subtraction is exact to a few units in the last place of the larger operand; that much is
    // added back so a minute made by arithmetic on day numbers is still a whole minute.
    const double slack = (std::fabs(a) + std::fabs(b)) * kMinutesPerDay * (8 * DBL_EPSILON);
    if (!(minutes + slack >= 1.0))
        return 0;
    return a > b ? 1 : -1;
}

} // namespace listora
