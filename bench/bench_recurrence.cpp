/*
 * Times NextOccurrence on hourly, weekly, monthly and annual rules that started ten years or more
 * before a fixed current time. Each benchmark builds its own Setup, gets a rule through Make, and
 * sets both a count and an end date, while the range argument picks the range kind. The rule stays
 * unchanged during the timed loop, so each iteration repeats the same search.
 */
#include "core/clock.h"
#include "core/model_context.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_factory.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_weekly.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace listora {

namespace {

// DateTime counts in days, so this is one minute.
constexpr listora::DateTime kMinute = 1.0 / listora::kMinutesPerDay;

// Rules whose start lies ten years before "now", where a stepping search would walk the whole decade.
struct Setup {
    listora::ManualClock clock{listora::EncodeDate(2026, 12, 16) + listora::EncodeTime(9, 30)};
    listora::ModelContext context;
    TTMRecurrenceRuleFactory factory{context};

    Setup() { context.clock = &clock; }

    listora::DateTime Now() const { return clock.Now(); }
    // 3,652 days are ten years with the leap days of 2020 and 2024. The further 17 minutes put the
    // start at 09:13, so hourly steps from it do not land on the clock's 09:30.
    listora::DateTime TenYearsAgo() const { return Now() - 3652.0 - listora::EncodeTime(0, 17); }

    template <typename Rule> std::unique_ptr<Rule> Make(TRecurrenceKind kind) {
        // Rule has to be the class that the factory creates for kind: with another one the cast
        // yields null, which the next line would dereference.
        auto rule = std::unique_ptr<Rule>(dynamic_cast<Rule*>(factory.CreateRule(kind).release()));
        rule->SetStart(TenYearsAgo());
        return rule;
    }
};

// The task's due date and the occurrence after now of an hourly rule, open-ended and with each range.
void BM_HourlyTenYearsBack(benchmark::State& state) {
    Setup setup;
    auto rule = setup.Make<TTMRecurrenceRuleHourly>(rkHourly);
    rule->SetRangeKind(static_cast<TRangeKind>(state.range(0)));
    rule->SetOccurrenceCount(100000);
    rule->SetEndDate(setup.Now() - 30.0);
    // A minute before the start makes the start itself a candidate for the next occurrence;
    // otherwise the search has to get past the ten years up to now.
    const listora::DateTime after = state.range(1) ? setup.Now() : rule->GetStart() - kMinute;
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->NextOccurrence(after));
}
BENCHMARK(BM_HourlyTenYearsBack)
    ->ArgNames({"range", "afterNow"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1});

void BM_WeeklyTenYearsBack(benchmark::State& state) {
    Setup setup;
    auto rule = setup.Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    rule->SetWeekMode(static_cast<TWeekMode>(state.range(0)));
    rule->SetEveryWeeks(3);
    rule->SetWeekDays(1 << 1 | 1 << 3 | 1 << 5);
    rule->SetWeeksOfMonth(1 << 2 | 1 << 5);
    rule->SetRangeKind(static_cast<TRangeKind>(state.range(1)));
    rule->SetOccurrenceCount(1000);
    rule->SetEndDate(setup.Now() - 30.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->NextOccurrence(setup.Now()));
}
BENCHMARK(BM_WeeklyTenYearsBack)
    ->ArgNames({"mode", "range"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({3, 2});

void BM_MonthlyTenYearsBack(benchmark::State& state) {
    Setup setup;
    auto rule = setup.Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    rule->SetDayOfMonth(31);
    // Bits 1, 3, 5, 7, 9 and 11: six alternate months, some of them without a 31st. At six a year
    // at most, ten years do not use up the count of 1,000.
    rule->SetMonths(0x0AAA);
    rule->SetRangeKind(static_cast<TRangeKind>(state.range(0)));
    rule->SetOccurrenceCount(1000);
    rule->SetEndDate(setup.Now() - 30.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->NextOccurrence(setup.Now()));
}
BENCHMARK(BM_MonthlyTenYearsBack)->ArgName("range")->Arg(0)->Arg(1)->Arg(2);

void BM_AnnuallyTenYearsBack(benchmark::State& state) {
    Setup setup;
    auto rule = setup.Make<TTMRecurrenceRuleAnnually>(rkAnnually);
    // Replaces the start that Make set. 29 February exists in leap years only: after 2016 come
    // 2020, 2024 and 2028.
    rule->SetStart(listora::EncodeDate(2016, 2, 29) + listora::EncodeTime(8, 0));
    rule->SetRangeKind(static_cast<TRangeKind>(state.range(0)));
    rule->SetOccurrenceCount(1000);
    rule->SetEndDate(setup.Now() - 30.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->NextOccurrence(setup.Now()));
}
BENCHMARK(BM_AnnuallyTenYearsBack)->ArgName("range")->Arg(0)->Arg(1)->Arg(2);

} // namespace

} // namespace listora
