/*
 * Checks which tasks the text, number and array conditions let through, and the value conversions
 * they rest on. A typical test adds a condition to the work filter of a FilterModel, changes its
 * settings and asks Passes, which starts from true and lets the conditions turn it to false.
 * Others call TestValue directly to see whether a condition leaves an earlier verdict alone. The
 * array fixture adds an assignment condition before each of its tests, so tests about other fields
 * delete it or give the task a resource.
 */
#include "filter/variant_conversion.h"
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {
namespace {

class ValueConditionTest : public testing::Test {
protected:
    FilterModel m_model;
};

struct TextCase {
    std::string text;
    std::string name;
    bool passes;
};

TEST_F(ValueConditionTest, StringFindsItsTextAnywhereFoldingOnlyAsciiLetters) {
    // The last two rows pick bytes that are 20 hex apart, as upper and lower case letters are: 5B
    // and 7B, 40 and 60. Folding by that bit alone would make them equal.
    const std::vector<TextCase> cases = {
        {"abc", "xxABCyy", true},
        {"ABC", "xxabcyy", true},
        {"aBc", "abc", true},
        {"abc", "xxabYcyy", false},
        {"abc", "", false},
        {"a c", "xA Cx", true},
        {"\xE9t\xE9", "\xE9T\xE9", true},  // accented bytes equal as they are
        {"\xE9t\xE9", "\xC9T\xC9", false}, // but never folded
        {"[", "{", false},                 // bytes next to the letters stay themselves
        {"@", "`", false},
    };
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    for (const TextCase& c : cases) {
        name.SetText(c.text);
        SCOPED_TRACE("'" + c.text + "' in '" + c.name + "'");
        EXPECT_EQ(m_model.Passes(FakeTask(c.name)), c.passes);
    }
}

TEST_F(ValueConditionTest, StringIsEmptyWithoutTextAndLeavesTasksWithoutAValueAlone) {
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(m_model.Passes(FakeTask("anything")));

    auto& unknown = m_model.Add<TTMFilterItemField_String>("FNoSuchField");
    unknown.SetText("x");
    // Both starting values are needed: with true alone, a condition that sets the verdict to true
    // would look the same as one that leaves it alone.
    for (const bool before : {true, false}) {
        bool pass = before;
        unknown.TestValue(nullptr, pass);
        EXPECT_EQ(pass, before);
    }
    name.SetText("abc");
    name.Clear();
    EXPECT_EQ(name.GetText(), "");
}

TEST_F(ValueConditionTest, StringTestsTheTextFormOfNumbers) {
    auto& status = m_model.Add<TTMFilterItemField_String>("FStatus");
    // The status is compared as its number in text form: tsPutOnHold is 3 and matches, tsOpen is 1
    // and does not.
    status.SetText("3");
    FakeTask task;
    task.status = tsPutOnHold;
    EXPECT_TRUE(m_model.Passes(task));
    task.status = tsOpen;
    EXPECT_FALSE(m_model.Passes(task));
}

TEST_F(ValueConditionTest, IntegerComparesTheValueOnlyWhenUsed) {
    auto& done = m_model.Add<TTMFilterItemField_Integer>("FDone");
    FakeTask open("open");
    FakeTask finished("finished");
    finished.done = true;

    EXPECT_TRUE(done.IsEmpty());
    done.SetValue(2);
    EXPECT_TRUE(done.IsEmpty()) << "a value alone does not make the condition";
    EXPECT_TRUE(m_model.Passes(finished));

    // For FDone the value 1 passes finished tasks and 2 passes open ones, so with 2 the finished
    // task now fails although it passed before UseValue was set.
    done.SetUseValue(true);
    EXPECT_TRUE(m_model.Passes(open));
    EXPECT_FALSE(m_model.Passes(finished));
    done.SetValue(1);
    EXPECT_FALSE(m_model.Passes(open));
    EXPECT_TRUE(m_model.Passes(finished));

    done.Clear();
    EXPECT_EQ(done.GetValue(), 0);
    EXPECT_FALSE(done.GetUseValue());
    bool pass = true;
    // Called directly rather than through the filter, so the verdict comes from the condition even
    // though it is now empty.
    done.TestValue(&finished, pass);
    EXPECT_TRUE(pass) << "without UseValue every value passes";
}

TEST_F(ValueConditionTest, IntegerLeavesTasksWithoutAValueAloneAndRefusesTextThatIsNoNumber) {
    auto& none = m_model.Add<TTMFilterItemField_Integer>("FNoSuchField");
    none.SetUseValue(true);
    bool pass = false;
    none.TestValue(nullptr, pass);
    EXPECT_FALSE(pass);

    auto& name = m_model.Add<TTMFilterItemField_Integer>("FTaskName");
    name.SetUseValue(true);
    name.SetValue(12);
    pass = true;
    // The temporary task lives until the end of the full expression, so the pointer is valid
    // during the call.
    name.TestValue(std::make_unique<FakeTask>("12").get(), pass);
    EXPECT_TRUE(pass);
    pass = true;
    EXPECT_THROW(name.TestValue(std::make_unique<FakeTask>("twelve").get(), pass), VariantConversionError);
}

class ArrayConditionTest : public ValueConditionTest {
protected:
    FakeResource m_r1;
    FakeResource m_r2;
    FakeTask m_both{"both"};
    FakeTask m_onlyR2{"only R2"};
    FakeTask m_nobody{"nobody"};
    // The base class with m_model is constructed first, so the condition can be added here, before
    // SetUp runs.
    TTMFilterItemField_Array& m_assigned = m_model.Add<TTMFilterItemField_Array>("FAssignment");

    void SetUp() override {
        m_model.assignments.resourcesOfTask[&m_both] = {&m_r1, &m_r2};
        m_model.assignments.resourcesOfTask[&m_onlyR2] = {&m_r2};
    }

    std::vector<bool> Verdicts() {
        return {m_model.Passes(m_both), m_model.Passes(m_onlyR2), m_model.Passes(m_nobody)};
    }
};

TEST_F(ArrayConditionTest, AssignmentPassesTasksSharingAKeyAndTasksWithoutResourcesUnlessExcluded) {
    // Only R1 is a key so far: m_both shares it, m_onlyR2 does not, and m_nobody passes until
    // empty values are excluded.
    m_assigned.Add(m_r1.GetId(), "R1");
    EXPECT_EQ(Verdicts(), (std::vector<bool>{true, false, true}));
    m_assigned.SetExcludeEmpty(1);
    EXPECT_EQ(Verdicts(), (std::vector<bool>{true, false, false}));
    m_assigned.Add(m_r2.GetId(), "R2");
    EXPECT_EQ(Verdicts(), (std::vector<bool>{true, true, false}));
    // Only the value 1 excludes.
    m_assigned.SetExcludeEmpty(2);
    EXPECT_EQ(Verdicts(), (std::vector<bool>{true, true, true}));
}

TEST_F(ArrayConditionTest, ExcludeEmptyAloneKeepsOnlyTasksWithResources) {
    EXPECT_TRUE(m_assigned.IsEmpty());
    m_assigned.SetExcludeEmpty(1);
    EXPECT_FALSE(m_assigned.IsEmpty());
    EXPECT_EQ(Verdicts(), (std::vector<bool>{true, true, false}));

    // A single value, not an array, meets the empty key set and fails.
    auto& status = m_model.Add<TTMFilterItemField_Array>("FStatus");
    status.SetExcludeEmpty(1);
    FakeTask task;
    task.status = tsOpen;
    // The assignment condition still excludes tasks without resources, so the task gets one; the
    // refusal below can then only come from FStatus.
    m_model.assignments.resourcesOfTask[&task] = {&m_r1};
    EXPECT_FALSE(m_model.Passes(task));
}

TEST_F(ArrayConditionTest, SingleValuesPassByTheirTextForm) {
    // m_assigned refers to the deleted condition and must not be used after this.
    m_model.Work().DeleteField("FAssignment");
    auto& status = m_model.Add<TTMFilterItemField_Array>("FStatus");
    status.Add("1", "Open");
    status.Add("5", "Ok");
    auto& priority = m_model.Add<TTMFilterItemField_Array>("FPriority");
    priority.Add("5", "Urgent");

    FakeTask task;
    task.priority = tpUrgent;
    const std::vector<std::pair<TTaskStatus, bool>> cases = {
        {tsCreated, false}, {tsOpen, true}, {tsWaiting, false}, {tsCancelled, false}, {tsOk, true}};
    for (const auto& [taskStatus, passes] : cases) {
        task.status = taskStatus;
        EXPECT_EQ(m_model.Passes(task), passes) << static_cast<int>(taskStatus);
    }
    // tsOk still passes the status condition, but the priority key is 5 for tpUrgent and does not
    // match tpHighest.
    task.status = tsOk;
    task.priority = tpHighest;
    EXPECT_FALSE(m_model.Passes(task)) << "every condition must pass";
}

TEST_F(ArrayConditionTest, CategoryKeysAreCategoryIds) {
    m_model.Work().DeleteField("FAssignment");
    FakeCategory home;
    FakeCategory work;
    // Found, not added: the model already put the fixed category condition in the work filter.
    auto* categories = dynamic_cast<TTMFilterItemField_Array*>(m_model.Work().FindField("FCategory"));
    ASSERT_NE(categories, nullptr);
    categories->Add(home.GetId(), "Home");

    FakeTask task;
    task.category = &home;
    EXPECT_TRUE(m_model.Passes(task));
    task.category = &work;
    EXPECT_FALSE(m_model.Passes(task));
    task.category = nullptr;
    EXPECT_FALSE(m_model.Passes(task)) << "no category is the empty id, which no key matches";
}

TEST_F(ArrayConditionTest, AddReplacesCaptionsAndRemoveOnlyTouchesPresentKeys) {
    // Attached after the fixture added its condition. Of the five calls that follow, three change
    // something: the first Add, the new caption and the removal of k.
    FilterEventLog log(m_model.kernel);
    m_assigned.Add("k", "first");
    m_assigned.Add("k", "second");
    m_assigned.Add("k", "second");
    m_assigned.Remove("missing");
    EXPECT_EQ(m_assigned.GetValues(), (TTMFilterItemField_Array::ValueMap{{"k", "second"}}));
    EXPECT_TRUE(m_assigned.Contains("k"));
    EXPECT_FALSE(m_assigned.Contains("K")) << "keys are ids and numbers, compared exactly";
    m_assigned.Remove("k");
    EXPECT_FALSE(m_assigned.Contains("k"));
    // One update batch per change that happened; unchanged values open none.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Begin", "End", "Begin", "End", "Begin", "End"}));

    m_assigned.Add("a", "A");
    m_assigned.SetExcludeEmpty(1);
    m_assigned.Clear();
    EXPECT_TRUE(m_assigned.IsEmpty());
    EXPECT_EQ(m_assigned.GetExcludeEmpty(), 0);
}

TEST(VariantConversion, ConvertsWhatTheConditionsCompare) {
    EXPECT_EQ(VariantToText(Variant(std::int32_t{-42}), nullptr), "-42");
    EXPECT_EQ(VariantToText(Variant(std::string("x")), nullptr), "x");
    LocaleFormats locale;
    EXPECT_EQ(VariantToText(Variant(EncodeDate(2024, 3, 10)), &locale), "3/10/2024");
    EXPECT_THROW(VariantToText(Variant(VariantArray{"a"}), nullptr), VariantConversionError);
    EXPECT_EQ(VariantToInteger(Variant(std::string("+17"))), 17);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(VariantToInteger(Variant(2.5)), 2);
    EXPECT_EQ(VariantToInteger(Variant(3.5)), 4);
    EXPECT_THROW(VariantToInteger(Variant(std::string("1x"))), VariantConversionError);
    // 1e12 lies beyond the int32 maximum of 2147483647 and is refused rather than cut to fit.
    EXPECT_THROW(VariantToInteger(Variant(1e12)), VariantConversionError);
    EXPECT_EQ(VariantToDateTime(Variant(std::int32_t{45000})), 45000.0);
    EXPECT_EQ(VariantToDateTime(Variant(std::string("45000.5"))), 45000.5);
    EXPECT_THROW(VariantToDateTime(Variant()), VariantConversionError);
}

} // namespace
} // namespace listora::test
