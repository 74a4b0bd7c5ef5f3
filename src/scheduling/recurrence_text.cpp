/*
 * Turns the bit sets of the recurrence rules into the wording of their summaries. Slot 0 of each
 * name table is blank, so a bit number serves directly as the index. JoinedNames masks its set
 * through ValidBits first, so it asks RuleItemName only for entries that exist.
 */
#include "scheduling/recurrence_text.h"

#include "scheduling/calendar_days.h"

#include <array>
#include <cmath>
#include <string_view>

namespace listora {

namespace {

constexpr std::array<std::string_view, 13> kMonthNames{"",        "January",  "February", "March",  "April",
                                                       "May",     "June",     "July",     "August", "September",
                                                       "October", "November", "December"};
constexpr std::array<std::string_view, 8> kWeekDayNames{"",         "Monday", "Tuesday",  "Wednesday",
                                                        "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 6> kWeekOfMonthNames{"", "1st", "2nd", "3rd", "4th", "Last"};

} // namespace

// The index is not range-checked: bit must lie between 0 and RuleItemCount(table), or the read
// runs past the array.
std::string_view RuleItemName(RuleNames table, int bit) {
    switch (table) {
    case RuleNames::Months:
        return kMonthNames[static_cast<std::size_t>(bit)];
    case RuleNames::WeekDays:
        return kWeekDayNames[static_cast<std::size_t>(bit)];
    case RuleNames::WeeksOfMonth:
        return kWeekOfMonthNames[static_cast<std::size_t>(bit)];
    }
    return {};
}

// The blank slot 0 is not counted: 13 month entries give 12.
int RuleItemCount(RuleNames table) {
    switch (table) {
    case RuleNames::Months:
        return static_cast<int>(kMonthNames.size()) - 1;
    case RuleNames::WeekDays:
        return static_cast<int>(kWeekDayNames.size()) - 1;
    case RuleNames::WeeksOfMonth:
        return static_cast<int>(kWeekOfMonthNames.size()) - 1;
    }
    return 0;
}

std::uint32_t ValidBits(RuleNames table, std::uint32_t set) {
    switch (table) {
    case RuleNames::Months:
        return set & kAllMonths;
    case RuleNames::WeekDays:
        return set & kAllWeekDays;
    case RuleNames::WeeksOfMonth:
        return set & kAllWeeksOfMonth;
    }
    return 0;
}

// Week days 0x0A has bits 1 and 3 set and gives " Monday, Wednesday"; the leading space stays, so
// a caller can append the text straight after a word.
std::string JoinedNames(RuleNames table, std::uint32_t set) {
    const std::uint32_t bits = ValidBits(table, set);
    std::string text;
    for (int bit = 1; bit < 16; ++bit) {
        if (bits & (1u << bit)) {
            text += ' ';
            text += RuleItemName(table, bit);
            text += ',';
        }
    }
    // A set without valid bits leaves the text empty, and pop_back on an empty string is
    // undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

// The cast wraps modulo 2^32, so -1 reads as 4294967295.
std::string UnsignedText(std::int32_t value) {
    return std::to_string(static_cast<std::uint32_t>(value));
}

std::string RuleDateText(const LocaleFormats& locale, DateTime value) {
    return locale.FormatForDisplay(value);
}

} // namespace listora
