/*
 * Compares the summary that Describe gives for a recurrence rule with the exact text expected. A
 * table holds the situations, each with a kind, a function that changes the new rule, and the
 * text. For each entry the parameterized test has the factory create a rule, applies the function
 * and compares. A separate test changes the display formats to show that the dates follow them.
 */
#include "rule_test_support.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_once.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace listora::test {
namespace {

// The test kernel's clock stands at 16 December 2026, 9:30, which is every new rule's start and end date.
const std::string kNowText = "12/16/2026 9:30 AM";
// The lists of names begin with a blank of their own, which is why the expected texts have two
// blanks after "In" and "are".
const std::string kAllMonths = " January, February, March, April, May, June, July, August, September, October, "
                               "November, December";
const std::string kAllDays = " Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday";

struct DescribeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    TRecurrenceKind kind;
    std::function<void(ITMRecurrenceRule&)> setUp;
    std::string expected;
};

// Lets an entry work on the concrete rule type while the table holds functions on the interface.
// The cast to a reference throws if an entry's kind and its type don't match.
template <typename Rule> std::function<void(ITMRecurrenceRule&)> As(std::function<void(Rule&)> setUp) {
    return [setUp](ITMRecurrenceRule& rule) { setUp(dynamic_cast<Rule&>(rule)); };
}

void Nothing(ITMRecurrenceRule&) {}

// Must stay below the strings it uses, since objects in one source file are initialized from top
// to bottom. The lines of a summary are separated by a lone CR.
const DescribeCase kCases[] = {
    {"DailyDefault", rkDaily, Nothing, "  Daily, every 1 day.\r  Start at " + kNowText + " and doesn't end."},
    {"HourlyCounted", rkHourly, As<TTMRecurrenceRuleHourly>([](TTMRecurrenceRuleHourly& r) {
         // The start counts as the first of the three occurrences: 9:30, 11:45 and 14:00, so the
         // text names 2:00 PM.
         r.SetHours(2);
         r.SetMinutes(15);
         r.SetRangeKind(reAfterCount);
         r.SetOccurrenceCount(3);
     }),
     "  Hourly, every 2 h and 15 min.\r  Start at " + kNowText +
         " and will be finished after 3 repeats(12/16/2026 2:00 PM)."},
    {"HourlyNegativeReadsUnsigned", rkHourly,
     As<TTMRecurrenceRuleHourly>([](TTMRecurrenceRuleHourly& r) { r.SetHours(-1); }),
     "  Hourly, every 4294967295 h and 0 min.\r  Start at " + kNowText + " and doesn't end."},
    {"AnnuallyOnDateAtMidnight", rkAnnually, As<TTMRecurrenceRuleAnnually>([](TTMRecurrenceRuleAnnually& r) {
         r.SetStart(At(2024, 2, 29));
         r.SetEveryYears(4);
         r.SetRangeKind(reOnDate);
         r.SetEndDate(At(2040, 3, 1, 23, 59));
     }),
     "  Annually, every 4 year(s)\r  Start at 2/29/2024 12:00 AM and will be finished on 3/1/2040 11:59 PM."},
    {"Once", rkOnce, Nothing, "  Once, at " + kNowText + "."},
    {"OnceAtMidnightWithRange", rkOnce,
     [](ITMRecurrenceRule& r) {
         r.SetStart(At(2027, 1, 5));
         // A rule that occurs once has no use for a range, so the text doesn't mention it.
         r.SetRangeKind(reOnDate);
     },
     "  Once, at 1/5/2027 12:00 AM."},
    {"MonthlySomeMonths", rkMonthly, As<TTMRecurrenceRuleMonthly>([](TTMRecurrenceRuleMonthly& r) {
         // Bit n is month n, so bits 1 and 7 read as January and July.
         r.SetMonths(1 << 1 | 1 << 7);
         r.SetDayOfMonth(31);
     }),
     "  Monthly,  every  January, July month(s) at 31.\r  Start at " + kNowText + " and doesn't end."},
    {"MonthlyNoMonths", rkMonthly, As<TTMRecurrenceRuleMonthly>([](TTMRecurrenceRuleMonthly& r) { r.SetMonths(0); }),
     "  Monthly,  every months at 1.\r  Start at " + kNowText + " and doesn't end."},
    {"WeeklyEveryTwoWeeks", rkWeekly, As<TTMRecurrenceRuleWeekly>([](TTMRecurrenceRuleWeekly& r) {
         r.SetEveryWeeks(2);
         r.SetWeekDays(1 << 1 | 1 << 5);
     }),
     "  Weekly, every 2 week.\r  Day(s) of week are  Monday, Friday.\r  Start at " + kNowText + " and doesn't end."},
    {"WeeklyEven", rkWeekly,
     As<TTMRecurrenceRuleWeekly>([](TTMRecurrenceRuleWeekly& r) { r.SetWeekMode(wmEvenWeeks); }),
     "  Weekly, every even week.\r  Day(s) of week are " + kAllDays + ".\r  Start at " + kNowText +
         " and doesn't end."},
    {"WeeklyOddWithoutDays", rkWeekly, As<TTMRecurrenceRuleWeekly>([](TTMRecurrenceRuleWeekly& r) {
         r.SetWeekMode(wmOddWeeks);
         // With no weekday set, the whole line about days is left out.
         r.SetWeekDays(0);
     }),
     "  Weekly, every odd week.\r  Start at " + kNowText + " and doesn't end."},
    {"WeeklyFirstAndLastWeekOfMonth", rkWeekly, As<TTMRecurrenceRuleWeekly>([](TTMRecurrenceRuleWeekly& r) {
         r.SetWeekMode(wmWeeksOfMonth);
         // Bit 5 reads as "Last", not as a fifth week. The months line comes with this week mode;
         // the even and odd cases have none.
         r.SetWeeksOfMonth(1 << 1 | 1 << 5);
     }),
     "  Weekly, every  1st, Last week of month.\r  In " + kAllMonths + ".\r  Day(s) of week are " + kAllDays +
         ".\r  Start at " + kNowText + " and doesn't end."},
    {"WeeklyWeeksOfMonthEmptySets", rkWeekly, As<TTMRecurrenceRuleWeekly>([](TTMRecurrenceRuleWeekly& r) {
         // With no weeks chosen the text falls back to "Every week", and with no months their line
         // is left out.
         r.SetWeekMode(wmWeeksOfMonth);
         r.SetWeeksOfMonth(0);
         r.SetMonths(0);
         r.SetWeekDays(1 << 7);
     }),
     "  Weekly, Every week.\r  Day(s) of week are  Sunday.\r  Start at " + kNowText + " and doesn't end."},
};

class RecurrenceDescribeTest : public testing::TestWithParam<DescribeCase> {
protected:
    TestKernel m_kernel;
};

TEST_P(RecurrenceDescribeTest, SummaryReadsAsFormatted) {
    const auto rule = m_kernel.context.ruleFactory->CreateRule(GetParam().kind);
    GetParam().setUp(*rule);
    EXPECT_EQ(rule->Describe(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecurrenceDescribeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DescribeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(RecurrenceDescribeLocaleTest, DatesFollowTheContextsDisplayFormats) {
    TestKernel kernel;
    kernel.context.display.shortDate = "d MMM yyyy";
    kernel.context.display.shortTime = "HH:mm";
    // Written files keep their own formats; the summary is only shown.
    kernel.context.locale.shortDate = "yyyy-MM-dd";
    const auto rule = kernel.context.ruleFactory->CreateRule(rkOnce);
    EXPECT_EQ(rule->Describe(), "  Once, at 16 Dec 2026 09:30.");
}

} // namespace
} // namespace listora::test
