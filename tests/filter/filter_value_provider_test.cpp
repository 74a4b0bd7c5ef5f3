/*
 * Checks which attribute of a task each filter key yields, and what happens to the caller's value
 * when there is nothing to give. The fixture fills one task and passes it to the provider through
 * a helper that seeds the in/out value, so a test can tell "set to null" from "left alone". The
 * last test takes the same route through a real condition, which supplies the key itself and finds
 * the assignments through its kernel.
 */
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

struct ProvidedCase {
    std::string key;
    Variant expected;
};

class FilterValueProviderTest : public testing::Test {
protected:
    FakeCategory m_category;
    FakeResource m_r1;
    FakeResource m_r2;
    TestKernel m_kernel;
    FakeAssignments m_assignments{m_kernel};
    FakeTask m_task{"Write report"};

    void SetUp() override {
        m_task.priority = tpHighest;
        m_task.status = tsWaiting;
        m_task.isDueDate = true;
        // The date fractions are exact in binary, so the tests can compare them without a
        // tolerance; every date differs, so a mixed-up key shows.
        m_task.dueDate = 45001.5;
        m_task.done = true;
        m_task.category = &m_category;
        m_task.dateCreated = 45000.25;
        m_task.dateOpened = 45000.5;
        m_task.dateCompleted = 45002.75;
        m_task.dateModified = 45003.125;
        m_assignments.resourcesOfTask[&m_task] = {&m_r1, &m_r2};
    }

    Variant Provide(const std::string& key, Variant start = {}) {
        ProvideFilterValue(&m_task, &m_assignments, key, start);
        return start;
    }
};

TEST_F(FilterValueProviderTest, GivesEachKeyItsAttributeIgnoringTheKeysCase) {
    const std::vector<ProvidedCase> cases = {
        {"FDone", std::int32_t{1}},
        {"FStatus", std::int32_t{2}},
        {"FPriority", std::int32_t{4}},
        {"FAssignment", VariantArray{m_r1.GetId(), m_r2.GetId()}},
        {"FTaskName", std::string("Write report")},
        {"FCategory", m_category.GetId()},
        {"FDueDate", 45001.5},
        {"FDateCreated", 45000.25},
        {"FDateOpened", 45000.5},
        {"FDateCompletted", 45002.75},
        {"FDateModified", 45003.125},
        {"fdone", std::int32_t{1}},
        {"FTASKNAME", std::string("Write report")},
    };
    for (const ProvidedCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Provide(c.key), c.expected);
    }
}

TEST_F(FilterValueProviderTest, AbsentAttributesAreNullOrLeaveTheValueAlone) {
    m_task.done = false;
    m_task.isDueDate = false;
    m_task.status = tsCreated;
    m_task.category = nullptr;
    m_assignments.resourcesOfTask.clear();
    const Variant marker = std::string("untouched");

    // A task that is not done gives 2, not 0 or null; a done one gives 1.
    EXPECT_EQ(Provide("FDone"), Variant(std::int32_t{2}));
    EXPECT_TRUE(IsNull(Provide("FDueDate", marker)));
    // The task still holds 45000.5 and 45002.75 as its dates, so these nulls follow from its
    // changed state, not from blank date fields.
    EXPECT_TRUE(IsNull(Provide("FDateOpened", marker)));
    EXPECT_TRUE(IsNull(Provide("FDateCompletted", marker)));
    EXPECT_EQ(Provide("FCategory"), Variant(std::string()));
    EXPECT_EQ(Provide("FAssignment", marker), marker) << "no resources leave the value as it was";
    EXPECT_EQ(Provide("FDateCompleted", marker), marker) << "only the stored spelling of the key is known";
    EXPECT_EQ(Provide("", marker), marker);

    Variant value = marker;
    ProvideFilterValue(nullptr, &m_assignments, "FTaskName", value);
    EXPECT_EQ(value, marker);
    ProvideFilterValue(&m_task, nullptr, "FAssignment", value);
    EXPECT_EQ(value, marker);
}

TEST_F(FilterValueProviderTest, TheKernelProviderUsesTheConditionsKeyAndTheKernelsAssignments) {
    FilterModel model;
    // The fixture's own assignments list two resources for this task, so a result with just the
    // second one proves that the kernel's manager was asked.
    model.assignments.resourcesOfTask[&m_task] = {&m_r2};
    auto& assigned = model.Add<TTMFilterItemField_Array>("FAssignment");
    EXPECT_EQ(assigned.GetValue(&m_task), Variant(VariantArray{m_r2.GetId()}));
    model.kernel.SetAssignmentManager(nullptr);
    EXPECT_TRUE(IsNull(assigned.GetValue(&m_task)));
}

} // namespace
} // namespace listora::test
