/*
 * Tests a filter as a collection of conditions: how they combine into one verdict, how they are
 * found, added, removed, compared and copied, and which events their changes raise. The fixture
 * offers two filters of one manager, so that comparing and assigning have a second side. The work
 * filter starts with a fixed category condition, which explains many of the counts below: it takes
 * part in tests but is left out of emptiness, enabling and equality. Event tests read a log in
 * which "Begin" and "End" enclose an update batch and "FilterChanged" marks an announced change.
 */
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

class FilterItemTest : public testing::Test {
protected:
    FilterModel m_model;
    // Both references point to filters of the manager inside m_model, so the model has to be
    // declared first and outlive them.
    TTMFilterItem& m_work = m_model.Work();
    TTMFilterItem& m_other = *m_model.manager.NewItem();

    static void Set(FakeTask& task, TTaskStatus status, bool done) {
        task.status = status;
        task.done = done;
    }
};

// The last three tasks each break exactly one condition: done state, status or name. Each
// rejection thus proves that its own condition was consulted.
TEST_F(FilterItemTest, ATaskMustPassEveryEnabledNonEmptyCondition) {
    FakeTask openUndone("report");
    FakeTask openDone("report");
    FakeTask waitingUndone("report");
    FakeTask openUndoneOther("memo");
    Set(openUndone, tsOpen, false);
    Set(openDone, tsOpen, true);
    Set(waitingUndone, tsWaiting, false);
    Set(openUndoneOther, tsOpen, false);

    EXPECT_TRUE(m_model.Passes(m_other, openDone)) << "no conditions";
    auto& status = m_model.Add<TTMFilterItemField_Array>("FStatus");
    auto& done = m_model.Add<TTMFilterItemField_Integer>("FDone");
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    // Conditions that hold nothing count as absent, both for IsEmpty and for the verdict.
    EXPECT_TRUE(m_work.IsEmpty());
    EXPECT_TRUE(m_model.Passes(waitingUndone)) << "all conditions empty";

    status.Add("1", "Open");
    done.SetUseValue(true);
    // With the value 2 this condition lets undone tasks through and holds back done ones.
    done.SetValue(2);
    name.SetText("rep");
    EXPECT_FALSE(m_work.IsEmpty());
    EXPECT_TRUE(m_model.Passes(openUndone));
    EXPECT_FALSE(m_model.Passes(openDone));
    EXPECT_FALSE(m_model.Passes(waitingUndone));
    EXPECT_FALSE(m_model.Passes(openUndoneOther));

    name.SetEnabled(false);
    EXPECT_TRUE(m_model.Passes(openUndoneOther)) << "a disabled condition lets every task pass";
    m_work.SetAllEnabled(false);
    EXPECT_TRUE(m_model.Passes(waitingUndone));
    EXPECT_FALSE(m_work.AllEnabled());
    // Also switches the name condition back on, which had been disabled on its own before. The
    // earlier individual state is not remembered, so the memo task fails again.
    m_work.SetAllEnabled(true);
    EXPECT_TRUE(m_work.AllEnabled());
    EXPECT_FALSE(m_model.Passes(openUndoneOther));
}

// The verdict is passed along and may only go from true to false. The name matches here, so a
// condition that simply wrote its own result would turn the false back into true.
TEST_F(FilterItemTest, AFailedVerdictIsNeverTurnedBack) {
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    name.SetText("x");
    FakeTask task("x");
    bool pass = false;
    m_work.TestTask(&task, pass);
    EXPECT_FALSE(pass);
    name.TestTask(&task, pass);
    EXPECT_FALSE(pass);
}

TEST_F(FilterItemTest, FixedConditionsTakePartInTestsButNotInEmptinessOrEnabling) {
    auto* category = m_work.FindField("FCategory");
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->GetFixed());
    // The cast to a reference throws if the fixed condition is of another kind, which fails the
    // test at once.
    auto& categories = dynamic_cast<TTMFilterItemField_Array&>(*category);
    FakeCategory home;
    categories.Add(home.GetId(), "Home");

    EXPECT_TRUE(m_work.IsEmpty()) << "only the fixed condition holds something";
    FakeTask elsewhere("t");
    EXPECT_FALSE(m_model.Passes(elsewhere)) << "the fixed condition still filters";

    m_work.SetAllEnabled(false);
    EXPECT_TRUE(category->GetEnabled());
    // The fixed condition is the sole one in the filter, so there is no other condition that could
    // be disabled and the answer is true.
    EXPECT_TRUE(m_work.AllEnabled()) << "only non-fixed conditions count";
}

// Both class name and key are matched without regard to case, but the condition reports its class
// in the registered spelling. Two conditions may share a key, and lookups by key then reach the
// one added first.
TEST_F(FilterItemTest, FindAddAndDeleteUseTheFirstConditionOfAKeyIgnoringCase) {
    auto* first = m_work.AddField("ttmfilteritemfield_string", "FTaskName");
    auto* second = m_work.AddField("TTMFILTERITEMFIELD_STRING", "ftaskname");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "AddField never reuses a condition";
    EXPECT_EQ(first->GetClassName(), "TTMFilterItemField_String");
    EXPECT_EQ(m_work.FindField("FTASKNAME"), first);
    // An unknown class name gives null and adds nothing: the count of 3 is the fixed category plus
    // the two name conditions.
    EXPECT_EQ(m_work.AddField("TTMFilterItemField_Boolean", "FDone"), nullptr);
    EXPECT_EQ(m_work.FieldCount(), 3);

    // Removes just the first match, which brings the second to light. The pointer first must not
    // be used after this.
    m_work.DeleteField("fTaskName");
    EXPECT_EQ(m_work.FindField("FTaskName"), second);
    EXPECT_EQ(m_work.GetField(-1), nullptr);
    EXPECT_EQ(m_work.GetField(m_work.FieldCount()), nullptr);
    EXPECT_TRUE(m_work.IsFieldEmpty("FTaskName"));
    // A missing condition also counts as empty, so a true result does not show that the key
    // exists.
    EXPECT_TRUE(m_work.IsFieldEmpty("FNothing"));
    dynamic_cast<TTMFilterItemField_String*>(second)->SetText("a");
    EXPECT_FALSE(m_work.IsFieldEmpty("FTaskName"));
}

// The log is attached before the conditions are added, so the expected events also show that
// adding them announces nothing. Removing two conditions gives one announcement in one batch.
TEST_F(FilterItemTest, RemoveFieldsKeepsFixedConditionsUnlessAllAreAsked) {
    FilterEventLog log(m_model.kernel);
    m_model.Add<TTMFilterItemField_String>("FTaskName");
    m_model.Add<TTMFilterItemField_Integer>("FDone");
    m_work.RemoveFields(false);
    ASSERT_EQ(m_work.FieldCount(), 1);
    EXPECT_EQ(m_work.GetField(0)->GetName(), "FCategory");
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Begin", "[", "FilterChanged ", "]", "End"}));
    m_work.RemoveFields(true);
    EXPECT_EQ(m_work.FieldCount(), 0);
}

TEST_F(FilterItemTest, ClearFieldAnnouncesOnlyWhenItClearedSomething) {
    FilterEventLog log(m_model.kernel);
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    // Neither an empty condition nor an unknown key has anything to clear. The batch is still
    // opened and closed each time, but no change is announced in it.
    m_work.ClearField("FTaskName");
    m_work.ClearField("FNothing");
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Begin", "End", "Begin", "End"}));
    name.SetText("x");
    // Drops the events of SetText, so that the next list holds those of ClearField alone.
    log.Take();
    m_work.ClearField("ftaskname");
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Begin", "[", "FilterChanged ", "]", "End"}));
}

// Nine calls give four batches: for the mode, the period, the compare date and the disabling.
// Repeated values give none, the second compare date equals the first once its time is dropped,
// enabling an enabled condition changes nothing, and SetFixed opens no batch.
TEST_F(FilterItemTest, SettersOpenAnUpdateBatchOnlyForARealChange) {
    auto& date = m_model.Add<TTMFilterItemField_Date>("FDueDate");
    FilterEventLog log(m_model.kernel);
    date.SetDateMode(dmRelative);
    date.SetDateMode(dmRelative);
    date.SetPeriod(3);
    date.SetPeriod(3);
    date.SetCompareDate(EncodeDate(2024, 3, 10) + 0.5);
    date.SetCompareDate(EncodeDate(2024, 3, 10) + 0.25);
    date.SetEnabled(true);
    date.SetEnabled(false);
    date.SetFixed(true);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Begin", "End", "Begin", "End", "Begin", "End", "Begin", "End"}));
}

TEST_F(FilterItemTest, EqualityIgnoresOrderFixedConditionsEnabledAndKeyCase) {
    auto& a1 = m_model.Add<TTMFilterItemField_String>(m_work, "FTaskName");
    auto& a2 = m_model.Add<TTMFilterItemField_Array>(m_work, "FStatus");
    a1.SetText("abc");
    a2.Add("1", "Open");
    // Added in the opposite order and with a lower-case key, so that equality cannot rest on
    // position or exact spelling.
    auto& b2 = m_model.Add<TTMFilterItemField_Array>(m_other, "fstatus");
    auto& b1 = m_model.Add<TTMFilterItemField_String>(m_other, "FTaskName");
    b1.SetText("abc");
    b2.Add("1", "Open");
    b2.SetEnabled(false);

    EXPECT_TRUE(m_work.IsEqual(&m_other)) << "the fixed category condition of the work filter is ignored";
    EXPECT_TRUE(m_other.IsEqual(&m_work));
    EXPECT_FALSE(m_work.IsEqual(nullptr));

    b1.SetText("ABC");
    EXPECT_FALSE(m_work.IsEqual(&m_other)) << "texts compare with their case";
    b1.SetText("abc");
    // Adding a value that is already there replaces its caption. That is also how the original
    // caption is restored two steps later.
    b2.Add("1", "Opened");
    EXPECT_FALSE(m_work.IsEqual(&m_other)) << "captions count";
    b2.Add("1", "Open");

    // Even an empty extra condition makes the filters differ, and from both sides, so the
    // comparison must look at the number of conditions as well as at matches. Marking it as fixed
    // takes it out of the comparison.
    auto& extra = m_model.Add<TTMFilterItemField_Integer>(m_other, "FDone");
    EXPECT_FALSE(m_work.IsEqual(&m_other)) << "B holds more non-fixed conditions";
    EXPECT_FALSE(m_other.IsEqual(&m_work));
    extra.SetFixed(true);
    EXPECT_TRUE(m_work.IsEqual(&m_other));
}

TEST_F(FilterItemTest, EqualityComparesEveryDateFieldIncludingIncludeEmpty) {
    auto& a = m_model.Add<TTMFilterItemField_Date>(m_work, "FDueDate");
    auto& b = m_model.Add<TTMFilterItemField_Date>(m_other, "FDueDate");
    // Each change must differ from the value of a fresh condition, or the filters would still be
    // equal after it and the loop would fail.
    const std::vector<std::function<void(TTMFilterItemField_Date&)>> changes = {
        [](auto& d) { d.SetDateMode(dmRange); },  [](auto& d) { d.SetRangeTo(1.5); },
        [](auto& d) { d.SetRangeFrom(2.5); },     [](auto& d) { d.SetPeriod(4); },
        [](auto& d) { d.SetOperator(2); },        [](auto& d) { d.SetCompareDate(7.0); },
        [](auto& d) { d.SetIncludeEmpty(true); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_work.IsEqual(&m_other));
        changes[i](a);
        EXPECT_FALSE(m_work.IsEqual(&m_other));
        // Brings the second filter level again, so that the next round tests its own change and
        // not the sum of the earlier ones.
        changes[i](b);
    }
    EXPECT_TRUE(m_work.IsEqual(&m_other));
}

// Both conditions are empty and share a key, so only their kind can tell them apart.
TEST_F(FilterItemTest, ConditionsOfDifferentKindsUnderOneKeyDiffer) {
    m_model.Add<TTMFilterItemField_String>(m_work, "FStatus");
    m_model.Add<TTMFilterItemField_Array>(m_other, "FStatus");
    EXPECT_FALSE(m_work.IsEqual(&m_other));
}

// The target keeps its fixed category, loses its own FDone and receives copies of the date and
// status conditions, which makes three. The fixed name condition of the source is left behind.
TEST_F(FilterItemTest, AssignCopiesNonFixedConditionsAndKeepsOwnFixedOnes) {
    auto& date = m_model.Add<TTMFilterItemField_Date>(m_other, "FDueDate");
    date.SetDateMode(dmCompare);
    date.SetOperator(foLess);
    date.SetCompareDate(EncodeDate(2024, 3, 10));
    date.SetRangeFrom(1.0);
    date.SetRangeTo(2.0);
    date.SetPeriod(fpNextMonth);
    date.SetIncludeEmpty(true);
    date.SetEnabled(false);
    auto& status = m_model.Add<TTMFilterItemField_Array>(m_other, "FStatus");
    status.Add("2", "Waiting");
    status.SetExcludeEmpty(1);
    auto& fixedName = m_model.Add<TTMFilterItemField_String>(m_other, "FTaskName");
    fixedName.SetText("fixed");
    fixedName.SetFixed(true);
    m_model.Add<TTMFilterItemField_Integer>(m_work, "FDone").SetUseValue(true);
    const std::string workId = m_work.GetId();

    m_work.Assign(m_other, false);

    EXPECT_EQ(m_work.GetId(), workId);
    EXPECT_EQ(m_work.GetName(), "WorkItem");
    ASSERT_EQ(m_work.FieldCount(), 3);
    EXPECT_EQ(m_work.GetField(0)->GetName(), "FCategory");
    auto& copiedDate = dynamic_cast<TTMFilterItemField_Date&>(*m_work.GetField(1));
    EXPECT_EQ(copiedDate.GetDateMode(), dmCompare);
    EXPECT_EQ(copiedDate.GetOperator(), foLess);
    EXPECT_EQ(copiedDate.GetCompareDate(), EncodeDate(2024, 3, 10));
    EXPECT_EQ(copiedDate.GetRangeFrom(), 1.0);
    EXPECT_EQ(copiedDate.GetRangeTo(), 2.0);
    EXPECT_EQ(copiedDate.GetPeriod(), fpNextMonth);
    // Equality does compare IncludeEmpty, so after this copy IsEqual finds the two filters
    // different.
    EXPECT_FALSE(copiedDate.GetIncludeEmpty()) << "a copy does not take IncludeEmpty";
    EXPECT_FALSE(copiedDate.GetEnabled());
    EXPECT_NE(copiedDate.GetId(), date.GetId());
    auto& copiedStatus = dynamic_cast<TTMFilterItemField_Array&>(*m_work.GetField(2));
    EXPECT_EQ(copiedStatus.GetValues(), status.GetValues());
    EXPECT_EQ(copiedStatus.GetExcludeEmpty(), 1);
    EXPECT_EQ(m_work.FindField("FDone"), nullptr);
    EXPECT_EQ(m_work.FindField("FTaskName"), nullptr);

    // With fixed conditions included the target is replaced as a whole: its category goes and the
    // source's three conditions come in. The references to the earlier copies must not be used
    // after this.
    m_work.Assign(m_other, true);
    ASSERT_EQ(m_work.FieldCount(), 3);
    EXPECT_EQ(m_work.FindField("FCategory"), nullptr);
    EXPECT_TRUE(m_work.FindField("FTaskName")->GetFixed());
}

// Assign removes the target's conditions, so with source and target the same it must not empty the
// list before reading it. The count of 2 is the category plus the name condition.
TEST_F(FilterItemTest, AssigningAFilterToItselfChangesNothing) {
    m_model.Add<TTMFilterItemField_String>("FTaskName").SetText("x");
    for (const bool withFixed : {false, true}) {
        m_work.Assign(m_work, withFixed);
        EXPECT_EQ(m_work.FieldCount(), 2);
        EXPECT_FALSE(m_work.IsFieldEmpty("FTaskName"));
    }
}

// The key and the enabled state are common to all kinds and are copied. The list of values has no
// counterpart in a text condition, so the target keeps "1" under its new key.
TEST_F(FilterItemTest, AssignOfAnotherKindCopiesOnlyTheBaseFields) {
    auto& source = m_model.Add<TTMFilterItemField_String>(m_other, "FStatus");
    source.SetText("x");
    source.SetEnabled(false);
    auto& target = m_model.Add<TTMFilterItemField_Array>(m_work, "FPriority");
    target.Add("1", "Low");
    target.Assign(source);
    EXPECT_EQ(target.GetName(), "FStatus");
    EXPECT_FALSE(target.GetEnabled());
    EXPECT_TRUE(target.Contains("1"));
}

TEST(FilterItemWithoutManager, WorksWithoutBatchesOrValues) {
    // Without a manager the filter has no fixed category, no batches to open and no source of task
    // values. Editing must still work, and the name "y" is never compared with "x".
    TTMFilterItem filter(nullptr);
    auto* name = dynamic_cast<TTMFilterItemField_String*>(filter.AddField("TTMFilterItemField_String", "FTaskName"));
    ASSERT_NE(name, nullptr);
    name->SetText("x");
    FakeTask task("y");
    bool pass = true;
    filter.TestTask(&task, pass);
    EXPECT_TRUE(pass) << "no provider: no value, and a text condition leaves tasks without one alone";
    filter.RemoveFields(true);
    EXPECT_EQ(filter.FieldCount(), 0);
}

} // namespace
} // namespace listora::test
