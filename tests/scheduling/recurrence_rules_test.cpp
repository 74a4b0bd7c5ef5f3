/*
 * Checks the recurrence rules of each kind against dates worked out by hand. Rules come from the
 * kernel's factory with the clock's time as their start; a test then moves the start, sets the
 * fields it needs and asks for the next occurrence, the range end or whether the series is empty.
 * The next occurrence is looked for strictly after the given instant, so tests pass a minute
 * before the start to get the start itself, and feed each result back in to walk a series. A
 * finished series repeats its last occurrence, which is what ends such a walk.
 */
#include "rule_test_support.h"
#include "core/diagnostics.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_once.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace listora::test {
namespace {

// Weekday sets use bits 1 to 7 for Monday to Sunday: Day(1) is 0x02, Day(7) is 0x80, and all seven
// together are 0xFE. Bit 0 stands for no day.
constexpr std::uint8_t Day(int isoWeekday) {
    return static_cast<std::uint8_t>(1u << isoWeekday);
}

class RecurrenceRuleTest : public testing::Test {
protected:
    // The class and the kind are given separately, so a caller must pass a pair that belongs
    // together.
    template <typename Rule> std::unique_ptr<Rule> Make(TRecurrenceKind kind) {
        return MakeKind<Rule>(m_kernel.context, kind);
    }

    // Fields not set here keep their defaults: every week, all months and all weeks of the month.
    // A test for another mode must therefore narrow those sets itself.
    std::unique_ptr<TTMRecurrenceRuleWeekly> Weekly(DateTime start, TWeekMode mode, std::uint8_t days) {
        auto rule = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
        rule->SetStart(start);
        rule->SetWeekMode(mode);
        rule->SetWeekDays(days);
        return rule;
    }

    // The occurrences from the due date on, as far as the series goes or up to limit.
    static std::vector<DateTime> Series(const ITMRecurrenceRule& rule, DateTime limit) {
        std::vector<DateTime> series;
        // Starting at the start itself would lose it, since only later instants are returned.
        DateTime after = rule.GetStart() - kMinute;
        while (series.size() < 1000) {
            const DateTime next = rule.NextOccurrence(after);
            // A series that is over, or can't match, gives back an instant no later than the last
            // one; without this check the same date would be collected until the cap of 1000.
            if (CompareMinutes(next, after) <= 0 || CompareMinutes(next, limit) > 0)
                break;
            series.push_back(next);
            after = next;
        }
        return series;
    }

    // Compares by the minute, because a date built by adding days and day fractions can differ
    // from the expected double in its last bits. Tests that need exact equality use EXPECT_EQ
    // instead.
    static void ExpectSame(DateTime actual, DateTime expected) {
        EXPECT_EQ(CompareMinutes(actual, expected), 0) << ToIsoText(actual) << " instead of " << ToIsoText(expected);
    }

    TestKernel m_kernel;
};

TEST_F(RecurrenceRuleTest, NewRulesHoldTheDefaults) {
    const DateTime now = m_kernel.clock.Now();
    for (int kind = rkHourly; kind <= rkOnce; ++kind) {
        const auto rule = m_kernel.context.ruleFactory->CreateRule(static_cast<TRecurrenceKind>(kind));
        EXPECT_EQ(rule->GetKind(), kind);
        EXPECT_EQ(rule->GetStart(), now);
        EXPECT_EQ(rule->GetEndDate(), now);
        EXPECT_EQ(rule->GetRangeKind(), reNoEnd);
        EXPECT_EQ(rule->GetOccurrenceCount(), 10);
        EXPECT_FALSE(rule->HasEnd());
        EXPECT_FALSE(rule->NeverOccurs());
        // A fresh rule's due date is its start, except that a monthly one waits for the 1st.
        const DateTime due = kind == rkMonthly ? At(2027, 1, 1, 9, 30) : now;
        // Asking from a minute before now lets the start count as the first occurrence.
        EXPECT_EQ(CompareMinutes(rule->NextOccurrence(now - kMinute), due), 0) << kind;
    }
    const auto hourly = Make<TTMRecurrenceRuleHourly>(rkHourly);
    EXPECT_EQ(hourly->GetHours(), 1);
    EXPECT_EQ(hourly->GetMinutes(), 0);
    EXPECT_EQ(Make<TTMRecurrenceRuleDaily>(rkDaily)->GetDays(), 1);
    const auto weekly = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    EXPECT_EQ(weekly->GetEveryWeeks(), 1);
    // Bits 1 to 12 are the months, so 0x1FFE is the whole year. In the same way 0xFE below is
    // every weekday and 0x3E is weeks 1 to 5.
    EXPECT_EQ(weekly->GetMonths(), 0x1FFE);
    EXPECT_EQ(weekly->GetWeekDays(), 0xFE);
    EXPECT_EQ(weekly->GetWeekMode(), wmEveryNWeeks);
    EXPECT_EQ(weekly->GetWeeksOfMonth(), 0x3E);
    const auto monthly = Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    EXPECT_EQ(monthly->GetDayOfMonth(), 1);
    EXPECT_EQ(monthly->GetMonths(), 0x1FFE);
    EXPECT_EQ(Make<TTMRecurrenceRuleAnnually>(rkAnnually)->GetEveryYears(), 1);
}

TEST_F(RecurrenceRuleTest, FactoryRefusesAKindItHasNoClassFor) {
    // The kinds run from 0 to 5, so 6 is the first value past them. The factory must throw, not
    // return a null rule.
    EXPECT_THROW(m_kernel.context.ruleFactory->CreateRule(static_cast<TRecurrenceKind>(6)), std::invalid_argument);
}

TEST_F(RecurrenceRuleTest, EveryOtherWeekSkipsTheStartsOwnWeek) {
    // 4 March 2024 is the Monday of ISO week 10. The start's own week counts as 1, so a step of 2
    // first fits in week 11 and then in week 13: 11 and 25 March.
    auto rule = Weekly(At(2024, 3, 4, 9), wmEveryNWeeks, Day(1));
    rule->SetEveryWeeks(2);
    const DateTime due = rule->NextOccurrence(rule->GetStart() - kMinute);
    ExpectSame(due, At(2024, 3, 11, 9));
    ExpectSame(rule->NextOccurrence(due), At(2024, 3, 25, 9));
}

TEST_F(RecurrenceRuleTest, OddWeeksMeetTwiceAcrossAYearOfFiftyThreeWeeks) {
    // 2020 has 53 ISO weeks. Monday 28 December is in week 53 and Monday 4 January in week 1; both
    // are odd, so the occurrences are only seven days apart there.
    const auto rule = Weekly(At(2020, 12, 1, 8), wmOddWeeks, Day(1));
    ExpectSame(rule->NextOccurrence(At(2020, 12, 22)), At(2020, 12, 28, 8));
    ExpectSame(rule->NextOccurrence(At(2020, 12, 28, 8)), At(2021, 1, 4, 8));
}

// One month with a set of weeks, where bit 1 is the first week and bit 5 the fifth or last, and
// the days of that month expected to match.
struct WeekOfMonthCase {
    int year;
    int month;
    std::uint8_t weeks;
    std::vector<int> days;
};

TEST_F(RecurrenceRuleTest, WeeksOfTheMonthRunFromTheFirstToSundayThenMondayToSunday) {
    // March 2024 begins on a Friday, so its first week has three days and the second starts on
    // Monday the 4th. December 2024 begins on a Sunday, which leaves the 1st alone in week 1 and
    // puts the 30th and 31st in week 6.
    const WeekOfMonthCase cases[] = {
        {2024, 3, 1 << 1, {1, 2, 3}},
        {2024, 3, 1 << 2, {4, 5, 6, 7, 8, 9, 10}},
        {2024, 3, 1 << 5, {25, 26, 27, 28, 29, 30, 31}},
        // Six weeks: "Last" is both the fifth and the sixth.
        {2024, 12, 1 << 1, {1}},
        {2024, 12, 1 << 5, {23, 24, 25, 26, 27, 28, 29, 30, 31}},
        // Exactly four weeks: the fourth is the last.
        {2021, 2, 1 << 4, {22, 23, 24, 25, 26, 27, 28}},
        {2021, 2, 1 << 5, {22, 23, 24, 25, 26, 27, 28}},
    };
    for (const WeekOfMonthCase& c : cases) {
        // All weekdays are set, so the week set alone decides which days appear. The start is on
        // the 1st so that no day of the month is cut off.
        auto rule = Weekly(At(c.year, c.month, 1, 7), wmWeeksOfMonth, 0xFE);
        rule->SetWeeksOfMonth(c.weeks);
        std::vector<int> days;
        // The rule has no end, so the limit at the month's last minute keeps the next month's days
        // out.
        for (const DateTime occurrence : Series(*rule, At(c.year, c.month, DaysInMonth(c.year, c.month), 23, 59)))
            days.push_back(DecodeDateTime(occurrence).day);
        EXPECT_EQ(days, c.days) << c.year << "-" << c.month << " weeks " << int{c.weeks};
    }
}

TEST_F(RecurrenceRuleTest, LastWeekOfTheMonthOnMondays) {
    auto rule = Weekly(At(2024, 12, 1, 9), wmWeeksOfMonth, Day(1));
    rule->SetWeeksOfMonth(1 << 5);
    // Monday the 23rd is in the fifth week and Monday the 30th in the sixth; bit 5 covers both.
    ExpectSame(rule->NextOccurrence(At(2024, 12, 1)), At(2024, 12, 23, 9));
    ExpectSame(rule->NextOccurrence(At(2024, 12, 23, 9)), At(2024, 12, 30, 9));
    rule->SetStart(At(2021, 2, 1, 9));
    // February 2021 has four weeks, so the same bit now picks the fourth one. Monday the 1st is in
    // week 1 and doesn't count.
    ExpectSame(rule->NextOccurrence(At(2021, 2, 1, 9)), At(2021, 2, 22, 9));
}

TEST_F(RecurrenceRuleTest, MonthlyOnADayShorterMonthsLackFallsOnTheirLastDay) {
    auto rule = Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    rule->SetStart(At(2024, 1, 31, 9));
    rule->SetDayOfMonth(31);
    ExpectSame(rule->NextOccurrence(At(2024, 1, 31, 9)), At(2024, 2, 29, 9));
    // The day is cut to the month's length afresh each time. Continuing from the 29th that
    // February gave would lose the 31st for good.
    ExpectSame(rule->NextOccurrence(At(2024, 2, 29, 9)), At(2024, 3, 31, 9));
    rule->SetStart(At(2024, 1, 15, 9));
    rule->SetDayOfMonth(15);
    // Asked at 08:00 on the due day itself, the rule still gives 09:00 that day and doesn't move
    // on to April.
    ExpectSame(rule->NextOccurrence(At(2024, 3, 15, 8)), At(2024, 3, 15, 9));
}

TEST_F(RecurrenceRuleTest, AnnuallyCountsFromTheYearAfterTheInstant) {
    auto rule = Make<TTMRecurrenceRuleAnnually>(rkAnnually);
    rule->SetStart(At(2020, 6, 1, 10));
    rule->SetEveryYears(2);
    // Years are stepped from the start's year until they pass the year of the given instant: 2020,
    // then 2022.
    ExpectSame(rule->NextOccurrence(At(2020, 6, 1, 10)), At(2022, 6, 1, 10));
    ExpectSame(rule->NextOccurrence(At(2023, 1, 10)), At(2024, 6, 1, 10));
    // 2024 is on the two-year grid and 1 June is still ahead in January, yet the answer is 2026,
    // because the year alone is compared.
    ExpectSame(rule->NextOccurrence(At(2024, 1, 10)), At(2026, 6, 1, 10));
}

TEST_F(RecurrenceRuleTest, TwentyNinthOfFebruaryFallsOnTheTwentyEighthInOtherYears) {
    auto rule = Make<TTMRecurrenceRuleAnnually>(rkAnnually);
    rule->SetStart(At(2020, 2, 29, 10));
    ExpectSame(rule->NextOccurrence(At(2020, 2, 29, 10)), At(2021, 2, 28, 10));
    // The day is taken from the start, not from the previous occurrence, so the 29th returns in
    // 2024 after the 28th in 2023.
    ExpectSame(rule->NextOccurrence(At(2023, 2, 28, 10)), At(2024, 2, 29, 10));
    rule->SetEveryYears(3);
    rule->SetRangeKind(reAfterCount);
    rule->SetOccurrenceCount(3);
    // The start is the first of the three: 2020, 2023, 2026. 2026 is no leap year, hence the 28th.
    ExpectSame(rule->GetRangeEnd(), At(2026, 2, 28, 10));
}

TEST_F(RecurrenceRuleTest, CountedHourlySeriesStopsAtItsLastOccurrence) {
    auto rule = Make<TTMRecurrenceRuleHourly>(rkHourly);
    rule->SetStart(At(2024, 3, 8, 8));
    rule->SetHours(2);
    rule->SetRangeKind(reAfterCount);
    rule->SetOccurrenceCount(3);
    // Three occurrences span two intervals: 08:00 plus twice two hours is 12:00.
    ExpectSame(rule->GetRangeEnd(), At(2024, 3, 8, 12));
    ExpectSame(rule->NextOccurrence(At(2024, 3, 8, 8)), At(2024, 3, 8, 10));
    ExpectSame(rule->NextOccurrence(At(2024, 3, 8, 10)), At(2024, 3, 8, 12));
    // Past the last occurrence the answer stays at 12:00, so callers must check that a result is
    // later than what they asked about.
    ExpectSame(rule->NextOccurrence(At(2024, 3, 8, 12)), At(2024, 3, 8, 12));
}

TEST_F(RecurrenceRuleTest, DailySeriesEndingOnADateKeepsItsLastDay) {
    auto rule = Make<TTMRecurrenceRuleDaily>(rkDaily);
    rule->SetStart(At(2024, 3, 8, 9));
    rule->SetRangeKind(reOnDate);
    rule->SetEndDate(At(2024, 3, 10, 23, 59));
    // An exact comparison of doubles works here because 09:00 is 0.375 of a day, which binary
    // holds exactly, and the steps are whole days.
    const std::vector<DateTime> expected{At(2024, 3, 8, 9), At(2024, 3, 9, 9), At(2024, 3, 10, 9)};
    EXPECT_EQ(Series(*rule, At(2030, 1, 1)), expected);
    ExpectSame(rule->NextOccurrence(At(2024, 3, 10, 9)), At(2024, 3, 10, 9));
}

// Every kind: an occurrence at midnight just after an end of 23:59:30 lies within the end's minute and so
// inside the range, even across a month and a year end.
TEST_F(RecurrenceRuleTest, AnOccurrenceWithinTheEndsMinuteIsInsideTheRange) {
    const DateTime start = At(2022, 1, 1);
    // This midnight is also a Monday, the first of a month and the yearly date of the start, so
    // each rule below has an occurrence exactly here.
    const DateTime last = At(2024, 1, 1);
    std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
    auto hourly = Make<TTMRecurrenceRuleHourly>(rkHourly);
    // An interval of 24 hours keeps the hourly rule on midnight.
    hourly->SetHours(24);
    rules.push_back(std::move(hourly));
    rules.push_back(Make<TTMRecurrenceRuleDaily>(rkDaily));
    auto weekly = Weekly(start, wmEveryNWeeks, Day(1));
    rules.push_back(std::move(weekly));
    rules.push_back(Make<TTMRecurrenceRuleMonthly>(rkMonthly));
    rules.push_back(Make<TTMRecurrenceRuleAnnually>(rkAnnually));
    for (auto& rule : rules) {
        rule->SetStart(start);
        rule->SetRangeKind(reOnDate);
        rule->SetEndDate(last - 30.0 / kSecondsPerDay);
        SCOPED_TRACE(static_cast<int>(rule->GetKind()));
        // Asking from well past the end makes the rule look back for its last occurrence inside
        // the range.
        ExpectSame(rule->NextOccurrence(At(2025, 6, 1)), last);
        // One full minute earlier, at 23:59, the midnight occurrence falls outside. The rule must
        // then give an earlier one, whether a day before for the daily rule or a year before for
        // the annual one; the comparison yields only a sign, so -1 fits them all.
        rule->SetEndDate(last - kMinute);
        EXPECT_EQ(CompareMinutes(rule->NextOccurrence(At(2025, 6, 1)), last), -1);
    }
}

TEST_F(RecurrenceRuleTest, NeverOccursWhenTheEndComesBeforeTheFirstOccurrence) {
    // The start is a Monday but only Sundays count, so the first occurrence is 10 March at 09:00.
    // An end on the 9th leaves nothing, although it lies after the start.
    auto rule = Weekly(At(2024, 3, 4, 9), wmEveryNWeeks, Day(7));
    rule->SetRangeKind(reOnDate);
    rule->SetEndDate(At(2024, 3, 9, 23, 59));
    EXPECT_TRUE(rule->NeverOccurs());
    rule->SetEndDate(At(2024, 3, 10, 23, 59));
    EXPECT_FALSE(rule->NeverOccurs());
    // This end is a minute before the start itself, so no kind of rule could fit in.
    rule->SetEndDate(At(2024, 3, 4, 8, 59));
    EXPECT_TRUE(rule->NeverOccurs());
    // Only an end date can make a possible series empty.
    rule->SetRangeKind(reAfterCount);
    rule->SetOccurrenceCount(0);
    EXPECT_FALSE(rule->NeverOccurs());
}

TEST_F(RecurrenceRuleTest, HasEndFollowsTheRangeKind) {
    auto rule = Make<TTMRecurrenceRuleDaily>(rkDaily);
    const std::pair<TRangeKind, bool> cases[] = {{reNoEnd, false}, {reAfterCount, true}, {reOnDate, true}};
    for (const auto& [range, hasEnd] : cases) {
        rule->SetRangeKind(range);
        EXPECT_EQ(rule->HasEnd(), hasEnd) << int{range};
        if (range == reNoEnd) {
            // 0.0 here means that there is no end, not a date. Code that compares with the range
            // end must look at the range kind first, or each occurrence would seem to be past the
            // end.
            EXPECT_EQ(rule->GetRangeEnd(), 0.0);
        }
    }
    rule->SetRangeKind(reOnDate);
    rule->SetEndDate(At(2030, 1, 1));
    EXPECT_EQ(rule->GetRangeEnd(), At(2030, 1, 1));
}

TEST_F(RecurrenceRuleTest, CountedCalendarSeriesEndsAtItsCountedOccurrence) {
    // The start is a Tuesday and so is not itself an occurrence; the count begins with the first
    // match after it.
    auto rule = Weekly(At(2024, 3, 5, 9), wmEveryNWeeks, Day(1) | Day(3));
    rule->SetRangeKind(reAfterCount);
    // Wednesday 6, Monday 11, Wednesday 13, Monday 18.
    rule->SetOccurrenceCount(4);
    ExpectSame(rule->GetRangeEnd(), At(2024, 3, 18, 9));
    rule->SetOccurrenceCount(0);
    // Counting walks forward from one day before the start, so with no steps taken the end stays
    // on that day.
    ExpectSame(rule->GetRangeEnd(), At(2024, 3, 4, 9));
    auto once = Make<TTMRecurrenceRuleOnce>(rkOnce);
    once->SetStart(At(2024, 3, 5, 9));
    once->SetRangeKind(reAfterCount);
    // A single occurrence can't be counted further, so any count from 1 up ends at the start.
    once->SetOccurrenceCount(5);
    EXPECT_EQ(once->GetRangeEnd(), At(2024, 3, 5, 9));
}

TEST_F(RecurrenceRuleTest, WeeklyRuleThatCanNeverMatchYieldsItsStartAndNeverOccurs) {
    // Week 1 and a step of 54: no week number is 54 weeks on.
    auto rule = Weekly(At(2021, 1, 4, 9), wmEveryNWeeks, 0xFE);
    // From week 1 a week fits when its number divides by the step, and 54 is above the highest
    // week number. The search must give up and return the start.
    rule->SetEveryWeeks(54);
    EXPECT_EQ(rule->NextOccurrence(At(2021, 1, 4, 9)), rule->GetStart());
    EXPECT_EQ(rule->NextOccurrence(At(2025, 1, 1)), rule->GetStart());
    EXPECT_TRUE(rule->NeverOccurs());
    rule->SetRangeKind(reAfterCount);
    // The default count of 10 changes nothing, since the walk stands still at the start after its
    // first step.
    EXPECT_EQ(rule->GetRangeEnd(), rule->GetStart());
    // A step of 53 from week 1 meets only week 53, which 2021 lacks and 2026 has.
    rule->SetEveryWeeks(53);
    rule->SetRangeKind(reNoEnd);
    EXPECT_FALSE(rule->NeverOccurs());
    ExpectSame(rule->NextOccurrence(At(2021, 1, 4, 9)), At(2026, 12, 28, 9));
    // Empty sets and an unknown mode can never match either.
    rule->SetEveryWeeks(1);
    rule->SetWeekDays(0);
    // The start serves as the answer when nothing matches, so the date alone doesn't tell a real
    // occurrence from an empty series; NeverOccurs does.
    EXPECT_EQ(rule->NextOccurrence(At(2022, 1, 1)), rule->GetStart());
    EXPECT_TRUE(rule->NeverOccurs());
    rule->SetWeekDays(0xFE);
    rule->SetWeekMode(static_cast<TWeekMode>(9));
    EXPECT_EQ(rule->NextOccurrence(At(2022, 1, 1)), rule->GetStart());
    EXPECT_TRUE(rule->NeverOccurs());
}

TEST_F(RecurrenceRuleTest, NonPositiveStepsYieldTheStart) {
    const DateTime start = At(2024, 3, 8, 9);
    auto hourly = Make<TTMRecurrenceRuleHourly>(rkHourly);
    // Minutes are 0 by default, so this makes the whole interval zero.
    hourly->SetHours(0);
    auto daily = Make<TTMRecurrenceRuleDaily>(rkDaily);
    daily->SetDays(-3);
    auto weekly = Weekly(start, wmEveryNWeeks, 0xFE);
    weekly->SetEveryWeeks(0);
    auto annually = Make<TTMRecurrenceRuleAnnually>(rkAnnually);
    annually->SetEveryYears(0);
    auto monthly = Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    monthly->SetDayOfMonth(0);
    // Plain pointers, as the typed owners above are needed for the setters; they outlive this
    // vector.
    std::vector<ITMRecurrenceRule*> rules{hourly.get(), daily.get(), weekly.get(), annually.get(), monthly.get()};
    for (ITMRecurrenceRule* rule : rules) {
        SCOPED_TRACE(static_cast<int>(rule->GetKind()));
        rule->SetStart(start);
        for (TRangeKind range : {reNoEnd, reAfterCount, reOnDate}) {
            rule->SetRangeKind(range);
            // The end is 30 days on, so the second question below, at 400 days, also covers an
            // instant past the end.
            rule->SetEndDate(start + 30);
            EXPECT_EQ(rule->NextOccurrence(start), start);
            EXPECT_EQ(rule->NextOccurrence(start + 400), start);
        }
    }
}

TEST_F(RecurrenceRuleTest, MonthlyWithoutMonthsYieldsTheZeroDate) {
    auto rule = Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    rule->SetMonths(0);
    // An empty month set gives 0.0 and not the start, unlike the weekly rule with an empty set.
    // Code that takes the result for a date has to allow for this.
    EXPECT_EQ(rule->NextOccurrence(rule->GetStart()), 0.0);
    rule->SetRangeKind(reAfterCount);
    // The counted walk also lands on 0.0 and stands still there, so the range doesn't change the
    // answer.
    EXPECT_EQ(rule->NextOccurrence(rule->GetStart()), 0.0);
}

TEST_F(RecurrenceRuleTest, DamagedInstantsGiveAnAnswerWithoutLooping) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300,
                             -1e300,
                             2958465.99,
                             -693593.0};
    for (int kind = rkHourly; kind <= rkOnce; ++kind) {
        const auto rule = m_kernel.context.ruleFactory->CreateRule(static_cast<TRecurrenceKind>(kind));
        for (const double start : values) {
            // Start and end take each pair of values, equal ones included, since a loop may depend
            // on either one. Comparisons with NaN are false, so a loop that waits for a later date
            // could run forever.
            for (const double other : values) {
                rule->SetStart(start);
                rule->SetEndDate(other);
                for (TRangeKind range : {reNoEnd, reAfterCount, reOnDate}) {
                    rule->SetRangeKind(range);
                    // The results are not checked. The test fails only if a call throws, crashes
                    // or doesn't return.
                    rule->NextOccurrence(other);
                    rule->NeverOccurs();
                    rule->Describe();
                }
            }
        }
    }
}

TEST_F(RecurrenceRuleTest, AssignCopiesCommonFieldsFromAnyRuleAndOwnFieldsFromItsOwnKind) {
    // The values set here differ from the defaults, so a field that Assign forgets shows up as a
    // difference later.
    auto source = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    source->SetStart(At(2024, 1, 2, 3, 4));
    source->SetRangeKind(reOnDate);
    source->SetOccurrenceCount(7);
    source->SetEndDate(At(2025, 1, 1));
    source->SetEveryWeeks(3);
    source->SetMonths(0x0006);
    source->SetWeekDays(Day(2));
    source->SetWeekMode(wmWeeksOfMonth);
    source->SetWeeksOfMonth(1 << 5);

    auto daily = Make<TTMRecurrenceRuleDaily>(rkDaily);
    daily->SetDays(4);
    daily->Assign(*source);
    EXPECT_EQ(daily->GetKind(), rkDaily);
    EXPECT_EQ(daily->GetStart(), source->GetStart());
    EXPECT_EQ(daily->GetRangeKind(), reOnDate);
    EXPECT_EQ(daily->GetOccurrenceCount(), 7);
    EXPECT_EQ(daily->GetEndDate(), source->GetEndDate());
    // The daily rule keeps its own step, as a weekly source has no such field.
    EXPECT_EQ(daily->GetDays(), 4);
    EXPECT_FALSE(daily->IsEqual(*source));

    auto weekly = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    // Shows that the two differ before the copy, so the equality afterwards is the work of Assign.
    EXPECT_FALSE(weekly->IsEqual(*source));
    weekly->Assign(*source);
    EXPECT_TRUE(weekly->IsEqual(*source));
    EXPECT_TRUE(source->IsEqual(*weekly));
}

TEST_F(RecurrenceRuleTest, IsEqualComparesEveryFieldAndInstantsExactly) {
    auto base = Make<TTMRecurrenceRuleHourly>(rkHourly);
    auto other = Make<TTMRecurrenceRuleHourly>(rkHourly);
    ASSERT_TRUE(base->IsEqual(*other));
    // Each change touches one field, and the instants move by a single second, less than the
    // minute that date comparisons elsewhere let pass.
    const std::function<void(TTMRecurrenceRuleHourly&)> changes[] = {
        [](TTMRecurrenceRuleHourly& r) { r.SetStart(r.GetStart() + 1.0 / kSecondsPerDay); },
        [](TTMRecurrenceRuleHourly& r) { r.SetRangeKind(reOnDate); },
        [](TTMRecurrenceRuleHourly& r) { r.SetOccurrenceCount(11); },
        [](TTMRecurrenceRuleHourly& r) { r.SetEndDate(r.GetEndDate() + 1.0 / kSecondsPerDay); },
        [](TTMRecurrenceRuleHourly& r) { r.SetHours(2); },
        [](TTMRecurrenceRuleHourly& r) { r.SetMinutes(5); },
    };
    for (const auto& change : changes) {
        // Undoes the previous change, so a difference comes from the current one alone.
        other->Assign(*base);
        ASSERT_TRUE(other->IsEqual(*base));
        change(*other);
        EXPECT_FALSE(other->IsEqual(*base));
        EXPECT_FALSE(base->IsEqual(*other));
    }
}

TEST_F(RecurrenceRuleTest, IsEqualWithARuleOfAnotherKindIsFalse) {
    auto once = Make<TTMRecurrenceRuleOnce>(rkOnce);
    auto daily = Make<TTMRecurrenceRuleDaily>(rkDaily);
    // Makes the shared fields equal, which leaves the kind as the reason for the two results.
    once->Assign(*daily);
    EXPECT_FALSE(once->IsEqual(*daily));
    EXPECT_FALSE(daily->IsEqual(*once));
}

TEST_F(RecurrenceRuleTest, DumpOccurrencesWritesDiagnosticsAndChangesNothing) {
    std::vector<std::string> lines;
    // The sink outlives this call and holds a reference to lines, so it must be taken out before
    // the test returns. For that reason no ASSERT, which would return early, stands between here
    // and the reset.
    SetDiagnosticSink([&](std::string_view category, std::string_view text) {
        EXPECT_EQ(category, "listora.recurrence");
        lines.emplace_back(text);
    });
    auto rule = Make<TTMRecurrenceRuleDaily>(rkDaily);
    rule->SetStart(At(2024, 3, 8, 9));
    rule->SetRangeKind(reAfterCount);
    rule->SetOccurrenceCount(3);
    auto before = Make<TTMRecurrenceRuleDaily>(rkDaily);
    before->Assign(*rule);
    rule->DumpOccurrences();
    SetDiagnosticSink({});
    EXPECT_TRUE(rule->IsEqual(*before));
    // One line before the occurrences and one after them frame the three dates, so these are at
    // indexes 1 to 3.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[1].find("2024-03-08T09:00:00"), std::string::npos);
    EXPECT_NE(lines[3].find("2024-03-10T09:00:00"), std::string::npos);
}

} // namespace
} // namespace listora::test
