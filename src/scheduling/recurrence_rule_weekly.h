#pragma once

#include "scheduling/recurrence_rule_base.h"

#include <cstdint>

namespace listora {

class WeeklyPattern;

enum TWeekMode : std::uint8_t {
    wmEveryNWeeks = 0,
    wmEvenWeeks = 1,
    wmOddWeeks = 2,
    wmWeeksOfMonth = 3,
};

// On the chosen weekdays of the weeks the mode selects. When no day can ever match, the answer is Start.
class TTMRecurrenceRuleWeekly final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleWeekly(const listora::ModelContext& context);

    std::int32_t GetEveryWeeks() const { return m_everyWeeks; }
    void SetEveryWeeks(std::int32_t weeks) { m_everyWeeks = weeks; }
    // Bit n stands for month n (1 = January).
    std::uint16_t GetMonths() const { return m_months; }
    void SetMonths(std::uint16_t months) { m_months = months; }
    // Bit n stands for ISO weekday n (1 = Monday … 7 = Sunday).
    std::uint8_t GetWeekDays() const { return m_weekDays; }
    void SetWeekDays(std::uint8_t weekDays) { m_weekDays = weekDays; }
    TWeekMode GetWeekMode() const { return m_weekMode; }
    void SetWeekMode(TWeekMode mode) { m_weekMode = mode; }
    // Bits 1..4 stand for the 1st..4th week of the month, bit 5 for the last.
    std::uint8_t GetWeeksOfMonth() const { return m_weeksOfMonth; }
    void SetWeeksOfMonth(std::uint8_t weeks) { m_weeksOfMonth = weeks; }

    std::string Describe() const override;
    void LoadFromArchive(TTMArch& archive) override;
    void SaveToArchive(TTMArch& archive) const override;
    void Assign(const ITMRecurrenceRule& source) override;
    bool IsEqual(const ITMRecurrenceRule& other) const override;
    listora::DateTime KindNext(listora::DateTime after) const override;

protected:
    listora::DateTime LastOccurrenceUntil(listora::DateTime end) const override;
    listora::DateTime NthOccurrence(std::int32_t n) const override;
    bool CanOccur() const override;

private:
    listora::WeeklyPattern Pattern() const;

    std::int32_t m_everyWeeks = 1;
    std::uint16_t m_months = 0x1FFE;
    std::uint8_t m_weekDays = 0xFE;
    TWeekMode m_weekMode = wmEveryNWeeks;
    std::uint8_t m_weeksOfMonth = 0x3E;
};

} // namespace listora
