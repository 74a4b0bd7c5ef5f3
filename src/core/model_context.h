#pragma once

#include "core/locale_formats.h"

namespace listora {

class ITMRecurrenceRuleFactory;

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
    // The conventions exported files, mails and to-do lists are written with.
    LocaleFormats locale;
    // The conventions the windows show dates with (FormatForDisplay), filled from the user's locale.
    LocaleFormats display;
    // Display form of estimated and actual time: 0 days, hours and minutes; 1 in hours; 2 in days.
    int roundEA = 0;
};

} // namespace listora
