/*
 * Converts the snooze fields into a delay or an instant, both counted in days, and decides whether
 * they can be accepted. SnoozeRequest and SnoozeMomentPassed build the "At" instant through
 * SnoozeAtMoment, so they agree on what counts as past.
 */
#include "scheduling/reminder_snooze.h"

namespace listora {

namespace {

constexpr DateTime kStartDelay = 5.0 / kMinutesPerDay;

} // namespace

DateTime SnoozeDelta(double value, SnoozeUnit unit) {
    switch (unit) {
    case SnoozeUnit::Minutes:
        // 90 minutes become 0.0625 of a day.
        return value / kMinutesPerDay;
    case SnoozeUnit::Hours:
        return value / kHoursPerDay;
    case SnoozeUnit::Days:
        return value;
    case SnoozeUnit::Weeks:
        return value * 7.0;
    }
    return 0.0;
}

DateTime SnoozeAtMoment(DateTime date, DateTime time) {
    return DatePart(date) + TimePart(time);
}

std::optional<DateTime> SnoozeRequest(const SnoozeFields& fields, DateTime now) {
    // Written as a negated comparison so that NaN is refused too. A blank number also blocks the
    // "At" choice.
    if (!fields.value.has_value() || !(*fields.value > 0.0)) {
        return std::nullopt;
    }
    if (fields.unitIndex < 0 || fields.unitIndex >= static_cast<int>(kSnoozeUnitTexts.size())) {
        return std::nullopt;
    }
    const DateTime delta = SnoozeDelta(*fields.value, static_cast<SnoozeUnit>(fields.unitIndex));
    if (fields.remindIn) {
        return delta > 0.0 ? std::optional<DateTime>(delta) : std::nullopt;
    }
    // For "At" the delta still comes from the number and unit; its presence only signals
    // acceptance, and the instant itself is not returned.
    return SnoozeAtMoment(fields.date, fields.time) > now ? std::optional<DateTime>(delta) : std::nullopt;
}

bool SnoozeMomentPassed(const SnoozeFields& fields, DateTime now) {
    return !fields.remindIn && !(SnoozeAtMoment(fields.date, fields.time) > now);
}

SnoozeFields StartSnoozeFields(DateTime now, bool remindIn) {
    SnoozeFields fields;
    fields.remindIn = remindIn;
    const DateTime start = now + kStartDelay;
    fields.date = DatePart(start);
    fields.time = TimePart(start);
    return fields;
}

} // namespace listora
