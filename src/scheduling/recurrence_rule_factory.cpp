/*
 * Maps a rule kind to its class and hands each new rule, or an empty list, to the caller, who then
 * owns it. The list is given this factory and makes its own rules through it.
 */
#include "scheduling/recurrence_rule_factory.h"

#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_once.h"
#include "scheduling/recurrence_rule_list.h"
#include "scheduling/recurrence_rule_weekly.h"

#include <stdexcept>
#include <string>

namespace listora {

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleFactory::CreateRule(TRecurrenceKind kind) const {
    switch (kind) {
    case rkHourly:
        return std::make_unique<TTMRecurrenceRuleHourly>(*m_context);
    case rkDaily:
        return std::make_unique<TTMRecurrenceRuleDaily>(*m_context);
    case rkWeekly:
        return std::make_unique<TTMRecurrenceRuleWeekly>(*m_context);
    case rkMonthly:
        return std::make_unique<TTMRecurrenceRuleMonthly>(*m_context);
    case rkAnnually:
        return std::make_unique<TTMRecurrenceRuleAnnually>(*m_context);
    case rkOnce:
        return std::make_unique<TTMRecurrenceRuleOnce>(*m_context);
    }
    // Reached when a number cast to TRecurrenceKind matches no case.
    // TTMRecurrenceRuleList::LoadFromArchive tests the kind before calling and reports a bad one
    // itself.
    throw std::invalid_argument("No recurrence rule of kind " + std::to_string(static_cast<int>(kind)));
}

std::unique_ptr<ITMRecurrenceRuleList> TTMRecurrenceRuleFactory::CreateRuleList() const {
    // The list keeps a pointer to this factory, so the factory must outlive it.
    return std::make_unique<TTMRecurrenceRuleList>(*this);
}

} // namespace listora
