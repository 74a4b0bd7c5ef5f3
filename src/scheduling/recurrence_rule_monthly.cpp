/*
 * Finds the occurrences of a monthly rule by arithmetic on years, month numbers and a bit set of
 * months. Each search first lets IsDegenerate answer for a rule without a usable day or month,
 * then turns a date into a day number, settles on a month of the set and has OccurrenceIn build
 * the date. The helpers that pick a month rely on that first check, since they need at least one
 * bit in the set.
 */
#include "scheduling/recurrence_rule_monthly.h"

#include "scheduling/calendar_days.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_text.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <bit>

namespace listora {

namespace {

using listora::calendar::Day;

constexpr int kMonthsPerYear = 12;
// A year of the set lies within any thirteen months counted back from a day.
constexpr int kMonthsSearchedBack = 14;

void NextMonth(std::int64_t& year, int& month) {
    if (++month > kMonthsPerYear) {
        month = 1;
        ++year;
    }
}

void PreviousMonth(std::int64_t& year, int& month) {
    if (--month < 1) {
        month = kMonthsPerYear;
        --year;
    }
}

// An upper bound for the year, tested in OccurrenceIn before the calendar functions see it.
// NthOccurrence can arrive at a very large year when n is large and the set is small.
bool BeyondCalendar(std::int64_t year) {
    return year > static_cast<std::int64_t>(listora::calendar::kDayLimit / 365);
}

} // namespace

TTMRecurrenceRuleMonthly::TTMRecurrenceRuleMonthly(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkMonthly) {}

bool TTMRecurrenceRuleMonthly::IsDegenerate(listora::DateTime& answer) const {
    // Tested before the months, so a rule with neither a day nor a month answers Start, not the
    // zero date.
    if (m_dayOfMonth < 1) {
        answer = GetStart();
        return true;
    }
    if (listora::ValidBits(listora::RuleNames::Months, m_months) == 0) {
        answer = 0.0;
        return true;
    }
    return false;
}

listora::DateTime TTMRecurrenceRuleMonthly::OccurrenceIn(std::int64_t year, int month) const {
    if (BeyondCalendar(year))
        return GetStart();
    // Day 31 becomes 30 in April and 28 or 29 in February, so a short month is not skipped.
    const int day = std::min(m_dayOfMonth, listora::calendar::MonthDays(year, month));
    return static_cast<double>(listora::calendar::FromCivil(year, month, day)) + listora::TimePart(GetStart());
}

void TTMRecurrenceRuleMonthly::MoveToRuleMonth(std::int64_t& year, int& month) const {
    const std::uint32_t months = listora::ValidBits(listora::RuleNames::Months, m_months);
    // Clears the bits below month. With March and September set, month 5 leaves September; month
    // 10 leaves nothing, and the search wraps to March of the next year.
    const std::uint32_t fromHere = months & ~((1u << month) - 1);
    if (fromHere != 0) {
        month = std::countr_zero(fromHere);
    } else {
        month = std::countr_zero(months);
        ++year;
    }
}

void TTMRecurrenceRuleMonthly::FirstMonthFrom(Day day, std::int64_t& year, int& month) const {
    int dayOfMonth = 0;
    listora::calendar::ToCivil(day, year, month, dayOfMonth);
    // Compared with the rule's day before that is cut to the month's length: for day 31, 28
    // February is not past it, so February still counts.
    if (dayOfMonth > m_dayOfMonth)
        NextMonth(year, month);
    MoveToRuleMonth(year, month);
}

listora::DateTime TTMRecurrenceRuleMonthly::KindNext(listora::DateTime after) const {
    listora::DateTime answer = 0.0;
    if (IsDegenerate(answer))
        return answer;
    Day day = 0;
    // The candidate already has Start's time of day and is later than after, so from here on its
    // day alone decides.
    if (!listora::calendar::ToDay(CalendarCandidate(after), day))
        return GetStart();
    std::int64_t year = 0;
    int month = 0;
    FirstMonthFrom(day, year, month);
    return OccurrenceIn(year, month);
}

listora::DateTime TTMRecurrenceRuleMonthly::LastOccurrenceUntil(listora::DateTime end) const {
    listora::DateTime answer = 0.0;
    if (IsDegenerate(answer))
        return answer;
    const listora::DateTime first = KindNext(GetStart());
    Day last = 0;
    if (listora::CompareMinutes(first, end) > 0 || !listora::calendar::ToDay(end, last))
        return first;
    const std::uint32_t months = listora::ValidBits(listora::RuleNames::Months, m_months);
    std::int64_t year = 0;
    int month = 0;
    int dayOfMonth = 0;
    // An occurrence early on the day after end can still be within end's minute.
    listora::calendar::ToCivil(last + 1, year, month, dayOfMonth);
    // For a rule of 15 March and an end on 10 March 2024, March 2024 is too late, and the
    // thirteenth month looked at, March 2023, gives the answer.
    for (int i = 0; i < kMonthsSearchedBack; ++i, PreviousMonth(year, month)) {
        if (months & (1u << month)) {
            const listora::DateTime occurrence = OccurrenceIn(year, month);
            if (listora::CompareMinutes(occurrence, end) <= 0)
                return occurrence;
        }
    }
    return first;
}

listora::DateTime TTMRecurrenceRuleMonthly::NthOccurrence(std::int32_t n) const {
    listora::DateTime answer = 0.0;
    if (IsDegenerate(answer))
        return answer;
    Day start = 0;
    if (!listora::calendar::ToDay(GetStart(), start))
        return GetStart();
    std::int64_t year = 0;
    int month = 0;
    FirstMonthFrom(start, year, month);
    // Whole years of the set first, then the months of the last year in order.
    const std::uint32_t months = listora::ValidBits(listora::RuleNames::Months, m_months);
    const int perYear = std::popcount(months);
    // The place of the first occurrence's month within the set. With March, June and September, a
    // first occurrence in June and n = 4, the index is 1 and target is 4: one year on with
    // remainder 1, which is June of the next year.
    const int indexInYear = std::popcount(months & ((1u << month) - 1));
    const std::int64_t target = indexInYear + static_cast<std::int64_t>(n) - 1;
    year += target / perYear;
    std::uint32_t rest = months;
    // Each pass clears the lowest month still set, which leaves the wanted one as the lowest.
    for (std::int64_t i = target % perYear; i > 0; --i)
        rest &= rest - 1;
    return OccurrenceIn(year, std::countr_zero(rest));
}

std::string TTMRecurrenceRuleMonthly::Describe() const {
    std::string text = "  Monthly, ";
    if (listora::ValidBits(listora::RuleNames::Months, m_months) != 0)
        text += " every " + listora::JoinedNames(listora::RuleNames::Months, m_months) + " month(s) at " +
                listora::UnsignedText(m_dayOfMonth) + ".";
    else
        text += " every months at " + listora::UnsignedText(m_dayOfMonth) + ".";
    return text + DescribeTail();
}

void TTMRecurrenceRuleMonthly::LoadFromArchive(TTMArch& archive) {
    TTMRecurrenceRuleBase::LoadFromArchive(archive);
    m_dayOfMonth = archive.ReadInt32();
    // The default has all twelve months set, so the set is emptied before the stored flags are
    // added.
    m_months = 0;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        if (archive.ReadBool())
            m_months = static_cast<std::uint16_t>(m_months | (1u << month));
    }
}

void TTMRecurrenceRuleMonthly::SaveToArchive(TTMArch& archive) const {
    TTMRecurrenceRuleBase::SaveToArchive(archive);
    archive.WriteInt32(m_dayOfMonth);
    for (int month = 1; month <= kMonthsPerYear; ++month)
        archive.WriteBool((m_months >> month) & 1u);
}

void TTMRecurrenceRuleMonthly::Assign(const ITMRecurrenceRule& source) {
    TTMRecurrenceRuleBase::Assign(source);
    if (const auto* same = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&source)) {
        m_dayOfMonth = same->m_dayOfMonth;
        m_months = same->m_months;
    }
}

bool TTMRecurrenceRuleMonthly::IsEqual(const ITMRecurrenceRule& other) const {
    const auto* same = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&other);
    return same && TTMRecurrenceRuleBase::IsEqual(other) && m_dayOfMonth == same->m_dayOfMonth &&
           m_months == same->m_months;
}

} // namespace listora
