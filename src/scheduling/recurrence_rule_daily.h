/*
 * Declares the rule that repeats at a fixed number of days, adding one field to the start and
 * range held by the base. A further field would have to go through loading, saving, assigning,
 * comparing and describing as m_days does.
 */
#pragma once

#include "scheduling/recurrence_rule_base.h"

#include <cstdint>

namespace listora {

// Every Days days from Start.
class TTMRecurrenceRuleDaily final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleDaily(const listora::ModelContext& context);

    std::int32_t GetDays() const { return m_days; }
    void SetDays(std::int32_t days) { m_days = days; }

    listora::DateTime GetRangeEnd() const override;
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
    // Worked out afresh on each call, so SetDays has nothing else to update.
    std::int64_t IntervalMs() const;

    std::int32_t m_days = 1;
};

} // namespace listora
