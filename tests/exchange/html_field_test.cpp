/*
 * Checks the HTML text that a single field of a task turns into. The fixture fills one task, and
 * the tests ask ValueHtml for a field by its id and compare the exact string, with markup escaped
 * and an empty value written as a non-breaking space. The converter is built from the model's
 * field list, context and assignment manager. Tests then change the model, the clock or the
 * context and expect the next call to follow, so the converter must not keep copies of these.
 */
#include "exchange/task_to_html.h"

#include "core/itm_resource.h"
#include "exchange/html_test_support.h"
#include "exchange/task_field_text.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace listora::test {
namespace {

using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::HtmlModel;
namespace field = listora::message_field;

using listora::test::kHour;

// One task with every field filled: due 20 March 2024 14:30, five days and four and a half hours
// after the model's clock.
class HtmlFieldTest : public ::testing::Test {
protected:
    // The model is complete before this body runs, so its clock already stands at 10:00 and the
    // created and modified dates read "3/15/2024 10:00".
    HtmlFieldTest() {
        task = model.AddTask("Call");
        task->SetPriority(tpHigh);
        task->SetStatus(tsOpen);
        task->SetComplete(40);
        task->SetEstimatedTime(1.5);
        task->SetActualTime(2 * kHour);
        task->SetIsDueDate(true);
        task->SetDueDate(EncodeDate(2024, 3, 20) + EncodeTime(14, 30));
        task->SetURL("http://example.com/call");
        task->SetNote({"n"});
        task->SetCategory(model.AddCategory("Work"));
        ITMResource* anna = model.resources.CreateResource();
        anna->SetName("Anna");
        anna->SetDepartment("Sales");
        ITMResource* bob = model.resources.CreateResource();
        bob->SetName("Bob");
        bob->SetDepartment("R&D");
        model.assignments.Assign(task, anna);
        model.assignments.Assign(task, bob);
        // With 1, days are folded into hours, so the 1.5 days above read "36h 0m". The expected
        // durations in the first test depend on this setting.
        model.kernel.context.roundEA = 1;
    }

    HtmlModel model;
    ITMTask* task = nullptr;
    // Built from parts of model, so it must stay declared after it.
    TTaskToHTML html{model.fields, model.kernel.context, &model.assignments};
};

TEST_F(HtmlFieldTest, EveryFieldOfTheListHasItsValue) {
    const struct {
        int id;
        std::string value;
    } cases[] = {
        {field::kId, task->GetId()},
        {field::kName, "Call"},
        {field::kPriority, "High"},
        {field::kDueDateTime, "3/20/2024 2:30:00 PM"},
        {field::kDone, "Uncomplete"},
        {field::kCategory, "Work"},
        {field::kComplete, "40 %"},
        {field::kTimeLeft, "5d 4h 30m"},
        {field::kStatus, "Open"},
        {field::kHyperlink, R"(<a href="http://example.com/call">http://example.com/call</a>)"},
        {field::kDateCreated, "3/15/2024 10:00"},
        {field::kDateOpened, "3/15/2024 10:00"},
        {field::kDateCompleted, "&nbsp;"},
        {field::kDateModified, "3/15/2024 10:00"},
        {field::kResources, "Anna, Bob"},
        {field::kDepartments, "Sales, R&amp;D"},
        {field::kState, "Note;Link;"},
        {field::kDueDate, "3/20/2024"},
        {field::kDaysLeft, "5"},
        {field::kEstimatedTime, "36h 0m"},
        {field::kActualTime, "2h 0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(html.ValueHtml(*task, c.id), c.value);
    }
}

TEST_F(HtmlFieldTest, DurationsFollowTheRoundEAOfTheContext) {
    model.kernel.context.roundEA = 2;
    EXPECT_EQ(html.ValueHtml(*task, field::kEstimatedTime), "1d 12h");
    model.kernel.context.roundEA = 0;
    EXPECT_EQ(html.ValueHtml(*task, field::kEstimatedTime), "1d 12h 0m");
    // Under a day there is no day part, but the blank that separates it stays, so two hours read "
    // 2h 0m" here and "2h 0m" with the setting 1.
    EXPECT_EQ(html.ValueHtml(*task, field::kActualTime), " 2h 0m");
}

TEST_F(HtmlFieldTest, DatesFollowTheLocaleOfTheContext) {
    model.kernel.context.locale.shortDate = "dd.MM.yyyy";
    EXPECT_EQ(html.ValueHtml(*task, field::kDueDate), "20.03.2024");
}

TEST_F(HtmlFieldTest, DoneTaskShowsCompleteAndItsCompletionDate) {
    // Moves the clock before the task is done, so that the completion at 11:00 cannot be mistaken
    // for the creation at 10:00.
    model.kernel.clock.Advance(kHour);
    task->SetDone(true);
    EXPECT_EQ(html.ValueHtml(*task, field::kDone), "Complete");
    EXPECT_EQ(html.ValueHtml(*task, field::kDateCompleted), "3/15/2024 11:00");
}

TEST_F(HtmlFieldTest, EmptyValuesReadAsNonBreakingSpace) {
    ITMTask* bare = model.AddTask("");
    for (int id :
         {field::kName, field::kCategory, field::kHyperlink, field::kDueDateTime, field::kDueDate, field::kDaysLeft,
          field::kTimeLeft, field::kResources, field::kDepartments, field::kDateOpened, field::kState}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(html.ValueHtml(*bare, id), "&nbsp;");
    }
}

TEST_F(HtmlFieldTest, AnIdOutsideTheListReadsAsEmpty) {
    for (int id : {7, 8, 9, 10, 26, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(html.ValueHtml(*task, id), "&nbsp;");
    }
}

TEST_F(HtmlFieldTest, DueDateOutsideTheCalendarReadsAsEmpty) {
    // NaN compares as false with either limit, so a check that just rejects values below or above
    // the calendar would let it through.
    for (double due : {1e300, -1e12, std::numeric_limits<double>::quiet_NaN()}) {
        // The fixture has switched the due date on, so the empty text must come from the value
        // itself.
        task->SetDueDate(due);
        EXPECT_EQ(html.ValueHtml(*task, field::kDueDate), "&nbsp;");
    }
}

TEST_F(HtmlFieldTest, ResourcesAreReadFreshFromTheAssignmentManager) {
    ITMResource* carl = model.resources.CreateResource();
    carl->SetName("Carl");
    EXPECT_EQ(html.ValueHtml(*task, field::kResources), "Anna, Bob");
    model.assignments.Assign(task, carl);
    EXPECT_EQ(html.ValueHtml(*task, field::kResources), "Anna, Bob, Carl");
}

TEST_F(HtmlFieldTest, WithoutAnAssignmentManagerTheTasksOwnTextsAreShown) {
    // Anna and Bob stay assigned in the model, so seeing this text proves that the task's own copy
    // was read. Its brackets must be escaped as well.
    task->SetAssignedResources("Cached <one>");
    task->SetAssignmentCacheDirty(false);
    const TTaskToHTML plain(model.fields, model.kernel.context);
    EXPECT_EQ(plain.ValueHtml(*task, field::kResources), "Cached &lt;one&gt;");
}

} // namespace
} // namespace listora::test
