/*
 * Holds what the rule kinds share: the start, the way the series ends, and the text, storage and
 * comparison of these fields. NextOccurrence asks the kind for a date through KindNext and, when
 * that lies past the range end, falls back on LastOccurrenceUntil. GetRangeEnd in turn needs the
 * kind's NthOccurrence to find the end of a counted series.
 */
#include "scheduling/recurrence_rule_base.h"

#include "core/clock.h"
#include "core/diagnostics.h"
#include "scheduling/calendar_days.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_text.h"
#include "io/tm_archive.h"

#include <string>

namespace listora {

namespace {

// DateTime counts in days, so this is the step back from the start that lets a search find the
// start itself.
constexpr listora::DateTime kOneMinute = 1.0 / listora::kMinutesPerDay;
constexpr int kDumpedOccurrences = 10;

// Falls back on the plain number for a value outside the calendar limit, so that a damaged date
// can still be dumped.
std::string IsoTextOrRaw(listora::DateTime value) {
    listora::calendar::Day day = 0;
    if (listora::calendar::ToDay(value, day))
        return listora::ToIsoText(value);
    return std::to_string(value);
}

} // namespace

TTMRecurrenceRuleBase::TTMRecurrenceRuleBase(const listora::ModelContext& context, TRecurrenceKind kind)
    : m_context(&context), m_kind(kind) {
    // One reading serves both dates, so a new rule starts and ends at the same instant, or at 0.0
    // without a clock.
    const listora::DateTime now = context.clock ? context.clock->Now() : 0.0;
    m_start = now;
    m_endDate = now;
}

listora::DateTime TTMRecurrenceRuleBase::GetRangeEnd() const {
    switch (m_rangeKind) {
    case reOnDate:
        return m_endDate;
    case reAfterCount:
        // A count below 1 puts the end a day before the start, ahead of the whole series.
        return m_occurrenceCount < 1 ? m_start - 1.0 : NthOccurrence(m_occurrenceCount);
    case reNoEnd:
        break;
    }
    // Not a real limit: NextOccurrence checks HasEnd() before it compares with this value.
    return 0.0;
}

listora::DateTime TTMRecurrenceRuleBase::NextOccurrence(listora::DateTime after) const {
    const listora::DateTime end = GetRangeEnd();
    const listora::DateTime next = KindNext(after);
    if (!HasEnd() || listora::CompareMinutes(next, end) <= 0)
        return next;
    // For a yearly rule from 15 June 2020 with a count of 3, the end is 15 June 2022; asked from
    // 2023, KindNext gives 2024 and this gives 15 June 2022 again.
    return LastOccurrenceUntil(end);
}

bool TTMRecurrenceRuleBase::NeverOccurs() const {
    if (!CanOccur())
        return true;
    if (m_rangeKind != reOnDate)
        return false;
    // The first occurrence is not taken to be the start: the kind is asked for it, from a minute
    // earlier.
    return listora::CompareMinutes(m_endDate, m_start) < 0 ||
           listora::CompareMinutes(m_endDate, NextOccurrence(m_start - kOneMinute)) < 0;
}

listora::DateTime TTMRecurrenceRuleBase::CalendarCandidate(listora::DateTime after) const {
    if (listora::CompareMinutes(m_start, after) > 0)
        return m_start;
    const listora::DateTime time = listora::TimePart(m_start);
    listora::DateTime candidate = listora::DatePart(after) + time;
    // An equal time moves on too, so the result is later than after: with a start at 90.375, after
    // 100.25 gives 100.375, but 100.375 gives 101.375.
    if (listora::CompareMinutes(listora::TimePart(after), time) >= 0)
        candidate += 1.0;
    return candidate;
}

std::string TTMRecurrenceRuleBase::DateText(listora::DateTime value) const {
    return listora::RuleDateText(m_context->display, value);
}

std::string TTMRecurrenceRuleBase::DescribeTail() const {
    std::string text = "\r  Start at " + DateText(m_start);
    switch (m_rangeKind) {
    case reNoEnd:
        text += " and doesn't end.";
        break;
    case reAfterCount:
        text += " and will be finished after " + listora::UnsignedText(m_occurrenceCount) + " repeats(" +
                DateText(GetRangeEnd()) + ").";
        break;
    case reOnDate:
        text += " and will be finished on " + DateText(m_endDate) + ".";
        break;
    }
    return text;
}

void TTMRecurrenceRuleBase::DumpOccurrences() const {
    constexpr std::string_view kCategory = "listora.recurrence";
    listora::Diagnostic(kCategory, "Rule of kind " + std::to_string(static_cast<int>(m_kind)) + ", start " +
                                       IsoTextOrRaw(m_start) + ", range kind " +
                                       std::to_string(static_cast<int>(m_rangeKind)) + ", range end " +
                                       IsoTextOrRaw(GetRangeEnd()));
    // A minute before the start, so that the first line can show the start.
    listora::DateTime after = m_start - kOneMinute;
    for (int i = 1; i <= kDumpedOccurrences; ++i) {
        const listora::DateTime next = NextOccurrence(after);
        listora::Diagnostic(kCategory, "  " + std::to_string(i) + ": " + IsoTextOrRaw(next));
        // A series that has ended keeps answering its last occurrence.
        if (listora::CompareMinutes(next, after) <= 0)
            break;
        after = next;
    }
}

void TTMRecurrenceRuleBase::LoadFromArchive(TTMArch& archive) {
    m_start = archive.ReadDouble();
    // Only the low byte of the stored number counts: 258 is read as 2.
    m_rangeKind = static_cast<TRangeKind>(static_cast<std::uint8_t>(archive.ReadInt32()));
    m_occurrenceCount = archive.ReadInt32();
    m_endDate = archive.ReadDouble();
}

// Derived kinds write their fields after these, so the order and widths here must match
// LoadFromArchive, or all that follows in the stream is misread.
void TTMRecurrenceRuleBase::SaveToArchive(TTMArch& archive) const {
    archive.WriteDouble(m_start);
    archive.WriteInt32(m_rangeKind);
    archive.WriteInt32(m_occurrenceCount);
    archive.WriteDouble(m_endDate);
}

// The kind and the context stay those of this rule.
void TTMRecurrenceRuleBase::Assign(const ITMRecurrenceRule& source) {
    m_start = source.GetStart();
    m_rangeKind = source.GetRangeKind();
    m_occurrenceCount = source.GetOccurrenceCount();
    m_endDate = source.GetEndDate();
}

// Dates are compared exactly here, not to the minute, so a rule with a NaN date is not even equal
// to itself.
bool TTMRecurrenceRuleBase::IsEqual(const ITMRecurrenceRule& other) const {
    return m_kind == other.GetKind() && m_start == other.GetStart() && m_rangeKind == other.GetRangeKind() &&
           m_occurrenceCount == other.GetOccurrenceCount() && m_endDate == other.GetEndDate();
}

} // namespace listora
