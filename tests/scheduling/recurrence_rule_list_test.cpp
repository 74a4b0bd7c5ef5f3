/*
 * Checks that a rule list looks rules up by kind, copies them deeply and compares them without
 * regard to order. The fixture fills one list with the six default rules. Further lists come from
 * the same kernel's factory and stay empty until a test adds or assigns rules, so default rules on
 * both sides compare equal.
 */
#include "rule_test_support.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_list.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

class RecurrenceRuleListTest : public testing::Test {
protected:
    RecurrenceRuleListTest() { m_list.ResetDefaults(); }

    TestKernel m_kernel;
    // Declared after the kernel because it is built with the kernel's factory, and so it is also
    // destroyed first.
    TTMRecurrenceRuleList m_list{m_kernel.ruleFactory};
};

TEST_F(RecurrenceRuleListTest, ResetDefaultsHoldsOneDefaultRuleOfEachKindInKindOrder) {
    // Moves one start off its default, so the second reset passes only if it replaces the old
    // rules instead of keeping them.
    m_list.GetRule(0)->SetStart(At(2000, 1, 1));
    m_list.ResetDefaults();
    ASSERT_EQ(m_list.Count(), 6);
    for (int kind = rkHourly; kind <= rkOnce; ++kind) {
        const ITMRecurrenceRule* rule = m_list.GetRule(kind);
        EXPECT_EQ(rule->GetKind(), kind);
        EXPECT_EQ(m_list.FindByKind(static_cast<TRecurrenceKind>(kind)), rule);
        EXPECT_TRUE(rule->IsEqual(*m_kernel.ruleFactory.CreateRule(static_cast<TRecurrenceKind>(kind))));
    }
    EXPECT_EQ(m_list.GetRule(-1), nullptr);
    EXPECT_EQ(m_list.GetRule(6), nullptr);
}

TEST_F(RecurrenceRuleListTest, FindByKindTakesTheFirstOfAKindAndNoneWhenMissing) {
    TTMRecurrenceRuleList list(m_kernel.ruleFactory);
    EXPECT_EQ(list.FindByKind(rkDaily), nullptr);
    list.Add(m_kernel.ruleFactory.CreateRule(rkOnce));
    list.Add(m_kernel.ruleFactory.CreateRule(rkDaily));
    list.Add(m_kernel.ruleFactory.CreateRule(rkDaily));
    // Indexes 1 and 2 hold daily rules with equal content, so only the pointer shows which one was
    // found.
    EXPECT_EQ(list.FindByKind(rkDaily), list.GetRule(1));
    EXPECT_EQ(list.FindByKind(rkWeekly), nullptr);
}

TEST_F(RecurrenceRuleListTest, AssignFromMakesAnIndependentCopy) {
    auto& weekly = dynamic_cast<TTMRecurrenceRuleWeekly&>(*m_list.FindByKind(rkWeekly));
    weekly.SetEveryWeeks(4);
    weekly.SetStart(At(2020, 5, 5, 5, 5));
    TTMRecurrenceRuleList copy(m_kernel.ruleFactory);
    // This rule must be gone after the assignment; if it were kept, the count would be 7.
    copy.Add(m_kernel.ruleFactory.CreateRule(rkOnce));
    copy.AssignFrom(m_list);
    ASSERT_EQ(copy.Count(), 6);
    EXPECT_TRUE(copy.IsEqual(m_list));
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(copy.GetRule(i), m_list.GetRule(i));
    weekly.SetEveryWeeks(5);
    EXPECT_FALSE(copy.IsEqual(m_list));
    EXPECT_EQ(dynamic_cast<TTMRecurrenceRuleWeekly&>(*copy.FindByKind(rkWeekly)).GetEveryWeeks(), 4);
}

TEST_F(RecurrenceRuleListTest, AssignFromItselfKeepsTheRules) {
    const ITMRecurrenceRule* first = m_list.GetRule(0);
    // Clearing the target before copying would empty the source too, as both are one object.
    m_list.AssignFrom(m_list);
    EXPECT_EQ(m_list.Count(), 6);
    EXPECT_EQ(m_list.GetRule(0), first);
}

TEST_F(RecurrenceRuleListTest, IsEqualMatchesRulesByKindNotByPosition) {
    TTMRecurrenceRuleList reversed(m_kernel.ruleFactory);
    for (int kind = rkOnce; kind >= rkHourly; --kind)
        reversed.Add(m_kernel.ruleFactory.CreateRule(static_cast<TRecurrenceKind>(kind)));
    EXPECT_TRUE(m_list.IsEqual(reversed));
    EXPECT_TRUE(reversed.IsEqual(m_list));

    TTMRecurrenceRuleList shorter(m_kernel.ruleFactory);
    shorter.AssignFrom(m_list);
    // Makes seven rules against six, although each kind in one list has an equal in the other.
    shorter.Add(m_kernel.ruleFactory.CreateRule(rkOnce));
    EXPECT_FALSE(m_list.IsEqual(shorter));

    // Same count, but a kind this list lacks.
    TTMRecurrenceRuleList twoDaily(m_kernel.ruleFactory);
    for (int kind = rkHourly; kind < rkOnce; ++kind)
        twoDaily.Add(m_kernel.ruleFactory.CreateRule(static_cast<TRecurrenceKind>(kind)));
    twoDaily.Add(m_kernel.ruleFactory.CreateRule(rkDaily));
    TTMRecurrenceRuleList noOnce(m_kernel.ruleFactory);
    noOnce.AssignFrom(twoDaily);
    // Each rule in noOnce, the second daily included, has an equal in m_list, so walking only the
    // receiver's rules would give true. The lacking kind shows only from the other side.
    EXPECT_FALSE(noOnce.IsEqual(m_list));

    TTMRecurrenceRuleList changed(m_kernel.ruleFactory);
    changed.AssignFrom(m_list);
    dynamic_cast<TTMRecurrenceRuleDaily&>(*changed.FindByKind(rkDaily)).SetDays(2);
    EXPECT_FALSE(m_list.IsEqual(changed));
}

TEST_F(RecurrenceRuleListTest, AddIgnoresNoRule) {
    m_list.Add(nullptr);
    EXPECT_EQ(m_list.Count(), 6);
}

} // namespace
} // namespace listora::test
