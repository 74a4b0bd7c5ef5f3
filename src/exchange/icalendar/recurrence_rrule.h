#pragma once

#include "core/date_time.h"
#include "core/task_types.h"

#include <string>
#include <string_view>

namespace listora {

class ITMRecurrenceRule;
class ITMRecurrenceRuleList;

// The rule list of a task in its archive form as text (Base64), which reads back into the same rules.
std::string RuleListText(const ITMRecurrenceRuleList& rules);
// The rule list as the database stores it, the bytes RuleListText encodes.
std::string RuleListBytes(const ITMRecurrenceRuleList& rules);
// False (and the list unchanged) when the text is no rule list.
bool ReadRuleListText(std::string_view text, ITMRecurrenceRuleList& rules);

// The RFC 5545 RRULE value (without the name) that yields exactly the occurrences of the rule from its
// first occurrence on, or empty when RFC 5545 cannot say the rule exactly (weeks of the month, one-off
// rules, empty sets and values the rule's own search does not use).
std::string ExactRRule(const ITMRecurrenceRule& rule);

} // namespace listora

namespace listora {

// A foreign RRULE as the rule of its kind: hourly and minutely intervals, daily, weekly on days, monthly on
// one day and yearly on the start's day, with COUNT or UNTIL. Returns the kind, or rkOnce (the rule
// unchanged) when the program has no such rule. start is the series' first occurrence.
TRecurrenceKind RuleFromRRule(std::string_view rrule, DateTime start, DateTime until, ITMRecurrenceRuleList& rules);

} // namespace listora
