#pragma once

#include "scheduling/recurrence_rule_base.h"

#include <cstdint>

namespace listora {

// Every EveryYears years on Start's month and day. In a year without 29 February a rule that starts on
// that day falls on the 28th.
class TTMRecurrenceRuleAnnually final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleAnnually(const listora::ModelContext& context);

    std::int32_t GetEveryYears() const { return m_everyYears; }
    void SetEveryYears(std::int32_t years) { m_everyYears = years; }

    std::string Describe() const override;
    void LoadFromArchive(TTMArch& archive) override;
    void SaveToArchive(TTMArch& archive) const override;
    void Assign(const ITMRecurrenceRule& source) override;
    bool IsEqual(const ITMRecurrenceRule& other) const override;
    listora::DateTime KindNext(listora::DateTime after) const override;

protected:
    listora::DateTime LastOccurrenceUntil(listora::DateTime end) const override;
    listora::DateTime NthOccurrence(std::int32_t n) const override;

private:
    // The occurrence in the year Start's year + steps × EveryYears; Start when that is no calendar date.
    listora::DateTime OccurrenceAfterSteps(std::int64_t steps) const;

    std::int32_t m_everyYears = 1;
};

} // namespace listora
