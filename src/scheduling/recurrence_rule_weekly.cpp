/*
 * Answers a weekly rule's searches through a WeeklyPattern, which Pattern builds anew from the
 * current fields and Start's week. The searches work on whole day numbers and keep Start's time of
 * day in the result. Start is the answer when the pattern can match no day or Start has no day
 * number. Months, week days and weeks of the month are bit sets whose first member is bit 1,
 * archived as one flag per member.
 */
#include "scheduling/recurrence_rule_weekly.h"

#include "scheduling/calendar_days.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_text.h"
#include "scheduling/weekly_pattern.h"
#include "io/tm_archive.h"

namespace listora {

namespace {

using listora::calendar::Day;

// These counts fix how many flags a record holds. A list reads its rules back to back, so another
// count here would shift everything that follows in a stored file.
constexpr int kMonthFlags = 12;
constexpr int kWeekDayFlags = 7;
constexpr int kWeekOfMonthFlags = 5;

template <typename Set> void WriteFlags(TTMArch& archive, Set set, int count) {
    for (int bit = 1; bit <= count; ++bit)
        archive.WriteBool((set >> bit) & 1u);
}

template <typename Set> Set ReadFlags(TTMArch& archive, int count) {
    // Bit 0 stays clear. The last of seven flags is bit 7, which still fits an eight-bit set;
    // twelve months need the sixteen-bit one.
    unsigned set = 0;
    for (int bit = 1; bit <= count; ++bit) {
        if (archive.ReadBool())
            set |= 1u << bit;
    }
    return static_cast<Set>(set);
}

} // namespace

TTMRecurrenceRuleWeekly::TTMRecurrenceRuleWeekly(const listora::ModelContext& context)
    : TTMRecurrenceRuleBase(context, rkWeekly) {}

listora::WeeklyPattern TTMRecurrenceRuleWeekly::Pattern() const {
    Day start = 0;
    // Stays 0 when Start has no day number; the three searches test for that themselves and do not
    // search with the pattern then.
    int startWeek = 0;
    if (listora::calendar::ToDay(GetStart(), start)) {
        std::int64_t isoYear = 0;
        listora::calendar::IsoPosition(start, isoYear, startWeek);
    }
    return listora::WeeklyPattern(m_weekMode, m_everyWeeks, startWeek, m_months, m_weekDays, m_weeksOfMonth);
}

listora::DateTime TTMRecurrenceRuleWeekly::KindNext(listora::DateTime after) const {
    const listora::WeeklyPattern pattern = Pattern();
    Day start = 0;
    if (!pattern.CanMatch() || !listora::calendar::ToDay(GetStart(), start))
        return GetStart();
    const listora::DateTime candidate = CalendarCandidate(after);
    Day from = 0;
    if (!listora::calendar::ToDay(candidate, from))
        return GetStart();
    const auto day = pattern.FirstFrom(from);
    // Moving by whole days keeps the time of day: from a candidate on Wednesday at 09:00 and a
    // match on Friday, 2 is added, giving Friday at 09:00.
    return day ? candidate + static_cast<double>(*day - from) : GetStart();
}

listora::DateTime TTMRecurrenceRuleWeekly::NthOccurrence(std::int32_t n) const {
    const listora::WeeklyPattern pattern = Pattern();
    Day start = 0;
    if (!pattern.CanMatch() || !listora::calendar::ToDay(GetStart(), start))
        return GetStart();
    // Counting begins at Start's own day, so Start is the first occurrence when its day matches;
    // LastOccurrenceUntil begins one day later.
    const auto day = pattern.NthFrom(start, n);
    return day ? GetStart() + static_cast<double>(*day - start) : GetStart();
}

listora::DateTime TTMRecurrenceRuleWeekly::LastOccurrenceUntil(listora::DateTime end) const {
    const listora::WeeklyPattern pattern = Pattern();
    Day start = 0;
    if (!pattern.CanMatch() || !listora::calendar::ToDay(GetStart(), start))
        return GetStart();
    const listora::DateTime first = KindNext(GetStart());
    Day endDay = 0;
    if (listora::CompareMinutes(first, end) > 0 || !listora::calendar::ToDay(end, endDay))
        return first;
    // The occurrences after Start are the matching days after Start's day at Start's time of day; the
    // last of them not later than end is found by counting those up to end's day.
    const listora::DateTime time = listora::TimePart(GetStart());
    // Begins a day late because an occurrence early on the next day can still be within end's
    // minute. With Start's time at 09:00 and end at 08:00 on day 100, days 101 and 100 are too
    // late and 99 remains.
    Day last = endDay + 1;
    while (last > endDay - 1 && listora::CompareMinutes(static_cast<double>(last) + time, end) > 0)
        --last;
    // The number of matches up to last is also the position of the final one, so a single NthFrom
    // call finds it.
    const std::int64_t count = pattern.CountBetween(start + 1, last);
    const auto day = count > 0 ? pattern.NthFrom(start + 1, count) : std::nullopt;
    return day ? static_cast<double>(*day) + time : first;
}

// A search that answers Start does not tell whether any day matches, so the pattern itself is
// asked.
bool TTMRecurrenceRuleWeekly::CanOccur() const {
    return Pattern().CanMatch();
}

std::string TTMRecurrenceRuleWeekly::Describe() const {
    std::string text = "  Weekly, ";
    // A mode without a case adds no sentence. The months are named only under wmWeeksOfMonth,
    // while the week days below are named in any mode.
    switch (m_weekMode) {
    case wmEveryNWeeks:
        text += "every " + listora::UnsignedText(m_everyWeeks) + " week.";
        break;
    case wmEvenWeeks:
        text += "every even week.";
        break;
    case wmOddWeeks:
        text += "every odd week.";
        break;
    case wmWeeksOfMonth:
        if (listora::ValidBits(listora::RuleNames::WeeksOfMonth, m_weeksOfMonth) != 0)
            text +=
                "every " + listora::JoinedNames(listora::RuleNames::WeeksOfMonth, m_weeksOfMonth) + " week of month.";
        else
            text += "Every week.";
        if (listora::ValidBits(listora::RuleNames::Months, m_months) != 0)
            text += "\r  In " + listora::JoinedNames(listora::RuleNames::Months, m_months) + ".";
        break;
    }
    if (listora::ValidBits(listora::RuleNames::WeekDays, m_weekDays) != 0)
        text += "\r  Day(s) of week are " + listora::JoinedNames(listora::RuleNames::WeekDays, m_weekDays) + ".";
    return text + DescribeTail();
}

void TTMRecurrenceRuleWeekly::LoadFromArchive(TTMArch& archive) {
    TTMRecurrenceRuleBase::LoadFromArchive(archive);
    // Only the low byte of the stored number is kept, so 258 is read as 2.
    m_weekMode = static_cast<TWeekMode>(static_cast<std::uint8_t>(archive.ReadInt32()));
    m_everyWeeks = archive.ReadInt32();
    m_months = ReadFlags<std::uint16_t>(archive, kMonthFlags);
    m_weekDays = ReadFlags<std::uint8_t>(archive, kWeekDayFlags);
    m_weeksOfMonth = ReadFlags<std::uint8_t>(archive, kWeekOfMonthFlags);
}

void TTMRecurrenceRuleWeekly::SaveToArchive(TTMArch& archive) const {
    TTMRecurrenceRuleBase::SaveToArchive(archive);
    archive.WriteInt32(m_weekMode);
    archive.WriteInt32(m_everyWeeks);
    WriteFlags(archive, m_months, kMonthFlags);
    WriteFlags(archive, m_weekDays, kWeekDayFlags);
    WriteFlags(archive, m_weeksOfMonth, kWeekOfMonthFlags);
}

void TTMRecurrenceRuleWeekly::Assign(const ITMRecurrenceRule& source) {
    TTMRecurrenceRuleBase::Assign(source);
    // A source of another kind leaves all five weekly fields as they were.
    if (const auto* same = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&source)) {
        m_everyWeeks = same->m_everyWeeks;
        m_months = same->m_months;
        m_weekDays = same->m_weekDays;
        m_weekMode = same->m_weekMode;
        m_weeksOfMonth = same->m_weeksOfMonth;
    }
}

bool TTMRecurrenceRuleWeekly::IsEqual(const ITMRecurrenceRule& other) const {
    // Null for another kind, so same has to be tested before the fields are read through it.
    const auto* same = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&other);
    return same && TTMRecurrenceRuleBase::IsEqual(other) && m_everyWeeks == same->m_everyWeeks &&
           m_months == same->m_months && m_weekDays == same->m_weekDays && m_weekMode == same->m_weekMode &&
           m_weeksOfMonth == same->m_weeksOfMonth;
}

} // namespace listora
