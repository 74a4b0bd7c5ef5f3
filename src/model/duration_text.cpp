#include "model/duration_text.h"

#include <cmath>
#include <cstdint>

namespace listora {

namespace {

// Far beyond any real estimate, and small enough that the millisecond count stays exact.
constexpr double kLargestDuration = 3.0e6;

struct DurationParts {
    std::int64_t days = 0;
    int hour = 0;
    int minute = 0;
};

// Days, hour and minute of a non-negative duration read as a date-time; one rounding to the
// millisecond keeps the three consistent (23:59:59.9999 is the next day, not day 0 at 24:00).
DurationParts Split(double duration) {
    constexpr auto kMsPerDay = static_cast<std::int64_t>(kMillisecondsPerDay);
    const auto ms = static_cast<std::int64_t>(std::llround(duration * kMillisecondsPerDay));
    const std::int64_t timeOfDay = ms % kMsPerDay;
    return {ms / kMsPerDay, static_cast<int>(timeOfDay / 3'600'000), static_cast<int>(timeOfDay / 60'000 % 60)};
}

} // namespace

DurationForm DurationFormOf(int roundEA) {
    switch (roundEA) {
    case 1:
        return DurationForm::InHours;
    case 2:
        return DurationForm::InDays;
    default:
        return DurationForm::Default;
    }
}

std::string DurationText(DateTime duration, DurationForm form) {
    if (!std::isfinite(duration) || std::fabs(duration) > kLargestDuration) {
        return {};
    }
    if (duration < 0) {
        return "-" + DurationText(-duration, form);
    }
    std::string text;
    switch (form) {
    case DurationForm::InHours: {
        const DurationParts p = Split(duration);
        text = std::to_string(p.days * 24 + p.hour) + "h " + std::to_string(p.minute) + "m";
        break;
    }
    case DurationForm::InDays: {
        const DurationParts p = Split(duration + 1.0 / 48.0);
        text = std::to_string(p.days) + "d " + std::to_string(p.hour) + "h";
        break;
    }
    case DurationForm::Default:
    default: {
        const DurationParts p = Split(duration);
        if (p.days > 0) {
            text = std::to_string(p.days) + "d";
        }
        if (p.hour > 0) {
            text += " " + std::to_string(p.hour) + "h";
        }
        text += " " + std::to_string(p.minute) + "m";
        break;
    }
    }
    return text;
}

} // namespace listora
