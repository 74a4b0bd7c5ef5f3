/*
 * Tests the date condition of a task filter in its relative, compare and range modes, along with
 * the period and operator names and the spans behind the relative periods. Most tests set up the
 * due date condition of the fixture and then run a fake task with a chosen due date through the
 * whole filter. Relative periods take the present day from the kernel clock of the model, so a
 * test sets that clock before it asks for a verdict. Times of day are mixed in on purpose, because
 * the condition is meant to decide by calendar days.
 */
#include "filter/date_period.h"
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// Dates count in days with the time as a fraction, so adding the two parts gives one moment.
// Without hour and minute it is midnight, the first moment of the day.
DateTime Day(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute);
}

class DateConditionTest : public testing::Test {
protected:
    FilterModel m_model;
    // Refers to a condition inside m_model, so it must be declared after it. It starts without a
    // date mode and does not filter until a test sets one.
    TTMFilterItemField_Date& m_due = m_model.Add<TTMFilterItemField_Date>("FDueDate");

    // The flag has to be set along with the date, as a task without it counts as undated and is
    // judged by IncludeEmpty instead.
    bool PassesDue(DateTime due) {
        FakeTask task("t");
        task.isDueDate = true;
        task.dueDate = due;
        return m_model.Passes(task);
    }
};

// One row of the period table: the clock's moment, the stored period number, the due date and the
// expected verdict. The period is a plain byte so that rows can also hold numbers outside the
// known periods, such as 12 and 255.
struct PeriodCase {
    DateTime today;
    std::uint8_t period;
    DateTime due;
    bool passes;
};

// Rows sit mostly on both sides of a period's edges. For example, 2 January 2025 is a Thursday in
// the week that began on Monday 30 December, so last week runs from 23 to 29 December: the 23rd
// and the 29th at 23:59 pass, the 22nd and the 30th do not.
TEST_F(DateConditionTest, RelativePeriodsFollowTheKernelClockAcrossWeekMonthAndYearEnds) {
    const std::vector<PeriodCase> cases = {
        // Days, around a leap day; the time of day of now and of the due date does not count.
        {Day(2024, 3, 1, 23, 59), fpYesterday, Day(2024, 2, 29, 0, 0), true},
        {Day(2024, 3, 1, 0, 0), fpYesterday, Day(2024, 2, 28, 23, 59), false},
        {Day(2024, 3, 1, 0, 0), fpYesterday, Day(2024, 3, 1, 0, 0), false},
        {Day(2024, 3, 1, 12, 0), fpToday, Day(2024, 3, 1, 23, 59), true},
        {Day(2024, 3, 1, 12, 0), fpToday, Day(2024, 3, 2, 0, 0), false},
        {Day(2024, 3, 1, 12, 0), fpToday, Day(2024, 2, 29, 23, 59), false},
        {Day(2024, 12, 31, 8, 0), fpTomorrow, Day(2025, 1, 1, 23, 59), true},
        {Day(2024, 12, 31, 8, 0), fpTomorrow, Day(2024, 12, 31, 23, 59), false},
        // This week on a Wednesday: Monday 00:00 to Sunday 23:59.
        {Day(2024, 3, 13, 9, 0), fpThisWeek, Day(2024, 3, 11, 0, 0), true},
        {Day(2024, 3, 13, 9, 0), fpThisWeek, Day(2024, 3, 17, 23, 30), true},
        {Day(2024, 3, 13, 9, 0), fpThisWeek, Day(2024, 3, 10, 23, 59), false},
        {Day(2024, 3, 13, 9, 0), fpThisWeek, Day(2024, 3, 18, 0, 0), false},
        // A Sunday belongs to the week that began the Monday before, a Monday starts a new one.
        {Day(2024, 3, 17, 22, 0), fpThisWeek, Day(2024, 3, 11), true},
        {Day(2024, 3, 17, 22, 0), fpThisWeek, Day(2024, 3, 18), false},
        {Day(2024, 3, 18, 1, 0), fpThisWeek, Day(2024, 3, 17), false},
        {Day(2024, 3, 18, 1, 0), fpThisWeek, Day(2024, 3, 24, 23, 59), true},
        // Weeks across a year end: Monday 30 December 2024 to Sunday 5 January 2025.
        {Day(2024, 12, 31), fpThisWeek, Day(2024, 12, 30), true},
        {Day(2024, 12, 31), fpThisWeek, Day(2025, 1, 5, 23, 59), true},
        {Day(2024, 12, 31), fpThisWeek, Day(2025, 1, 6), false},
        {Day(2025, 1, 2), fpLastWeek, Day(2024, 12, 23), true},
        {Day(2025, 1, 2), fpLastWeek, Day(2024, 12, 29, 23, 59), true},
        {Day(2025, 1, 2), fpLastWeek, Day(2024, 12, 30), false},
        {Day(2025, 1, 2), fpLastWeek, Day(2024, 12, 22), false},
        {Day(2024, 12, 31), fpNextWeek, Day(2025, 1, 6), true},
        {Day(2024, 12, 31), fpNextWeek, Day(2025, 1, 12, 23, 59), true},
        {Day(2024, 12, 31), fpNextWeek, Day(2025, 1, 5), false},
        {Day(2024, 12, 31), fpNextWeek, Day(2025, 1, 13), false},
        // Months: January looks back to December, December on to January, lengths as the calendar has them.
        {Day(2024, 1, 15), fpLastMonth, Day(2023, 12, 1), true},
        {Day(2024, 1, 15), fpLastMonth, Day(2023, 12, 31, 23, 59), true},
        {Day(2024, 1, 15), fpLastMonth, Day(2023, 11, 30), false},
        {Day(2024, 1, 15), fpLastMonth, Day(2024, 1, 1), false},
        {Day(2023, 12, 5), fpNextMonth, Day(2024, 1, 1), true},
        {Day(2023, 12, 5), fpNextMonth, Day(2024, 1, 31, 23, 59), true},
        {Day(2023, 12, 5), fpNextMonth, Day(2024, 2, 1), false},
        {Day(2023, 12, 5), fpNextMonth, Day(2023, 12, 31), false},
        {Day(2024, 1, 31), fpNextMonth, Day(2024, 2, 29), true},
        {Day(2024, 1, 31), fpNextMonth, Day(2024, 3, 1), false},
        {Day(2023, 1, 31), fpNextMonth, Day(2023, 2, 28), true},
        {Day(2023, 1, 31), fpNextMonth, Day(2023, 3, 1), false},
        {Day(2024, 3, 31), fpLastMonth, Day(2024, 2, 1), true},
        {Day(2024, 3, 31), fpLastMonth, Day(2024, 2, 29, 23, 59), true},
        {Day(2024, 3, 31), fpLastMonth, Day(2024, 3, 1), false},
        {Day(2024, 4, 30), fpThisMonth, Day(2024, 4, 1), true},
        {Day(2024, 4, 30), fpThisMonth, Day(2024, 4, 30, 23, 59), true},
        {Day(2024, 4, 30), fpThisMonth, Day(2024, 5, 1), false},
        {Day(2024, 4, 30), fpThisMonth, Day(2024, 3, 31), false},
        // Years.
        {Day(2024, 6, 15), fpLastYear, Day(2023, 1, 1), true},
        {Day(2024, 6, 15), fpLastYear, Day(2023, 12, 31, 23, 59), true},
        {Day(2024, 6, 15), fpLastYear, Day(2024, 1, 1), false},
        {Day(2024, 6, 15), fpLastYear, Day(2022, 12, 31), false},
        {Day(2024, 1, 1), fpThisYear, Day(2024, 12, 31, 23, 59), true},
        {Day(2024, 1, 1), fpThisYear, Day(2023, 12, 31, 23, 59), false},
        {Day(2024, 12, 31), fpNextYear, Day(2025, 1, 1), true},
        {Day(2024, 12, 31), fpNextYear, Day(2025, 12, 31, 23, 59), true},
        {Day(2024, 12, 31), fpNextYear, Day(2026, 1, 1), false},
        {Day(2024, 12, 31), fpNextYear, Day(2024, 12, 31), false},
        // A period no version offers spans only the zero date.
        {Day(2024, 3, 13), 12, 0.0, true},
        {Day(2024, 3, 13), 12, 0.5, true},
        {Day(2024, 3, 13), 12, Day(2024, 3, 13), false},
        {Day(2024, 3, 13), 255, Day(1899, 12, 31), false},
    };

    m_due.SetDateMode(dmRelative);
    for (const PeriodCase& c : cases) {
        m_model.kernel.clock.Set(c.today);
        m_due.SetPeriod(c.period);
        // Names the failing row, since the assertion sits in a loop and its line would not tell
        // the cases apart. For unknown periods the name between the brackets is empty.
        SCOPED_TRACE("today " + ToIsoText(c.today) + ", period " + std::to_string(c.period) + " (" +
                     FilterPeriodName(c.period) + "), due " + ToIsoText(c.due));
        EXPECT_EQ(PassesDue(c.due), c.passes);
    }
}

// No setter runs between the checks, so a span worked out once and kept would fail here. The clock
// goes from 23:59 on 13 March to 00:01 on 14 March, and "today" has to move with it.
TEST_F(DateConditionTest, RelativePeriodIsRecomputedFromTheClockOnEveryTest) {
    m_due.SetDateMode(dmRelative);
    m_due.SetPeriod(fpToday);
    m_model.kernel.clock.Set(Day(2024, 3, 13, 23, 59));
    EXPECT_TRUE(PassesDue(Day(2024, 3, 13, 10, 0)));
    // Advance counts in days, hence the division to get two minutes.
    m_model.kernel.clock.Advance(2.0 / kMinutesPerDay);
    EXPECT_FALSE(PassesDue(Day(2024, 3, 13, 10, 0)));
    EXPECT_TRUE(PassesDue(Day(2024, 3, 14, 10, 0)));
}

// Without a clock there is no present day to build a period from. The condition then rejects the
// dated task instead of ignoring itself and letting it through.
TEST_F(DateConditionTest, RelativePeriodWithoutAClockLetsNoDatedTaskThrough) {
    m_model.kernel.context.clock = nullptr;
    m_due.SetDateMode(dmRelative);
    m_due.SetPeriod(fpThisYear);
    EXPECT_FALSE(PassesDue(Day(2026, 12, 16)));
}

// The position in each list is the stored number, so 0 is "Yesterday" and 11 is "Next Year".
// Reordering the names would give existing numbers another meaning.
TEST(FilterPeriodNames, AreTheTextsTheUserSeesByStoredValue) {
    const std::vector<std::string> periods = {"Yesterday",  "Today",     "Tomorrow",   "Last Week",
                                              "Last Month", "Last Year", "This Week",  "This Month",
                                              "This Year",  "Next Week", "Next Month", "Next Year"};
    // The lists are indexed without a bounds check, so a new period or operator needs its name
    // added here together with the raised count.
    for (int i = 0; i < kFilterPeriodCount; ++i) {
        EXPECT_EQ(FilterPeriodName(i), periods[static_cast<std::size_t>(i)]);
    }
    // Numbers just outside the range give an empty text, which lets callers pass a stored value
    // without checking it first.
    EXPECT_EQ(FilterPeriodName(12), "");
    EXPECT_EQ(FilterPeriodName(-1), "");
    const std::vector<std::string> operators = {"equal",         "doesn't equal", "less",
                                                "less or equal", "greater",       "greater or equal"};
    for (int i = 0; i < kFilterOperatorCount; ++i) {
        EXPECT_EQ(FilterOperatorName(i), operators[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(FilterOperatorName(6), "");
}

// 13 March 2024 is a Wednesday, so its week runs from Monday 11 March 00:00 to Sunday 17 March
// 23:59:59.999.
TEST(FilterPeriodSpan, EndsAtTheLastMillisecondOfTheLastDay) {
    const DateSpan week = FilterPeriodSpan(fpThisWeek, Day(2024, 3, 13, 9, 0));
    EXPECT_EQ(week.first, Day(2024, 3, 11));
    // Compared by its decoded parts, because 23:59:59.999 as a fraction of a day has no exact
    // binary form.
    const DateParts last = DecodeDateTime(week.last);
    EXPECT_EQ(last.year, 2024);
    EXPECT_EQ(last.month, 3);
    EXPECT_EQ(last.day, 17);
    EXPECT_EQ(last.hour, 23);
    EXPECT_EQ(last.minute, 59);
    EXPECT_EQ(last.second, 59);
    EXPECT_EQ(last.millisecond, 999);
}

// Dates run from year 1 to year 9999. A period that would need year 10000 or year 0 has no valid
// bounds and must come out as a span that contains nothing, rather than wrap around or be cut to
// the nearest valid day.
TEST(FilterPeriodSpan, PeriodsBeyondTheCalendarContainNothing) {
    const DateTime lastDay = Day(9999, 12, 31);
    EXPECT_FALSE(FilterPeriodSpan(fpNextYear, lastDay).Contains(lastDay));
    EXPECT_FALSE(FilterPeriodSpan(fpNextMonth, lastDay).Contains(lastDay));
    // Shows that the last year itself still works, so the empty results above come from stepping
    // over the edge and not from the date being extreme.
    EXPECT_TRUE(FilterPeriodSpan(fpThisYear, lastDay).Contains(lastDay));
    const DateTime firstDay = Day(1, 1, 1);
    EXPECT_FALSE(FilterPeriodSpan(fpLastYear, firstDay).Contains(firstDay - 1));
    EXPECT_FALSE(FilterPeriodSpan(fpLastMonth, firstDay).Contains(firstDay - 1));
}

// Expected verdicts of one operator for three due dates around the compare date of 10 March.
struct CompareCase {
    std::uint8_t op;
    bool dayBefore; // 9 March 23:59
    bool sameDay;   // 10 March 08:00
    bool dayAfter;  // 11 March 00:00
};

// The due date is the left operand: foLess passes 9 March and foGreater passes 11 March. The due
// date at 08:00 on 10 March counts as equal although the compare date is midnight, because both
// are reduced to their day.
TEST_F(DateConditionTest, CompareModeComparesDatePartsByOperator) {
    const std::vector<CompareCase> cases = {
        {foEqual, false, true, false},      {foNotEqual, true, false, true}, {foLess, true, false, false},
        {foLessOrEqual, true, true, false}, {foGreater, false, false, true}, {foGreaterOrEqual, false, true, true},
    };
    m_due.SetDateMode(dmCompare);
    m_due.SetCompareDate(Day(2024, 3, 10));
    for (const CompareCase& c : cases) {
        m_due.SetOperator(c.op);
        SCOPED_TRACE(FilterOperatorName(c.op));
        EXPECT_EQ(PassesDue(Day(2024, 3, 9, 23, 59)), c.dayBefore);
        EXPECT_EQ(PassesDue(Day(2024, 3, 10, 8, 0)), c.sameDay);
        EXPECT_EQ(PassesDue(Day(2024, 3, 11, 0, 0)), c.dayAfter);
    }
}

// The setter drops the 18:45, so the stored value is midnight. Code that reads the date back must
// not expect the time it passed in.
TEST_F(DateConditionTest, CompareDateKeepsOnlyTheDate) {
    m_due.SetCompareDate(Day(2024, 3, 10, 18, 45));
    EXPECT_EQ(m_due.GetCompareDate(), Day(2024, 3, 10));
}

TEST_F(DateConditionTest, UnknownOperatorOrModeLeavesTheVerdictAlone) {
    FakeTask task;
    task.isDueDate = true;
    task.dueDate = Day(2024, 3, 10);
    // Calls the condition directly rather than through the filter, so that the verdict going in
    // can be chosen. Only with both starting values can "left alone" be told from "set to true" or
    // "set to false".
    const auto verdict = [&](bool before) {
        bool pass = before;
        m_due.TestValue(&task, pass);
        return pass;
    };
    m_due.SetCompareDate(Day(2024, 3, 11));
    m_due.SetDateMode(dmCompare);
    m_due.SetOperator(foEqual);
    // A control: 10 March is not 11 March, so a known operator does change the verdict for this
    // very task.
    EXPECT_FALSE(verdict(true));
    m_due.SetOperator(6);
    EXPECT_TRUE(verdict(true));
    EXPECT_FALSE(verdict(false));
    m_due.SetDateMode(static_cast<TDateMode>(4));
    EXPECT_TRUE(verdict(true));
    EXPECT_FALSE(verdict(false));
}

// Both ends are inclusive whole days. A due date at 08:00 passes although the range is set to
// begin at 15:00 that day, and one at 23:00 passes although it is set to end at 06:00.
TEST_F(DateConditionTest, RangeModeUsesTheDatePartsOfBothEnds) {
    m_due.SetDateMode(dmRange);
    m_due.SetRangeFrom(Day(2024, 3, 10, 15, 0));
    m_due.SetRangeTo(Day(2024, 3, 12, 6, 0));
    EXPECT_FALSE(PassesDue(Day(2024, 3, 9, 23, 59)));
    EXPECT_TRUE(PassesDue(Day(2024, 3, 10, 8, 0)));
    EXPECT_TRUE(PassesDue(Day(2024, 3, 12, 23, 0)));
    EXPECT_FALSE(PassesDue(Day(2024, 3, 13, 0, 0)));
}

// No period, compare date or range is set, as an undated task never gets that far: in all three
// modes IncludeEmpty alone decides.
TEST_F(DateConditionTest, TasksWithoutTheDatePassOnlyWithIncludeEmpty) {
    FakeTask undated("undated");
    for (const TDateMode mode : {dmRelative, dmCompare, dmRange}) {
        SCOPED_TRACE(static_cast<int>(mode));
        m_due.SetDateMode(mode);
        m_due.SetIncludeEmpty(false);
        EXPECT_FALSE(m_model.Passes(undated));
        m_due.SetIncludeEmpty(true);
        EXPECT_TRUE(m_model.Passes(undated));
    }
    // An empty condition is not tested at all.
    m_due.SetIncludeEmpty(false);
    m_due.SetDateMode(dmNone);
    EXPECT_TRUE(m_model.Passes(undated));
    // Called directly, TestValue in this mode overwrites a false verdict with true, unlike an
    // unknown mode, which leaves it as it was.
    bool pass = false;
    m_due.TestValue(&undated, pass);
    EXPECT_TRUE(pass);
}

// Conditions pile up in the same filter and a task must pass all of them. Each new one is
// therefore added only after the earlier ones pass, so that a rejection can come from the newest
// alone.
TEST_F(DateConditionTest, EachDateKeyTestsItsOwnAttribute) {
    m_model.kernel.clock.Set(Day(2024, 3, 13, 9, 0));
    FakeTask task;
    task.dateCreated = Day(2024, 3, 13, 8, 0);
    task.dateModified = Day(2024, 1, 2);
    task.dateOpened = Day(2024, 3, 13, 8, 30);
    task.dateCompleted = Day(2024, 3, 13, 9, 0);
    // m_due refers to the condition removed here and must not be used in the rest of this test.
    m_model.Work().DeleteField("FDueDate");
    auto& created = m_model.Add<TTMFilterItemField_Date>("FDateCreated");
    created.SetDateMode(dmRelative);
    created.SetPeriod(fpToday);
    EXPECT_TRUE(m_model.Passes(task));

    auto& opened = m_model.Add<TTMFilterItemField_Date>("FDateOpened");
    opened.SetDateMode(dmRelative);
    opened.SetPeriod(fpToday);
    EXPECT_FALSE(m_model.Passes(task)) << "a task still Created has no opened date";
    // The opened date was filled in from the start. Only the status decides whether the condition
    // sees it.
    task.status = tsOpen;
    EXPECT_TRUE(m_model.Passes(task));

    auto& completed = m_model.Add<TTMFilterItemField_Date>("fdatecompletted");
    completed.SetDateMode(dmRelative);
    completed.SetPeriod(fpToday);
    EXPECT_FALSE(m_model.Passes(task)) << "an undone task has no completion date";
    // Likewise the stored completion date counts only once the task is marked done.
    task.done = true;
    EXPECT_TRUE(m_model.Passes(task));

    auto& modified = m_model.Add<TTMFilterItemField_Date>("FDateModified");
    modified.SetDateMode(dmRelative);
    modified.SetPeriod(fpThisMonth);
    EXPECT_FALSE(m_model.Passes(task));
    // The change on 2 January lies outside March but inside 2024, so widening the period from
    // month to year turns the verdict.
    modified.SetPeriod(fpThisYear);
    EXPECT_TRUE(m_model.Passes(task));
}

} // namespace
} // namespace listora::test
