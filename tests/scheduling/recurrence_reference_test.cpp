/*
 * Compares the occurrences that the rule classes compute with those of reference functions that
 * step through a series. For each kind a seeded generator draws the fields of a rule; the stepping
 * functions take the fields themselves, and a rule object is made from them. Both are then asked
 * the same questions around the start, at random instants and along the series. Mismatches are
 * counted, and the loop over rules stops once there are enough. A separate test covers a long
 * hourly series.
 */
#include "reference_rules.h"
#include "core/compare_minutes.h"
#include "scheduling/recurrence_rule_base.h"
#include "support/test_kernel.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Draws rules and instants with a bias toward the days where calendars go wrong: month ends, 29 February,
// year ends around ISO years of 53 weeks, midnight and the last minute of a day.
class RuleGenerator {
public:
    // The engine's output is fixed by its seed, so a failing run can be repeated. Each draw moves
    // the engine on, so adding or removing one changes the rules that come after it.
    explicit RuleGenerator(std::uint64_t seed) : m_random(seed) {}

    // Gives 0 to n - 1, so n must be positive. Several callers pass the length of a table as a
    // plain number, and the two have to be changed together.
    int Below(int n) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

    DateTime Day() {
        const int year = Between(1996, 2030);
        switch (Below(9)) {
        case 8:
            return EncodeDate(year, Chance(30) ? 1 : Between(1, 12), 1);
        case 0:
        case 1: {
            const int month = Between(1, 12);
            return EncodeDate(year, month, DaysInMonth(year, month) - Below(2));
        }
        case 2: {
            static constexpr int kLeapYears[] = {1996, 2000, 2004, 2008, 2012, 2016, 2020, 2024, 2028};
            return EncodeDate(kLeapYears[Below(9)], 2, Between(27, 29));
        }
        case 3: {
            static constexpr int kLongIsoYears[] = {2004, 2009, 2015, 2020, 2026};
            // Covers 24 December to 7 January, across the change of the ISO year.
            return EncodeDate(kLongIsoYears[Below(5)], 12, 24) + Between(0, 14);
        }
        default:
            return EncodeDate(year, 1, 1) + Between(0, 364);
        }
    }

    DateTime Time() {
        switch (Below(11)) {
        case 0:
        case 1:
        case 2:
            return 0.0;
        case 3:
            return EncodeTime(23, 59);
        case 10:
            // Within a minute of the next midnight.
            return EncodeTime(23, 59, 30);
        case 4:
            return EncodeTime(Between(0, 23), Between(0, 59), Between(0, 59));
        default:
            return EncodeTime(Between(0, 23), Between(0, 59));
        }
    }

    int Set(int bits, int allPercent, int emptyPercent) {
        // Bits 1 to n stand for the items and bit 0 stays clear: with 7 bits the full set is 0xFE.
        // The chances apply in turn, so emptyPercent is a share of the draws that didn't give the
        // full set.
        if (Chance(allPercent))
            return ((1 << bits) - 1) << 1;
        if (Chance(emptyPercent))
            return 0;
        if (Chance(40))
            return 1 << Between(1, bits);
        // The bit added at the end keeps a random set from coming out empty.
        return (Below(1 << bits) << 1) | (1 << Between(1, bits));
    }

    // A rule and the span (in days) over which its instants are drawn.
    RuleFields Rule(TRecurrenceKind kind, double& span, bool& slow) {
        // span and slow are results for the caller. slow marks rules for which stepping costs too
        // much to ask about many instants.
        RuleFields fields;
        fields.kind = kind;
        fields.start = Day() + Time();
        slow = false;
        switch (kind) {
        case rkHourly:
            // A few percent of the steps are zero or negative, here and in the kinds below,
            // because both sides must agree on such rules too.
            fields.hours = Chance(3) ? Between(-2, 0) : Between(0, 30);
            fields.minutes = Chance(3) ? Between(-60, 0) : (Chance(50) ? 0 : Between(0, 59));
            break;
        case rkDaily:
            fields.days = Chance(3) ? Between(-3, 0) : Between(1, 40);
            break;
        case rkWeekly: {
            fields.weekMode = static_cast<std::uint8_t>(Chance(2) ? 4 : Below(4));
            static constexpr int kSteps[] = {1, 1, 1, 2, 2, 3, 4, 5, 7, 52, 53, 0, -2};
            // An ISO year has at most 53 weeks, so a step of 54 to 60 is longer than any year.
            fields.everyWeeks = Chance(2) ? Between(54, 60) : kSteps[Below(13)];
            if (fields.everyWeeks >= 52 && Chance(50)) {
                // A start in ISO week 1, from which no week number is far enough for a large step.
                static constexpr int kYears[] = {2004, 2009, 2010, 2015, 2020, 2021, 2026};
                fields.start = EncodeDate(kYears[Below(7)], 1, 4) + Between(0, 2) + Time();
            }
            fields.weekDays = static_cast<std::uint8_t>(Set(7, 15, 3));
            fields.months = static_cast<std::uint16_t>(Set(12, 50, 3));
            fields.weeksOfMonth = static_cast<std::uint8_t>(Set(5, 20, 3));
            // 4 January is in ISO week 1 by definition, but the days added above can lead into
            // week 2, as Monday 5 January 2026 does, so the week number is looked up.
            slow = fields.weekMode > 3 ||
                   (fields.weekMode == 0 && fields.everyWeeks > 53 && IsoWeekNumber(fields.start) == 1);
            break;
        }
        case rkMonthly:
            fields.dayOfMonth = Chance(3)    ? Between(-1, 0)
                                : Chance(15) ? 1
                                : Chance(50) ? Between(28, 31)
                                             : Between(1, 31);
            fields.months = static_cast<std::uint16_t>(Set(12, 40, 4));
            break;
        case rkAnnually:
            fields.everyYears = Chance(3) ? Between(-1, 0) : Between(1, 5);
            if (Chance(30))
                fields.start = EncodeDate(2000 + 4 * Below(8), 2, 29) + Time();
            break;
        case rkOnce:
            break;
        }
        switch (kind) {
        case rkHourly:
        case rkDaily: {
            // Measured in days: 6 h 30 min is 6 / 24 + 30 / 1440, about 0.27. The span is 150 such
            // steps, here about 41 days, and never under 2, so a zero or negative step still
            // leaves room for instants.
            const double interval = kind == rkHourly ? fields.hours / 24.0 + fields.minutes / 1440.0 : fields.days;
            span = std::clamp(interval * 150.0, 2.0, 1500.0);
            break;
        }
        case rkAnnually:
            span = 365.0 * 12 * std::max(fields.everyYears, 1);
            break;
        default:
            span = 1100.0;
            break;
        }
        fields.rangeKind = static_cast<TRangeKind>(Below(3));
        fields.occurrenceCount = Chance(10) ? Between(-1, 1) : Between(2, 30);
        // The end may lie up to a tenth of the span before the start, so ranges that end before
        // they begin are drawn as well.
        fields.endDate = DatePart(fields.start) + Between(static_cast<int>(-span / 10), static_cast<int>(span)) +
                         (Chance(30)   ? EncodeTime(23, 59)
                          : Chance(30) ? EncodeTime(23, 59, 30)
                                       : Time());
        return fields;
    }

    // An instant around the rule's start, at a whole minute or with seconds.
    DateTime Around(const RuleFields& fields, double span) {
        // Runs from a tenth of the span before the start to 1.5 spans after it: 1100 days give
        // -110 to 1650. This reaches past the drawn end dates, which lie within about one span.
        const double days = (static_cast<double>(m_random() % 1000000) / 1000000.0) * span * 1.6 - span / 10;
        DateTime x = DatePart(fields.start + days);
        // A quarter of the instants take the start's time of day and a quarter miss it by one
        // minute, where a comparison off by one would show.
        switch (Below(4)) {
        case 0:
            return x + TimePart(fields.start);
        case 1:
            return x + TimePart(fields.start) + (Chance(50) ? kMinute : -kMinute);
        default:
            return x + Time();
        }
    }

private:
    std::mt19937_64 m_random;
};

struct Mismatches {
    int count = 0;
    // The limit is tested between rules, not inside one, so the count can pass 20.
    bool Enough() const { return count >= 20; }
};

void Expect(Mismatches& seen, const char* what, const RuleFields& fields, DateTime after, DateTime fast,
            DateTime slow) {
    if (CompareMinutes(fast, slow) == 0)
        return;
    ++seen.count;
    ADD_FAILURE() << what << " differs for " << fields.Text() << " after " << ToIsoText(after) << ": fast "
                  << ToIsoText(fast) << ", stepping " << ToIsoText(slow);
}

void CheckAt(Mismatches& seen, const TTMRecurrenceRuleBase& rule, const RuleFields& fields, DateTime x) {
    Expect(seen, "KindNext", fields, x, rule.KindNext(x), reference::KindNext(fields, x));
    Expect(seen, "NextOccurrence", fields, x, rule.NextOccurrence(x), reference::NextOccurrence(fields, x));
}

class RecurrenceReferenceTest : public testing::TestWithParam<TRecurrenceKind> {
protected:
    TestKernel m_kernel;
};

TEST_P(RecurrenceReferenceTest, FastOccurrencesMatchTheSteppingDefinition) {
    RuleGenerator generate(0x5EED0000u + GetParam());
    Mismatches seen;
    // As many rules as a few seconds under the sanitizers allow; the stepping weekly search is the slowest.
    static constexpr int kRules[] = {500, 800, 500, 1500, 1500, 100};
    const int rules = kRules[GetParam()];
    for (int i = 0; i < rules && !seen.Enough(); ++i) {
        double span = 0.0;
        bool slow = false;
        RuleFields fields = generate.Rule(GetParam(), span, slow);
        if (!slow && generate.Chance(35)) {
            // An end right at, or a moment before, one of the first occurrences: the range's edge.
            RuleFields endless = fields;
            endless.rangeKind = reNoEnd;
            const auto walker = MakeRule(m_kernel.context, endless);
            // NextOccurrence looks for what comes after the given instant, so beginning a minute
            // early lets the start itself be found.
            DateTime occurrence = fields.start - kMinute;
            for (int j = generate.Between(1, 6); j > 0; --j)
                occurrence = walker->NextOccurrence(occurrence);
            static constexpr DateTime kBefore[] = {0.0, 30.0 / kSecondsPerDay, kMinute};
            fields.rangeKind = reOnDate;
            fields.endDate = occurrence - kBefore[generate.Below(3)];
        }
        const auto made = MakeRule(m_kernel.context, fields);
        const auto& rule = dynamic_cast<const TTMRecurrenceRuleBase&>(*made);

        // The 0.0 only fills the place of the instant in the report, as the range end depends on
        // none.
        Expect(seen, "GetRangeEnd", fields, 0.0, rule.GetRangeEnd(), reference::RangeEnd(fields));
        if (rule.NeverOccurs() != reference::NeverOccurs(fields)) {
            ++seen.count;
            ADD_FAILURE() << "NeverOccurs differs for " << fields.Text();
        }
        CheckAt(seen, rule, fields, fields.start - kMinute);
        CheckAt(seen, rule, fields, fields.start);
        if (slow)
            continue;
        CheckAt(seen, rule, fields, fields.start - generate.Between(1, 40) - generate.Time());
        for (int j = 0; j < 6; ++j)
            CheckAt(seen, rule, fields, generate.Around(fields, span));
        // Along the series, where every instant is an occurrence or a minute off one.
        DateTime x = fields.start - kMinute;
        for (int j = 0; j < 4; ++j) {
            // The walk follows the rule's own answers, but each has already been compared with the
            // stepping one: the first before the loops, the later ones in the round before.
            const DateTime next = rule.NextOccurrence(x);
            CheckAt(seen, rule, fields, next);
            CheckAt(seen, rule, fields, next - kMinute);
            CheckAt(seen, rule, fields, next + kMinute);
            // No later occurrence means the series is over, and going on would only repeat the
            // same instants.
            if (CompareMinutes(next, x) <= 0)
                break;
            x = next;
        }
        // The check looks ten to forty years ahead. Stepping there by one hour takes at least 3650
        // * 24 = 87600 steps, so hourly rules under 12 hours are left out.
        const bool cheapFarAhead = fields.kind != rkHourly || fields.hours >= 12;
        if (cheapFarAhead)
            CheckAt(seen, rule, fields, fields.start + generate.Between(3650, 14600) + generate.Time());
    }
}

std::string KindName(const testing::TestParamInfo<TRecurrenceKind>& info) {
    // Indexed by the kind's number, as kRules is, so both tables must keep the order of the kinds.
    static const char* const kNames[] = {"Hourly", "Daily", "Weekly", "Monthly", "Annually", "Once"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecurrenceReferenceTest,
                         testing::Values(rkHourly, rkDaily, rkWeekly, rkMonthly, rkAnnually, rkOnce), KindName);

TEST(RecurrenceReferenceTest, HourlyRuleStartedTenYearsAgoMatchesTheSteppingDefinition) {
    TestKernel kernel;
    RuleFields fields;
    fields.kind = rkHourly;
    fields.hours = 1;
    fields.minutes = 0;
    // With the clock at 9:30 the start falls at 9:13, and so the series at 13 minutes past each
    // hour. Now and the minute after it both lie between two occurrences, 3652 * 24 = 87648 hours
    // or more from the start.
    fields.start = kernel.clock.Now() - 3652.0 - EncodeTime(0, 17);
    const auto rule = MakeRule(kernel.context, fields);
    for (const DateTime x : {kernel.clock.Now(), kernel.clock.Now() + kMinute, fields.start - kMinute}) {
        const DateTime fast = rule->NextOccurrence(x);
        const DateTime slow = reference::NextOccurrence(fields, x);
        EXPECT_EQ(CompareMinutes(fast, slow), 0)
            << ToIsoText(x) << ": " << ToIsoText(fast) << " vs " << ToIsoText(slow);
    }
}

} // namespace
} // namespace listora::test
