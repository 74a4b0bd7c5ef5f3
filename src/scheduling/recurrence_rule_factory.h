#pragma once

#include "core/itm_recurrence_rule_factory.h"
#include "core/model_context.h"

namespace listora {

// Makes the rules of every kind with their defaults; their start and end date are the context clock's
// "now" and their summaries use the context's formats.
class TTMRecurrenceRuleFactory final : public ITMRecurrenceRuleFactory {
public:
    explicit TTMRecurrenceRuleFactory(const listora::ModelContext& context) : m_context(&context) {}

    // Throws std::invalid_argument for a kind outside rkHourly..rkOnce.
    std::unique_ptr<ITMRecurrenceRule> CreateRule(TRecurrenceKind kind) const override;
    std::unique_ptr<ITMRecurrenceRuleList> CreateRuleList() const override;

private:
    const listora::ModelContext* m_context;
};

} // namespace listora
