/*
 * Turns a count of days into a fixed interval in milliseconds and finds occurrences from Start and
 * that interval through the shared interval functions. The archive, copy and comparison methods
 * join the base class's part with the day count, the one field added here.
 */
#include "scheduling/recurrence_rule_daily.h"

#include "scheduling/interval_series.h"
#include "scheduling/recurrence_text.h"
#include "io/tm_archive.h"

namespace listora {

TTMRecurrenceRuleDaily::TTMRecurrenceRuleDaily(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkDaily) {}

std::int64_t TTMRecurrenceRuleDaily::IntervalMs() const {
    // Widened before the multiplication: 25 days are 2160000000 ms, more than a signed 32-bit
    // number can hold.
    return static_cast<std::int64_t>(m_days) * 86400000;
}

listora::DateTime TTMRecurrenceRuleDaily::GetRangeEnd() const {
    // With an end by count, the range ends at the occurrence NthOccurrence gives for that count;
    // the other range kinds are left to the base.
    if (GetRangeKind() == reAfterCount)
        return listora::IntervalNth(GetStart(), IntervalMs(), GetOccurrenceCount());
    return TTMRecurrenceRuleBase::GetRangeEnd();
}

std::string TTMRecurrenceRuleDaily::Describe() const {
    return "  Daily, every " + listora::UnsignedText(m_days) + " day." + DescribeTail();
}

void TTMRecurrenceRuleDaily::LoadFromArchive(TTMArch& archive) {
    TTMRecurrenceRuleBase::LoadFromArchive(archive);
    m_days = archive.ReadInt32();
}

void TTMRecurrenceRuleDaily::SaveToArchive(TTMArch& archive) const {
    TTMRecurrenceRuleBase::SaveToArchive(archive);
    archive.WriteInt32(m_days);
}

void TTMRecurrenceRuleDaily::Assign(const ITMRecurrenceRule& source) {
    TTMRecurrenceRuleBase::Assign(source);
    // A source of another kind has no day count to give, so m_days then keeps its value.
    if (const auto* same = dynamic_cast<const TTMRecurrenceRuleDaily*>(&source)) {
        m_days = same->m_days;
    }
}

bool TTMRecurrenceRuleDaily::IsEqual(const ITMRecurrenceRule& other) const {
    const auto* same = dynamic_cast<const TTMRecurrenceRuleDaily*>(&other);
    return same && TTMRecurrenceRuleBase::IsEqual(other) && m_days == same->m_days;
}

listora::DateTime TTMRecurrenceRuleDaily::KindNext(listora::DateTime after) const {
    return listora::IntervalNext(GetStart(), IntervalMs(), after);
}

listora::DateTime TTMRecurrenceRuleDaily::LastOccurrenceUntil(listora::DateTime end) const {
    return listora::IntervalLastUntil(GetStart(), IntervalMs(), end);
}

listora::DateTime TTMRecurrenceRuleDaily::NthOccurrence(std::int32_t n) const {
    return listora::IntervalNth(GetStart(), IntervalMs(), n);
}

} // namespace listora
