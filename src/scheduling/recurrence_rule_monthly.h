#pragma once

#include "scheduling/recurrence_rule_base.h"

#include <cstdint>

namespace listora {

// On day DayOfMonth (or the month's last day when the month is shorter) of every month in Months.
class TTMRecurrenceRuleMonthly final : public TTMRecurrenceRuleBase {
public:
    explicit TTMRecurrenceRuleMonthly(const listora::ModelContext& context);

    std::int32_t GetDayOfMonth() const { return m_dayOfMonth; }
    void SetDayOfMonth(std::int32_t day) { m_dayOfMonth = day; }
    // Bit n stands for month n (1 = January).
    std::uint16_t GetMonths() const { return m_months; }
    void SetMonths(std::uint16_t months) { m_months = months; }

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
    // The rule's answer when it has no usable month or day: the zero date for no month (as the search
    // finds none), Start for a day below 1 (no such day exists in any month).
    bool IsDegenerate(listora::DateTime& answer) const;
    listora::DateTime OccurrenceIn(std::int64_t year, int month) const;
    // The first month of the set at or after (year, month), which it moves to.
    void MoveToRuleMonth(std::int64_t& year, int& month) const;
    // Where the first occurrence at or after day lies.
    void FirstMonthFrom(std::int64_t day, std::int64_t& year, int& month) const;

    std::int32_t m_dayOfMonth = 1;
    std::uint16_t m_months = 0x1FFE;
};

} // namespace listora
