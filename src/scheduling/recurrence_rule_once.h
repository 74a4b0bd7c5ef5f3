/*
 * Declares the rule with a single occurrence. It adds no fields, so loading, saving, assigning and
 * comparing are inherited from the base as they are.
 */
#pragma once

#include "scheduling/recurrence_rule_base.h"

namespace listora {

// A one-off: its only occurrence is Start.
class TTMRecurrenceRuleOnce final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleOnce(const listora::ModelContext& context);

    std::string Describe() const override;
    listora::DateTime KindNext(listora::DateTime after) const override;

protected:
    listora::DateTime LastOccurrenceUntil(listora::DateTime end) const override;
    listora::DateTime NthOccurrence(std::int32_t n) const override;
};

} // namespace listora
