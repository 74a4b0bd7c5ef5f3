#pragma once

#include "core/locale_formats.h"

class ITMRecurrenceRuleFactory;

namespace listora {

class Clock;
class Prompter;


// What the model needs from its surroundings: the time, a way to ask the user, the user's
// formats and the display options that change how model texts read. The kernel owns one and
// hands it to its managers; the settings handlers update the options while the program runs.
struct ModelContext {
    const Clock* clock = nullptr;
    Prompter* prompter = nullptr;
    // The one factory of recurrence rules; every task's rule list is made through it.
    const ITMRecurrenceRuleFactory* ruleFactory = nullptr;
    LocaleFormats locale;
    // Display form of estimated and actual time: 0 days, hours and minutes; 1 in hours; 2 in days.
    int roundEA = 0;
};

} // namespace listora
