/*
 * Translates recurrence rules to and from RRULE text, and whole rule lists to and from Base64
 * text. Rule fields are reached through the archive format in both directions: export saves a rule
 * and reads its record back, import composes a record and lets the rule load it. The field order
 * used here must therefore stay equal to that of the rules' own archive code. Export answers with
 * an empty string when a rule has no exact RRULE, and import answers rkOnce when an RRULE fits
 * none of the program's rules.
 */
#include "exchange/icalendar/recurrence_rrule.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "exchange/icalendar/ical_values.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

namespace listora {

namespace {

// A rule's own fields, read back from its archive record (their layout is the database's).
struct RuleRecord {
    // These first four fields open the record of every kind; the fields after them are filled only
    // for the kinds that store them.
    DateTime start = 0;
    // One of reNoEnd, reAfterCount and reOnDate. Both count and endDate are stored whichever
    // applies, so the range kind must be checked before either is used.
    std::int32_t rangeKind = 0;
    std::int32_t count = 0;
    DateTime endDate = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t days = 0;
    // 0 repeats every everyWeeks weeks, 1 takes the even ISO weeks and 2 the odd ones.
    std::int32_t weekMode = 0;
    std::int32_t everyWeeks = 0;
    std::array<bool, 12> months{};
    // Index 0 is Monday and index 6 is Sunday.
    std::array<bool, 7> weekDays{};
    std::array<bool, 5> weeksOfMonth{};
    std::int32_t dayOfMonth = 0;
    std::int32_t everyYears = 0;
};

template <std::size_t N> void ReadFlags(TTMArch& archive, std::array<bool, N>& flags) {
    for (bool& flag : flags)
        flag = archive.ReadBool();
}

// Saves the rule into memory and reads the fields back one by one. A read out of step with
// SaveToArchive would shift every field after it.
RuleRecord ReadRecord(const ITMRecurrenceRule& rule) {
    MemoryStream stream;
    TTMArch writer(stream, ArchiveMode::Write);
    rule.SaveToArchive(writer);
    MemoryStream bytes(stream.TakeBytes());
    TTMArch archive(bytes, ArchiveMode::Read);
    RuleRecord record;
    record.start = archive.ReadDouble();
    record.rangeKind = archive.ReadInt32();
    record.count = archive.ReadInt32();
    record.endDate = archive.ReadDouble();
    switch (rule.GetKind()) {
    case rkHourly:
        record.hours = archive.ReadInt32();
        record.minutes = archive.ReadInt32();
        break;
    case rkDaily:
        record.days = archive.ReadInt32();
        break;
    case rkWeekly:
        record.weekMode = archive.ReadInt32();
        record.everyWeeks = archive.ReadInt32();
        ReadFlags(archive, record.months);
        ReadFlags(archive, record.weekDays);
        ReadFlags(archive, record.weeksOfMonth);
        break;
    case rkMonthly:
        record.dayOfMonth = archive.ReadInt32();
        ReadFlags(archive, record.months);
        break;
    case rkAnnually:
        record.everyYears = archive.ReadInt32();
        break;
    default:
        break;
    }
    return record;
}

// An empty list leaves the whole part out, since a BY part without values is not valid.
void AppendList(std::string& out, const char* name, const std::string& values) {
    if (!values.empty())
        out += std::string(";") + name + "=" + values;
}

// Joined(2, 52, 2) gives "2,4,6" and so on up to "52"; a first value above last gives an empty
// text.
std::string Joined(int first, int last, int step) {
    std::string text;
    for (int value = first; value <= last; value += step) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::string WeekDayList(const std::array<bool, 7>& days) {
    static constexpr std::array<const char*, 7> kNames{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    std::string text;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i]) {
            if (!text.empty())
                text += ',';
            text += kNames[i];
        }
    }
    return text;
}

// The short-month rule: the day, or the month's last day when the month is shorter.
std::string DayOfMonthPart(int day) {
    // Every month has a day 28, so up to there no short-month handling is needed.
    if (day <= 28)
        return ";BYMONTHDAY=" + std::to_string(day);
    if (day >= 31)
        return ";BYMONTHDAY=-1";
    // BYSETPOS=-1 picks the last listed day that the month has. For day 30 the list is 28,29,30,
    // which gives 30 April but 28 February, or 29 February in a leap year.
    return ";BYMONTHDAY=" + Joined(28, day, 1) + ";BYSETPOS=-1";
}

// The values of a BY list, up to its end mark.
std::vector<int> Values(const short* list, int size) {
    std::vector<int> values;
    // The size limit ends the walk when a list is full and no end mark is met.
    for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.push_back(list[i]);
    return values;
}

// COUNT or UNTIL; false when the range has no exact form.
bool AppendRange(std::string& out, const RuleRecord& record) {
    if (record.rangeKind == reAfterCount) {
        if (record.count < 1)
            return false;
        out += ";COUNT=" + std::to_string(record.count);
    } else if (record.rangeKind == reOnDate) {
        // An occurrence within the end's minute is inside the range.
        const icaltimetype until = UtcTime(record.endDate + 59.0 / kSecondsPerDay);
        // UNTIL is written in UTC: an end of 18:00 in a zone two hours ahead becomes 160059Z, with
        // the 59 seconds included.
        out += ";UNTIL=";
        out += icaltime_as_ical_string(until);
    } else if (record.rangeKind != reNoEnd) {
        return false;
    }
    return true;
}

// Chooses the RRULE form by kind and appends the range last. Each value that would make a wrong or
// invalid rule gives an empty string, so a caller never receives an approximation.
std::string Build(const ITMRecurrenceRule& rule) {
    const RuleRecord record = ReadRecord(rule);
    std::string text;
    switch (rule.GetKind()) {
    case rkHourly: {
        // An interval of zero minutes would never advance, and negative parts have no RRULE form.
        if (record.hours < 0 || record.minutes < 0 || record.hours * 60 + record.minutes <= 0)
            return {};
        // Two hours become HOURLY with interval 2; one hour and 30 minutes become MINUTELY with
        // interval 90.
        if (record.minutes == 0)
            text = "FREQ=HOURLY;INTERVAL=" + std::to_string(record.hours);
        else
            text = "FREQ=MINUTELY;INTERVAL=" + std::to_string(record.hours * 60 + record.minutes);
        break;
    }
    case rkDaily:
        if (record.days < 1)
            return {};
        text = "FREQ=DAILY;INTERVAL=" + std::to_string(record.days);
        break;
    case rkWeekly: {
        const std::string days = WeekDayList(record.weekDays);
        if (days.empty())
            return {};
        if (record.weekMode == 0) {
            // ISO weeks end at 53, so a longer interval cannot be listed by week number.
            if (record.everyWeeks < 1 || record.everyWeeks > 53)
                return {};
            if (record.everyWeeks == 1) {
                text = "FREQ=WEEKLY;BYDAY=" + days;
                break;
            }
            // The weeks whose ISO number w gives (w - W(start) + 1) divisible by the interval, every year.
            const int startWeek = IsoWeekNumber(record.start);
            // The first week is brought into the range from 1 to the interval. For a start in week
            // 10 and every 3 weeks, (10 - 1) % 3 is 0, so first becomes 3 and the list runs
            // 3,6,9,12 up to 51. Week 12 fits the formula, as 12 - 10 + 1 is 3.
            int first = (startWeek - 1) % record.everyWeeks;
            if (first == 0)
                first = record.everyWeeks;
            text = "FREQ=YEARLY;BYWEEKNO=" + Joined(first, 53, record.everyWeeks) + ";BYDAY=" + days;
        } else if (record.weekMode == 1) {
            // Even weeks stop at 52, while the odd ones below include 53 for the years that have
            // it.
            text = "FREQ=YEARLY;BYWEEKNO=" + Joined(2, 52, 2) + ";BYDAY=" + days;
        } else if (record.weekMode == 2) {
            text = "FREQ=YEARLY;BYWEEKNO=" + Joined(1, 53, 2) + ";BYDAY=" + days;
        } else {
            return {};
        }
        break;
    }
    case rkMonthly: {
        std::string months;
        for (std::size_t i = 0; i < record.months.size(); ++i) {
            if (record.months[i]) {
                if (!months.empty())
                    months += ',';
                months += std::to_string(i + 1);
            }
        }
        if (months.empty() || record.dayOfMonth < 1)
            return {};
        text = "FREQ=MONTHLY";
        // All twelve months are the same as no limit, so BYMONTH is then left out.
        if (months != Joined(1, 12, 1))
            AppendList(text, "BYMONTH", months);
        text += DayOfMonthPart(record.dayOfMonth);
        break;
    }
    case rkAnnually: {
        if (record.everyYears < 1)
            return {};
        const DateParts start = DecodeDateTime(record.start);
        text = "FREQ=YEARLY;INTERVAL=" + std::to_string(record.everyYears) + ";BYMONTH=" + std::to_string(start.month);
        // A yearly task from 29 February falls on 28 February in common years: the last of 28 and
        // 29 that exists is taken.
        text += start.month == 2 && start.day == 29 ? ";BYMONTHDAY=28,29;BYSETPOS=-1"
                                                    : ";BYMONTHDAY=" + std::to_string(start.day);
        break;
    }
    default:
        return {};
    }
    if (!AppendRange(text, record))
        return {};
    return text;
}

} // namespace

std::string RuleListBytes(const ITMRecurrenceRuleList& rules) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    rules.SaveToArchive(archive);
    return stream.TakeBytes();
}

std::string RuleListText(const ITMRecurrenceRuleList& rules) {
    return EncodeBytes(RuleListBytes(rules));
}

bool ReadRuleListText(std::string_view text, ITMRecurrenceRuleList& rules) {
    std::string bytes;
    // The list opens with a four-byte count, so anything shorter cannot be one.
    if (!DecodeBytes(text, bytes) || bytes.size() < 4)
        return false;
    try {
        // Read into a copy first, so that a damaged text leaves the list as it was.
        MemoryStream check(bytes);
        TTMArch checkArchive(check, ArchiveMode::Read);
        std::int32_t count = checkArchive.ReadInt32();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t kind = checkArchive.ReadInt32();
            if (kind < 0 || kind >= kRecurrenceKindCount)
                return false;
            // Bytes that follow the kind number in each record. The common part takes 24: two
            // doubles and two 32-bit numbers. A weekly record adds two numbers and 24 one-byte
            // flags, which makes 56. A new field in a rule's record has to be counted here too.
            static constexpr std::array<std::uint64_t, kRecurrenceKindCount> kSizes{32, 28, 56, 40, 28, 24};
            const std::uint64_t skip = check.Position() + kSizes[static_cast<std::size_t>(kind)];
            // The end is tested before the seek, which also stops the loop early when the count is
            // far too large for the text.
            if (skip > bytes.size())
                return false;
            check.Seek(skip);
        }
        // The records must fill the bytes exactly, so trailing data is refused, as is a count of
        // zero, a negative one or one above the number of kinds.
        if (check.Position() != bytes.size() || count < 1 || count > kRecurrenceKindCount)
            return false;
        MemoryStream stream(std::move(bytes));
        TTMArch archive(stream, ArchiveMode::Read);
        rules.LoadFromArchive(archive);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string ExactRRule(const ITMRecurrenceRule& rule) {
    return Build(rule);
}

// Writes the fields for the chosen kind into ownStream while the rule is examined, then puts the
// common part before them and loads the result into the list's rule of that kind. Every rkOnce
// return comes before that load, so the rules are then unchanged. The caller passes the end as
// until, in local time; an UNTIL inside the text is not consulted.
TRecurrenceKind RuleFromRRule(std::string_view rrule, DateTime start, DateTime until, ITMRecurrenceRuleList& rules) {
    const icalrecurrencetype rule = icalrecurrencetype_from_string(std::string(rrule).c_str());
    if (rule.freq == ICAL_NO_RECURRENCE)
        return rkOnce;
    // A missing or senseless interval counts as 1, so the arithmetic below never sees zero.
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    TRecurrenceKind kind = rkOnce;
    const auto has = [](const short* list) { return list[0] != ICAL_RECURRENCE_ARRAY_MAX; };
    DateTime ruleStart = start;
    MemoryStream ownStream;
    TTMArch ownArchive(ownStream, ArchiveMode::Write);
    switch (rule.freq) {
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE: {
        // Both frequencies become minutes and are split again: MINUTELY with interval 90 gives 1
        // hour and 30 minutes.
        const int minutes = rule.freq == ICAL_HOURLY_RECURRENCE ? interval * 60 : interval;
        kind = rkHourly;
        ownArchive.WriteInt32(minutes / 60);
        ownArchive.WriteInt32(minutes % 60);
        break;
    }
    case ICAL_DAILY_RECURRENCE:
        // A daily rule stores just a number of days, so limits by weekday or day of the month
        // cannot be kept.
        if (has(rule.by_day) || has(rule.by_month_day))
            return rkOnce;
        kind = rkDaily;
        ownArchive.WriteInt32(interval);
        break;
    case ICAL_WEEKLY_RECURRENCE: {
        std::array<bool, 7> days{};
        if (has(rule.by_day)) {
            for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                // Wednesday is 4 in libical and lands at index 2, while Sunday goes to the end at
                // index 6.
                const int day = static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
                // libical counts Sunday as 1.
                days[static_cast<std::size_t>(day == 1 ? 6 : day - 2)] = true;
            }
        } else {
            // Without BYDAY a weekly rule repeats on the weekday of its start.
            days[static_cast<std::size_t>(IsoWeekday(start) - 1)] = true;
        }
        // With interval 3 the start moves back 14 days. For a task in week 10 the stored start
        // lies in week 8, and 10 - 8 + 1 is divisible by 3, so the task's own week is the first to
        // match.
        kind = rkWeekly;
        // Our weeks count from the week after the start's: start that many weeks earlier.
        ruleStart = start - 7.0 * (interval - 1);
        // The order is that of ReadRecord: week mode, interval, 12 months, 7 weekdays, 5 weeks of
        // the month. Months and weeks of the month are all set, so they exclude nothing.
        ownArchive.WriteInt32(0);
        ownArchive.WriteInt32(interval);
        for (int i = 0; i < 12; ++i)
            ownArchive.WriteBool(true);
        for (const bool day : days)
            ownArchive.WriteBool(day);
        for (int i = 0; i < 5; ++i)
            ownArchive.WriteBool(true);
        break;
    }
    case ICAL_MONTHLY_RECURRENCE: {
        // The monthly record has neither an interval nor weekdays; a rule such as every second
        // month or the first Monday is refused.
        if (interval != 1 || has(rule.by_day))
            return rkOnce;
        const std::vector<int> days = Values(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        const std::vector<int> positions = Values(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
        int day = DecodeDateTime(start).day;
        // The short-month rule as this program writes it: the last of 28 .. day, or the last day.
        bool shortMonths = false;
        if (days.size() == 1 && positions.empty()) {
            day = days[0];
            shortMonths = day == -1;
        } else if (days.size() > 1 && positions == std::vector<int>{-1} && days.front() == 28) {
            // The list must run on without a gap: 28,29,30 gives day 30, but 28,30 is refused.
            for (std::size_t k = 1; k < days.size(); ++k) {
                if (days[k] != 28 + static_cast<int>(k))
                    return rkOnce;
            }
            day = days.back();
            shortMonths = true;
        } else if (!days.empty() || !positions.empty()) {
            // Other combinations, such as two separate days, do not fit a record with a single
            // day.
            return rkOnce;
        }
        // The last day of the month is stored as 31, which DayOfMonthPart writes back as -1.
        if (day == -1)
            day = 31;
        if (day < 1 || day > 31)
            return rkOnce;
        // A plain BYMONTHDAY=31 marks just the seven months that have 31 days, while BYMONTHDAY=-1
        // marks all twelve unless BYMONTH narrows them.
        std::array<bool, 12> months{};
        const std::vector<int> byMonth = Values(rule.by_month, ICAL_BY_MONTH_SIZE);
        for (int month = 1; month <= 12; ++month) {
            const bool listed = byMonth.empty() || std::find(byMonth.begin(), byMonth.end(), month) != byMonth.end();
            // Without the short-month rule a month too short for the day has no occurrence (29 February
            // only in leap years, which a rule of every year cannot say).
            const bool fits = shortMonths || day <= (month == 2 ? 29 : DaysInMonth(2001, month));
            months[static_cast<std::size_t>(month - 1)] = listed && fits;
        }
        kind = rkMonthly;
        ownArchive.WriteInt32(day);
        for (const bool month : months)
            ownArchive.WriteBool(month);
        break;
    }
    case ICAL_YEARLY_RECURRENCE: {
        // A yearly record holds just its interval, so week numbers are refused, including the
        // BYWEEKNO texts Build makes for weekly rules.
        if (has(rule.by_day) || has(rule.by_week_no))
            return rkOnce;
        // Only the start's own day, as this program writes it.
        const DateParts parts = DecodeDateTime(start);
        const std::vector<int> byMonth = Values(rule.by_month, ICAL_BY_MONTH_SIZE);
        const std::vector<int> days = Values(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        const std::vector<int> positions = Values(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
        const bool leapDay = parts.month == 2 && parts.day == 29;
        // The month and day may be absent or must repeat the start's. For a start on 5 March,
        // BYMONTH=3 with BYMONTHDAY=5 passes and BYMONTHDAY=6 is refused; the pair 28,29 passes
        // just for a start on 29 February.
        if ((!byMonth.empty() && byMonth != std::vector<int>{parts.month}) ||
            (!days.empty() && days != std::vector<int>{parts.day} &&
             !(leapDay && days == std::vector<int>{28, 29} && positions == std::vector<int>{-1})))
            return rkOnce;
        kind = rkAnnually;
        ownArchive.WriteInt32(interval);
        break;
    }
    default:
        return rkOnce;
    }
    ITMRecurrenceRule* target = rules.FindByKind(kind);
    if (target == nullptr)
        return rkOnce;
    // The common part follows in the order ReadRecord expects: start, range kind, count, end date.
    archive.WriteDouble(ruleStart);
    // COUNT takes precedence over until. A range value that does not apply keeps what the target
    // rule holds now, because the record needs all of them.
    if (rule.count > 0) {
        archive.WriteInt32(reAfterCount);
        archive.WriteInt32(rule.count);
        archive.WriteDouble(target->GetEndDate());
    } else if (until > 0) {
        archive.WriteInt32(reOnDate);
        archive.WriteInt32(target->GetOccurrenceCount());
        archive.WriteDouble(until);
    } else {
        archive.WriteInt32(reNoEnd);
        archive.WriteInt32(target->GetOccurrenceCount());
        archive.WriteDouble(target->GetEndDate());
    }
    // The common part has to come first, which is why the kind's own fields were collected in a
    // separate stream.
    std::string bytes = stream.TakeBytes() + ownStream.TakeBytes();
    MemoryStream record(std::move(bytes));
    TTMArch reader(record, ArchiveMode::Read);
    // This load is the first and only change to the caller's list.
    target->LoadFromArchive(reader);
    return kind;
}

} // namespace listora
