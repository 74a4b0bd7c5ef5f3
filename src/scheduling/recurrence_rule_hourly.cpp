/*
 * Joins hours and minutes into one interval in milliseconds and finds occurrences by arithmetic on
 * Start and that interval, without regard to calendar days. The archive, copy and comparison
 * methods handle the two fields next to the base class's part.
 */
#include "scheduling/recurrence_rule_hourly.h"

#include "scheduling/interval_series.h"
#include "scheduling/recurrence_text.h"
#include "io/tm_archive.h"

namespace listora {

TTMRecurrenceRuleHourly::TTMRecurrenceRuleHourly(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkHourly) {}

std::int64_t TTMRecurrenceRuleHourly::IntervalMs() const {
    // 1 h and 30 min give 90 minutes, or 5400000 ms. The cast keeps the sum in 64 bits; 597 hours
    // in milliseconds would already overflow 32.
    return (static_cast<std::int64_t>(m_hours) * 60 + m_minutes) * 60000;
}

listora::DateTime TTMRecurrenceRuleHourly::GetRangeEnd() const {
    if (GetRangeKind() == reAfterCount)
        return listora::IntervalNth(GetStart(), IntervalMs(), GetOccurrenceCount());
    return TTMRecurrenceRuleBase::GetRangeEnd();
}

std::string TTMRecurrenceRuleHourly::Describe() const {
    return "  Hourly, every " + listora::UnsignedText(m_hours) + " h and " + listora::UnsignedText(m_minutes) +
           " min." + DescribeTail();
}

void TTMRecurrenceRuleHourly::LoadFromArchive(TTMArch& archive) {
    TTMRecurrenceRuleBase::LoadFromArchive(archive);
    // The base block comes first, then hours, then minutes, as SaveToArchive writes them.
    m_hours = archive.ReadInt32();
    m_minutes = archive.ReadInt32();
}

void TTMRecurrenceRuleHourly::SaveToArchive(TTMArch& archive) const {
    TTMRecurrenceRuleBase::SaveToArchive(archive);
    archive.WriteInt32(m_hours);
    archive.WriteInt32(m_minutes);
}

void TTMRecurrenceRuleHourly::Assign(const ITMRecurrenceRule& source) {
    TTMRecurrenceRuleBase::Assign(source);
    // A source of another kind leaves both fields as they were.
    if (const auto* same = dynamic_cast<const TTMRecurrenceRuleHourly*>(&source)) {
        m_hours = same->m_hours;
        m_minutes = same->m_minutes;
    }
}

bool TTMRecurrenceRuleHourly::IsEqual(const ITMRecurrenceRule& other) const {
    const auto* same = dynamic_cast<const TTMRecurrenceRuleHourly*>(&other);
    // Compares the fields, not the interval: 1 h 30 min and 0 h 90 min recur alike but are not
    // equal. The test of same must stay first, as it is null for another kind.
    return same && TTMRecurrenceRuleBase::IsEqual(other) && m_hours == same->m_hours && m_minutes == same->m_minutes;
}

listora::DateTime TTMRecurrenceRuleHourly::KindNext(listora::DateTime after) const {
    return listora::IntervalNext(GetStart(), IntervalMs(), after);
}

listora::DateTime TTMRecurrenceRuleHourly::LastOccurrenceUntil(listora::DateTime end) const {
    return listora::IntervalLastUntil(GetStart(), IntervalMs(), end);
}

listora::DateTime TTMRecurrenceRuleHourly::NthOccurrence(std::int32_t n) const {
    return listora::IntervalNth(GetStart(), IntervalMs(), n);
}

} // namespace listora
