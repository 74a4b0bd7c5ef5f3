/*
 * Declares the rule that repeats after a fixed span of hours and minutes, which are stored apart
 * and joined only when an interval is needed. Both fields take part in loading, saving, assigning,
 * comparing and describing.
 */
#pragma once

#include "scheduling/recurrence_rule_base.h"

#include <cstdint>

namespace listora {

// Every Hours hours and Minutes minutes from Start.
class TTMRecurrenceRuleHourly final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleHourly(const listora::ModelContext& context);

    std::int32_t GetHours() const { return m_hours; }
    void SetHours(std::int32_t hours) { m_hours = hours; }
    std::int32_t GetMinutes() const { return m_minutes; }
    // Minutes are not carried into hours: 90 stays 90 here and in the summary.
    void SetMinutes(std::int32_t minutes) { m_minutes = minutes; }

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
    // The whole step between two occurrences; the searches and GetRangeEnd get it from here, so
    // they agree.
    std::int64_t IntervalMs() const;

    std::int32_t m_hours = 1;
    std::int32_t m_minutes = 0;
};

} // namespace listora
