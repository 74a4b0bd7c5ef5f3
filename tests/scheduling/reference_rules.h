#pragma once

#include "core/date_time.h"
#include "core/itm_recurrence_rule.h"
#include "core/model_context.h"
#include "core/task_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace listora::test {

// Every field of a rule of any kind, as plain data.
struct RuleFields {
    TRecurrenceKind kind = rkDaily;
    DateTime start = 0.0;
    TRangeKind rangeKind = reNoEnd;
    std::int32_t occurrenceCount = 10;
    DateTime endDate = 0.0;
    std::int32_t hours = 1;
    std::int32_t minutes = 0;
    std::int32_t days = 1;
    std::int32_t everyWeeks = 1;
    std::uint16_t months = 0x1FFE;
    std::uint8_t weekDays = 0xFE;
    std::uint8_t weekMode = 0;
    std::uint8_t weeksOfMonth = 0x3E;
    std::int32_t dayOfMonth = 1;
    std::int32_t everyYears = 1;

    std::string Text() const;
};

// A rule made through the real factory and given these fields.
std::unique_ptr<ITMRecurrenceRule> MakeRule(const ModelContext& context, const RuleFields& fields);

// The occurrences computed the slow and obvious way: stepping from Start one interval or one day, month or
// year at a time and scanning the series again from Start for the range end. Where the plain steps would
// never stop the answers are the program's: a rule with a non-positive step, or a weekly rule none of whose
// days can ever come (searched for one whole 400-year cycle), yields Start, and a series whose next link
// does not move on ends there. A weekly rule that can never match never occurs. Only the bits that name a
// month, weekday or week count in the sets.
namespace reference {

// Whether any day of one whole 400-year cycle from the start passes the weekly test.
bool WeeklyCanMatch(const RuleFields& fields);
int WeekOfMonth(DateTime d);
int WeeksInMonth(DateTime d);
DateTime KindNext(const RuleFields& fields, DateTime after);
DateTime RangeEnd(const RuleFields& fields);
DateTime NextOccurrence(const RuleFields& fields, DateTime after);
bool NeverOccurs(const RuleFields& fields);

} // namespace reference

} // namespace listora::test
