/*
 * Checks the list of choices a column's filter offers and what picking one does to the filter
 * manager's work item. A pick goes through ApplyColumnFilterChoice with a column number, a choice
 * number and its text; the test then finds the resulting condition by field name on the work item
 * and reads the offered texts again. Both functions work on the kernel of one harness held by the
 * fixture, so earlier picks in a test shape the lists that later calls return.
 */
#include "ui/control/column_filter_choices.h"

#include "core/event_listener.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

class ColumnFilterChoicesTest : public ::testing::Test {
protected:
    ITMFilterItem& Work() { return *h.kernel.GetFilterManager()->GetWorkItem(); }
    // Asks for the choices anew on each call, so the result reflects the conditions set so far.
    // Comparing whole vectors checks the order as well as the texts.
    std::vector<std::string> Texts(int column) {
        std::vector<std::string> texts;
        for (const ColumnFilterChoice& choice : ColumnFilterChoices(h.kernel, column)) {
            texts.push_back(choice.text);
        }
        return texts;
    }
    ITMResource* AddResource(const std::string& name) {
        ITMResource* resource = h.kernel.GetResourceManager()->CreateResource();
        resource->SetName(name);
        return resource;
    }
    FacadeHarness h;
};

TEST_F(ColumnFilterChoicesTest, EachColumnKindOffersItsEntriesAfterAll) {
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"(All)", "Lowest", "Low", "Normal", "High", "Highest", "Urgent"}));
    EXPECT_EQ(Texts(13),
              (std::vector<std::string>{"(All)", "Created", "Open", "Waiting", "Put On Hold", "Cancelled", "Ok"}));
    // These date columns share one list: "(All)" plus twelve periods makes 13 entries. "(All)" has
    // the value -1, so the last entry, at index 12, has the value 11.
    for (const int dateColumn : {4, 15, 16, 17, 18, 22}) {
        const auto choices = ColumnFilterChoices(h.kernel, dateColumn);
        ASSERT_EQ(choices.size(), 13u) << "column " << dateColumn;
        EXPECT_EQ(choices[1].text, "Yesterday");
        EXPECT_EQ(choices[12].text, "Next Year");
        EXPECT_EQ(choices[12].value, 11);
    }
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"(All)"}));
    EXPECT_EQ(ColumnFilterChoices(h.kernel, 3).front().value, -1);
}

TEST_F(ColumnFilterChoicesTest, ChosenPriorityIsNoLongerOfferedAndAllRemovesIt) {
    ApplyColumnFilterChoice(h.kernel, 3, 3, "High");
    // The cast gives null both when the condition is missing and when it has another type, so the
    // assertion has to come before the pointer is used.
    auto* priority = dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FPriority"));
    ASSERT_NE(priority, nullptr);
    // The choice number is stored as a text key with the shown text beside it: picking 3 gives "3"
    // mapped to "High".
    EXPECT_TRUE(priority->Contains("3"));
    EXPECT_EQ(priority->GetValues().at("3"), "High");
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"(All)", "Lowest", "Low", "Normal", "Highest", "Urgent"}));

    // Choosing it again (an older list) adds nothing new and keeps one condition.
    ApplyColumnFilterChoice(h.kernel, 3, 3, "High");
    EXPECT_EQ(Work().FieldCount(), 2); // the category condition and the priority
    EXPECT_EQ(priority->GetValues().size(), 1u);

    ApplyColumnFilterChoice(h.kernel, 3, 5, "Urgent");
    EXPECT_EQ(priority->GetValues().size(), 2u);

    // The value -1 removes the whole condition, with both High and Urgent in it, while the
    // category condition stays. The pointer `priority` is not used after this.
    ApplyColumnFilterChoice(h.kernel, 3, -1, "(All)");
    EXPECT_EQ(Work().FindField("FPriority"), nullptr);
    EXPECT_NE(Work().FindField("FCategory"), nullptr);
}

TEST_F(ColumnFilterChoicesTest, AFirstResourceHidesTasksWithoutOne) {
    AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    // The choice numbers 0 and 1 stand for Ann and Bob in the order they were added, but the
    // condition holds the resource's id.
    ApplyColumnFilterChoice(h.kernel, 19, 1, "Bob");
    auto* assignment = dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FAssignment"));
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->GetExcludeEmpty(), 1);
    EXPECT_TRUE(assignment->Contains(bob->GetId()));
    EXPECT_EQ(Texts(19), (std::vector<std::string>{"(All)", "Ann"}));

    // Set by hand to show tasks without resources again: a second resource leaves that choice alone.
    assignment->SetExcludeEmpty(0);
    ApplyColumnFilterChoice(h.kernel, 19, 0, "Ann");
    EXPECT_EQ(assignment->GetExcludeEmpty(), 0);
    EXPECT_EQ(Texts(19), (std::vector<std::string>{"(All)"}));
}

TEST_F(ColumnFilterChoicesTest, DateChoiceSetsARelativePeriodInOneBatch) {
    int dispatches = 0;
    TTMEventListener listener;
    listener.SetOnEndEvents([&] { ++dispatches; });
    listener.SetEventManager(h.kernel.GetEventManager());
    ApplyColumnFilterChoice(h.kernel, 22, 6, "This Week");
    auto* due = dynamic_cast<TTMFilterItemField_Date*>(Work().FindField("FDueDate"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->GetDateMode(), dmRelative);
    // The choice number is also the period number, so 6 arrives unchanged.
    EXPECT_EQ(due->GetPeriod(), 6);
    // Setting both the mode and the period must reach listeners as one finished batch.
    EXPECT_EQ(dispatches, 1);

    // "(All)" on a column without a condition must not create one. Columns 4 and 22 share the
    // FDueDate condition: it was set through 22 and is removed through 4.
    ApplyColumnFilterChoice(h.kernel, 17, -1, "(All)");
    EXPECT_EQ(Work().FindField("FDateCompletted"), nullptr);
    ApplyColumnFilterChoice(h.kernel, 4, -1, "(All)");
    EXPECT_EQ(Work().FindField("FDueDate"), nullptr);
    // The listener is a local and goes away before the fixture's harness, so it is detached while
    // both still exist.
    listener.SetEventManager(nullptr);
}

} // namespace
} // namespace listora::test
