/*
 * Answers every search with Start, whatever date or number is asked for, so KindNext can return a
 * date that is not later than its argument. The summary leaves out the range.
 */
#include "scheduling/recurrence_rule_once.h"

namespace listora {

TTMRecurrenceRuleOnce::TTMRecurrenceRuleOnce(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkOnce) {}

std::string TTMRecurrenceRuleOnce::Describe() const {
    return "  Once, at " + DateText(GetStart()) + ".";
}

listora::DateTime TTMRecurrenceRuleOnce::KindNext(listora::DateTime) const {
    return GetStart();
}

listora::DateTime TTMRecurrenceRuleOnce::LastOccurrenceUntil(listora::DateTime) const {
    return GetStart();
}

listora::DateTime TTMRecurrenceRuleOnce::NthOccurrence(std::int32_t) const {
    return GetStart();
}

} // namespace listora
