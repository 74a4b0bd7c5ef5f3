/*
 * Works out the dates of a rule that recurs every m_everyYears years on the start's month and day.
 * KindNext, LastOccurrenceUntil and NthOccurrence turn their question into a number of steps from
 * the start, and OccurrenceAfterSteps turns that number into a date. The base class applies the
 * range to these answers and stores its own fields ahead of the year interval.
 */
#include "scheduling/recurrence_rule_annually.h"

#include "scheduling/calendar_days.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_text.h"
#include "io/tm_archive.h"

#include <algorithm>

namespace listora {

namespace {

using listora::calendar::Day;

std::int64_t YearOf(Day day) {
    std::int64_t year = 0;
    int month = 0;
    int dayOfMonth = 0;
    listora::calendar::ToCivil(day, year, month, dayOfMonth);
    return year;
}

} // namespace

TTMRecurrenceRuleAnnually::TTMRecurrenceRuleAnnually(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkAnnually) {}

listora::DateTime TTMRecurrenceRuleAnnually::OccurrenceAfterSteps(std::int64_t steps) const {
    Day start = 0;
    if (!listora::calendar::ToDay(GetStart(), start))
        return GetStart();
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    listora::calendar::ToCivil(start, year, month, day);
    year += steps * m_everyYears;
    // Past the calendar the rule has no further occurrence.
    if (year > static_cast<std::int64_t>(listora::calendar::kDayLimit / 365))
        return GetStart();
    // The day comes from the start in each call, so a shortened one is not carried on: 29 February
    // 2020 gives 28 February 2021 after one year and 29 February 2024 after four.
    day = std::min(day, listora::calendar::MonthDays(year, month));
    return static_cast<double>(listora::calendar::FromCivil(year, month, day)) + listora::TimePart(GetStart());
}

listora::DateTime TTMRecurrenceRuleAnnually::KindNext(listora::DateTime after) const {
    // An interval of zero or less must stop here, since it is the divisor below.
    if (listora::CompareMinutes(GetStart(), after) > 0 || m_everyYears <= 0)
        return GetStart();
    Day start = 0;
    Day day = 0;
    if (!listora::calendar::ToDay(GetStart(), start) || !listora::calendar::ToDay(after, day))
        return GetStart();
    const std::int64_t startYear = YearOf(start);
    const std::int64_t afterYear = YearOf(day);
    if (afterYear < startYear)
        return OccurrenceAfterSteps(0);
    // The division rounds down: with a start in 2020, every 2 years and after in 2023, 3 / 2 + 1 =
    // 2 steps lead to 2024.
    return OccurrenceAfterSteps((afterYear - startYear) / m_everyYears + 1);
}

listora::DateTime TTMRecurrenceRuleAnnually::LastOccurrenceUntil(listora::DateTime end) const {
    if (m_everyYears <= 0)
        return GetStart();
    const listora::DateTime first = OccurrenceAfterSteps(1);
    Day start = 0;
    Day last = 0;
    if (listora::CompareMinutes(first, end) > 0 || !listora::calendar::ToDay(GetStart(), start) ||
        !listora::calendar::ToDay(end, last))
        return first;
    // An occurrence early on the day after end can still be within end's minute.
    for (std::int64_t steps = (YearOf(last + 1) - YearOf(start)) / m_everyYears + 1; steps > 1; --steps) {
        // Yearly from 15 June 2020 with end on 1 March 2023, steps 4 and 3 fall too late and step
        // 2 gives 15 June 2022.
        const listora::DateTime occurrence = OccurrenceAfterSteps(steps);
        if (listora::CompareMinutes(occurrence, end) <= 0)
            return occurrence;
    }
    return first;
}

listora::DateTime TTMRecurrenceRuleAnnually::NthOccurrence(std::int32_t n) const {
    if (n <= 1 || m_everyYears <= 0)
        return GetStart();
    // The start is number 1, so number 3 lies two steps on.
    return OccurrenceAfterSteps(n - 1);
}

std::string TTMRecurrenceRuleAnnually::Describe() const {
    return "  Annually, every " + listora::UnsignedText(m_everyYears) + " year(s)" + DescribeTail();
}

void TTMRecurrenceRuleAnnually::LoadFromArchive(TTMArch& archive) {
    TTMRecurrenceRuleBase::LoadFromArchive(archive);
    // Read after the base fields, as SaveToArchive writes it; a value of zero or less is kept.
    m_everyYears = archive.ReadInt32();
}

void TTMRecurrenceRuleAnnually::SaveToArchive(TTMArch& archive) const {
    TTMRecurrenceRuleBase::SaveToArchive(archive);
    archive.WriteInt32(m_everyYears);
}

void TTMRecurrenceRuleAnnually::Assign(const ITMRecurrenceRule& source) {
    TTMRecurrenceRuleBase::Assign(source);
    // A source of another kind passes on only the shared fields, and the interval here stays.
    if (const auto* same = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&source))
        m_everyYears = same->m_everyYears;
}

bool TTMRecurrenceRuleAnnually::IsEqual(const ITMRecurrenceRule& other) const {
    const auto* same = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&other);
    return same && TTMRecurrenceRuleBase::IsEqual(other) && m_everyYears == same->m_everyYears;
}

} // namespace listora
