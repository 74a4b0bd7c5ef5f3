/*
 * Works out the answers of the recurrence rules a second time, by plain day-by-day or step-by-step
 * search over a RuleFields value, and also builds a real rule from the same fields so that the two
 * can be compared. NextOccurrence takes the range end and the next date of the kind, and walks the
 * series again when that date is past the end. KindNext ignores the range, which lets RangeEnd
 * count occurrences with it without a circle. Order is decided by the minute throughout, so
 * seconds don't separate two instants.
 */
#include "reference_rules.h"

#include "core/compare_minutes.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_base.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_factory.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_weekly.h"

#include <algorithm>
#include <cstdio>

namespace listora::test {

std::string RuleFields::Text() const {
    char buffer[400];
    // The start is printed as text and as a raw number, since rounding in the text can hide a
    // small difference. Output too long for the buffer is cut, not overrun.
    std::snprintf(buffer, sizeof buffer,
                  "kind %d start %s (%.10f) range %d count %d end %s hours %d minutes %d days %d everyWeeks %d "
                  "months %#x weekDays %#x weekMode %d weeksOfMonth %#x dayOfMonth %d everyYears %d",
                  kind, ToIsoText(start).c_str(), start, rangeKind, occurrenceCount, ToIsoText(endDate).c_str(), hours,
                  minutes, days, everyWeeks, months, weekDays, weekMode, weeksOfMonth, dayOfMonth, everyYears);
    return buffer;
}

// Fields of other kinds are ignored, and a once rule takes only the shared ones. The caller owns
// the result.
std::unique_ptr<ITMRecurrenceRule> MakeRule(const ModelContext& context, const RuleFields& fields) {
    auto rule = TTMRecurrenceRuleFactory(context).CreateRule(fields.kind);
    rule->SetStart(fields.start);
    rule->SetRangeKind(fields.rangeKind);
    rule->SetOccurrenceCount(fields.occurrenceCount);
    rule->SetEndDate(fields.endDate);
    if (auto* hourly = dynamic_cast<TTMRecurrenceRuleHourly*>(rule.get())) {
        hourly->SetHours(fields.hours);
        hourly->SetMinutes(fields.minutes);
    } else if (auto* daily = dynamic_cast<TTMRecurrenceRuleDaily*>(rule.get())) {
        daily->SetDays(fields.days);
    } else if (auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(rule.get())) {
        weekly->SetEveryWeeks(fields.everyWeeks);
        weekly->SetMonths(fields.months);
        weekly->SetWeekDays(fields.weekDays);
        weekly->SetWeekMode(static_cast<TWeekMode>(fields.weekMode));
        weekly->SetWeeksOfMonth(fields.weeksOfMonth);
    } else if (auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(rule.get())) {
        monthly->SetDayOfMonth(fields.dayOfMonth);
        monthly->SetMonths(fields.months);
    } else if (auto* annually = dynamic_cast<TTMRecurrenceRuleAnnually*>(rule.get())) {
        annually->SetEveryYears(fields.everyYears);
    }
    return rule;
}

namespace reference {

namespace {

constexpr DateTime kOneDay = 1.0;
// The Gregorian calendar repeats after 400 years, which is 400 * 365 + 97 days and exactly 20871
// weeks. A weekly pattern without a match in that span has none at all.
constexpr int kCycleDays = 146097;

bool Later(DateTime a, DateTime b) {
    return CompareMinutes(a, b) > 0;
}
bool NotLater(DateTime a, DateTime b) {
    return CompareMinutes(a, b) <= 0;
}
bool Has(unsigned set, int bit) {
    return (set >> bit) & 1u;
}

bool IsIntervalKind(TRecurrenceKind kind) {
    return kind == rkHourly || kind == rkDaily;
}

double Interval(const RuleFields& fields) {
    if (fields.kind == rkHourly)
        return fields.hours / 24.0 + fields.minutes / 1440.0;
    return fields.days;
}

// Counts in whole minutes to avoid rounding: 1 hour and -60 minutes must give exactly 0. The wider
// type keeps hours * 60 from overflowing.
bool IntervalIsPositive(const RuleFields& fields) {
    if (fields.kind == rkHourly)
        return static_cast<long long>(fields.hours) * 60 + fields.minutes > 0;
    return fields.days > 0;
}

// Gives the first instant after x with the start's time of day, but none before the start. With a
// 09:00 start, x at 08:00 gives the same day and x at 09:00 the next.
DateTime Candidate(const RuleFields& fields, DateTime x) {
    if (Later(fields.start, x))
        return fields.start;
    DateTime c = DatePart(x) + TimePart(fields.start);
    if (CompareMinutes(TimePart(x), TimePart(fields.start)) >= 0)
        c += kOneDay;
    return c;
}

int IsoWeek(DateTime d) {
    return IsoWeekNumber(d);
}

// Judges a single day. In mode 0 everyWeeks must be positive, or the remainder divides by zero;
// both callers check this first.
bool WeeklyTest(const RuleFields& fields, DateTime c) {
    if (!Has(fields.weekDays & 0xFE, IsoWeekday(c)))
        return false;
    switch (fields.weekMode) {
    case 0:
        // Uses week numbers alone, so the count begins anew each year. The difference may be
        // negative, which doesn't disturb a test for remainder 0.
        return (IsoWeek(c) - IsoWeek(fields.start) + 1) % fields.everyWeeks == 0;
    case 1:
        return IsoWeek(c) % 2 == 0;
    case 2:
        return IsoWeek(c) % 2 == 1;
    case 3: {
        const DateParts p = DecodeDateTime(DatePart(c));
        if (!Has(fields.months & 0x1FFE, p.month))
            return false;
        const int w = WeekOfMonth(c);
        // Bit 5 means the fifth week and also the last one. A sixth week has no bit of its own and
        // matches only through the second half.
        return Has(fields.weeksOfMonth & 0x3E, w) || (Has(fields.weeksOfMonth, 5) && w == WeeksInMonth(c));
    }
    default:
        return false;
    }
}

DateTime WeeklyNext(const RuleFields& fields, DateTime x) {
    // Empty sets can't match, so the long search is skipped.
    if ((fields.weekDays & 0xFE) == 0 ||
        (fields.weekMode == 3 && ((fields.months & 0x1FFE) == 0 || (fields.weeksOfMonth & 0x3E) == 0)))
        return fields.start;
    if (fields.weekMode == 0 && fields.everyWeeks <= 0)
        return fields.start;
    DateTime c = Candidate(fields, x);
    for (int i = 0; i < kCycleDays; ++i, c += kOneDay) {
        if (WeeklyTest(fields, c))
            return c;
    }
    return fields.start;
}

DateTime MonthlyNext(const RuleFields& fields, DateTime x) {
    if (fields.dayOfMonth < 1)
        return fields.start;
    const DateTime c = Candidate(fields, x);
    const DateParts p = DecodeDateTime(DatePart(c));
    int year = p.year;
    int month = p.month;
    auto nextMonth = [&] {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    };
    // This month's day has already gone by. A day the month lacks never counts as gone: on 29
    // February with day 31 the month stays, and the day is cut to 29 below.
    if (p.day > fields.dayOfMonth)
        nextMonth();
    bool found = false;
    for (int i = 0; i < 12; ++i) {
        if (Has(fields.months & 0x1FFE, month)) {
            found = true;
            break;
        }
        nextMonth();
    }
    if (!found)
        return 0.0;
    const int day = std::min(fields.dayOfMonth, DaysInMonth(year, month));
    return EncodeDate(year, month, day) + TimePart(fields.start);
}

DateTime AnnuallyNext(const RuleFields& fields, DateTime x) {
    // The check on everyYears also keeps the loop below from running forever.
    if (Later(fields.start, x) || fields.everyYears <= 0)
        return fields.start;
    const DateParts s = DecodeDateTime(DatePart(fields.start));
    const int xYear = DecodeDateTime(DatePart(x)).year;
    int year = s.year;
    while (xYear >= year)
        year += fields.everyYears;
    const int day = s.month == 2 && s.day == 29 && !IsLeapYear(year) ? 28 : s.day;
    return EncodeDate(year, s.month, day) + TimePart(fields.start);
}

DateTime IntervalNext(const RuleFields& fields, DateTime x) {
    // Without a positive interval the loop below would never get past x.
    if (!IntervalIsPositive(fields))
        return fields.start;
    // Each candidate is computed from Start: adding the interval again and again would drift.
    for (long long k = 0;; ++k) {
        const DateTime c = fields.start + static_cast<double>(k) * Interval(fields);
        if (Later(c, x))
            return c;
    }
}

} // namespace

bool WeeklyCanMatch(const RuleFields& fields) {
    if (fields.weekMode == 0 && fields.everyWeeks <= 0)
        return false;
    DateTime c = DatePart(fields.start);
    for (int i = 0; i < kCycleDays; ++i, c += kOneDay) {
        if (WeeklyTest(fields, c))
            return true;
    }
    return false;
}

int WeekOfMonth(DateTime d) {
    const DateTime day = DatePart(d);
    const DateParts p = DecodeDateTime(day);
    const DateTime first = EncodeDate(p.year, p.month, 1);
    // The first Monday after the 1st: a month that begins on a Friday gives the 4th, one that
    // begins on a Monday gives the 8th. Each Monday reached adds a week, so 30 December 2024 is in
    // week 6.
    DateTime monday = first + (8 - IsoWeekday(first));
    int i = 1;
    while (CompareMinutes(day, monday) >= 0) {
        ++i;
        monday += 7;
    }
    return i;
}

int WeeksInMonth(DateTime d) {
    const DateParts p = DecodeDateTime(DatePart(d));
    return WeekOfMonth(EncodeDate(p.year, p.month, DaysInMonth(p.year, p.month)));
}

DateTime KindNext(const RuleFields& fields, DateTime after) {
    switch (fields.kind) {
    case rkHourly:
    case rkDaily:
        return IntervalNext(fields, after);
    case rkWeekly:
        return WeeklyNext(fields, after);
    case rkMonthly:
        return MonthlyNext(fields, after);
    case rkAnnually:
        return AnnuallyNext(fields, after);
    case rkOnce:
        return fields.start;
    }
    return fields.start;
}

DateTime RangeEnd(const RuleFields& fields) {
    switch (fields.rangeKind) {
    case reNoEnd:
        return 0.0;
    case reOnDate:
        return fields.endDate;
    case reAfterCount:
        break;
    default:
        return 0.0;
    }
    if (IsIntervalKind(fields.kind))
        return fields.occurrenceCount <= 1 ? fields.start
                                           : fields.start + (fields.occurrenceCount - 1) * Interval(fields);
    // One day back, so that the start itself can be counted.
    DateTime r = fields.start - kOneDay;
    for (int i = 0; i < fields.occurrenceCount; ++i) {
        const DateTime next = KindNext(fields, r);
        // A series that stands still stays where it is for every further step.
        if (next == r)
            break;
        r = next;
    }
    return r;
}

DateTime NextOccurrence(const RuleFields& fields, DateTime after) {
    const DateTime end = RangeEnd(fields);
    const DateTime next = KindNext(fields, after);
    if (fields.rangeKind == reNoEnd || NotLater(next, end))
        return next;
    // The next date is past the end, so walk from the start to the last one inside. With 08:00,
    // two hours and a 12:00 end, g goes 10, 12, 14 and t stays at 12. If even the first g is past
    // the end it is returned, and NeverOccurs relies on seeing that.
    DateTime g = KindNext(fields, fields.start);
    DateTime t = g;
    while (NotLater(g, end)) {
        t = g;
        const DateTime following = KindNext(fields, g);
        // A series that no longer advances would keep this loop going forever.
        if (!Later(following, g))
            break;
        g = following;
    }
    return t;
}

bool NeverOccurs(const RuleFields& fields) {
    // Comes before the range check, because a weekly rule without a match is empty even when it
    // has no end.
    if (fields.kind == rkWeekly && !WeeklyCanMatch(fields))
        return true;
    if (fields.rangeKind != reOnDate)
        return false;
    return CompareMinutes(fields.endDate, fields.start) < 0 ||
           CompareMinutes(fields.endDate, NextOccurrence(fields, fields.start - 1.0 / 1440.0)) < 0;
}

} // namespace reference

} // namespace listora::test
