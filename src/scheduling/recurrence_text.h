#pragma once

#include "core/date_time.h"
#include "core/locale_formats.h"

#include <cstdint>
#include <string>
#include <string_view>

// Building blocks of the rules' summaries.
namespace listora {

// Bit n of a set stands for item n; bit 0 is never used.
inline constexpr std::uint16_t kAllMonths = 0x1FFE;
inline constexpr std::uint8_t kAllWeekDays = 0xFE;
inline constexpr std::uint8_t kAllWeeksOfMonth = 0x3E;

enum class RuleNames { Months, WeekDays, WeeksOfMonth };

// The name of item bit (1 up to the count) of the table, as the summaries write it.
std::string_view RuleItemName(RuleNames table, int bit);
int RuleItemCount(RuleNames table);
// Only the bits that stand for an item of the table; an otherwise empty set counts as empty.
std::uint32_t ValidBits(RuleNames table, std::uint32_t set);
// For each item of the set in ascending order a space, its name and a comma; the last comma dropped.
std::string JoinedNames(RuleNames table, std::uint32_t set);
// A 32-bit number as an unsigned value, so a damaged negative count reads as it is stored.
std::string UnsignedText(std::int32_t value);
// The instant in the form the windows show date-times in; empty for an instant that is no calendar date.
std::string RuleDateText(const LocaleFormats& locale, DateTime value);

} // namespace listora
