/*
 * Checks how ExpandTemplate replaces percent-delimited placeholders in a text with the values of a
 * task or a task list. The fixture builds one richly filled task, and Expand passes a text to
 * ExpandTemplate together with the shared TaskFieldText, which works on the model's context and
 * assignments. The later tests pin down the order in which placeholders are replaced, because a
 * value put in early can itself contain a placeholder that is handled later.
 */
#include "exchange/template_expander.h"

#include "core/itm_resource.h"
#include "exchange/html_test_support.h"
#include "exchange/task_field_text.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::EncodeDate;
using listora::EncodeTime;
using listora::ExpandTemplate;
using listora::TaskFieldText;
using listora::test::HtmlModel;

using listora::test::kHour;

class TemplateExpandTest : public ::testing::Test {
protected:
    // The model clock stands at 15 March 2024 10:00, as the expected creation texts show, and the
    // due date is 23 hours 15 minutes after it. Changing either one alters the expected days and
    // time left.
    TemplateExpandTest() {
        call = model.AddTask("Call");
        call->SetPriority(tpHigh);
        call->SetStatus(tsWaiting);
        call->SetComplete(25);
        call->SetEstimatedTime(1.5);
        call->SetActualTime(3 * kHour);
        call->SetIsDueDate(true);
        call->SetDueDate(EncodeDate(2024, 3, 16) + EncodeTime(9, 15));
        call->SetCategory(model.AddCategory("Work"));
        ITMResource* anna = model.resources.CreateResource();
        anna->SetName("Anna");
        model.assignments.Assign(call, anna);
        model.kernel.context.roundEA = 1;
    }

    // ExpandTemplate rewrites its argument in place, so the text is taken by value and the edited
    // copy returned.
    std::string Expand(std::string text, ITMTask* task, const std::vector<ITMTask*>* tasks = nullptr) {
        ExpandTemplate(text, task, tasks, fields);
        return text;
    }

    HtmlModel model;
    // Must stay declared after model, since members are initialised in declaration order and this
    // one takes the model's context and assignments.
    TaskFieldText fields{model.kernel.context, &model.assignments};
    ITMTask* call = nullptr;
};

// Estimated and actual times are stored in days: 1.5 gives 1.5 x 24 = "36h 0m", and 3 * kHour
// gives "3h 0m".
TEST_F(TemplateExpandTest, EveryTaskPlaceholderIsFilled) {
    const struct {
        const char* placeholder;
        const char* value;
    } cases[] = {
        {"%TaskName%", "Call"},
        {"%TaskPriority%", "High"},
        {"%CategoryName%", "Work"},
        {"%TaskStatus%", "Waiting"},
        {"%TaskComplete%", "25 %"},
        {"%TaskEstimatedTime%", "36h 0m"},
        {"%TaskActualTime%", "3h 0m"},
        {"%TaskDueDate%", "3/16/2024"},
        {"%TaskDueDateTime%", "3/16/2024 9:15:00 AM"},
        {"%TaskReminderTime%", ""},
        {"%TaskAssignments%", "Anna"},
        {"%TaskDateCreated%", "3/15/2024 10:00"},
        {"%TaskDateOpened%", "3/15/2024 10:00"},
        {"%TaskDateCompleted%", ""},
        {"%TaskDateModified%", "3/15/2024 10:00"},
        {"%TaskDaysLeft%", "1"},
        {"%TaskTimeLeft%", " 23h 15m"},
        {"%TaskDone%", "Uncomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placeholder);
        // Using the placeholder twice shows that each occurrence is replaced and the text around
        // it stays. An empty value leaves "[|]".
        const std::string text = std::string("[") + c.placeholder + "|" + c.placeholder + "]";
        EXPECT_EQ(Expand(text, call), std::string("[") + c.value + "|" + c.value + "]");
    }
}

TEST_F(TemplateExpandTest, ReminderAndCompletionTextsWhenSet) {
    call->SetIsReminder(true);
    call->SetReminderKind(rmAt);
    call->SetReminderDate(EncodeDate(2024, 3, 16));
    call->SetReminderTime(EncodeTime(8, 0));
    call->RecomputeReminder();
    EXPECT_EQ(Expand("%TaskReminderTime%", call), "3/16/2024 8:00:00 AM");
    // Moves the clock from 10:00 to 11:00, so that the completion stamp taken by SetDone differs
    // from the creation time.
    model.kernel.clock.Advance(kHour);
    call->SetDone(true);
    EXPECT_EQ(Expand("%TaskDone% %TaskDateCompleted%", call), "Complete 3/15/2024 11:00");
}

TEST_F(TemplateExpandTest, DefaultSubjectsOfOneTaskAndOfAList) {
    EXPECT_EQ(Expand("%TaskName%, %TaskDueDate%", call), "Call, 3/16/2024");
    EXPECT_EQ(Expand("%TaskName%(%TaskPriority%)", call), "Call(High)");
    const std::vector<ITMTask*> three = {call, model.AddTask("B"), model.AddTask("C")};
    EXPECT_EQ(Expand("Tasks info(%TaskCount%)", nullptr, &three), "Tasks info(3)");
    // With three tasks and no single one given, only the count can be filled in and the name
    // placeholder stays as typed.
    EXPECT_EQ(Expand("Tasks info(%TaskCount%) %TaskName%", nullptr, &three), "Tasks info(3) %TaskName%");
}

TEST_F(TemplateExpandTest, AListOfOneStandsForItsTask) {
    const std::vector<ITMTask*> one = {call};
    EXPECT_EQ(Expand("%TaskName% of %TaskCount%", nullptr, &one), "Call of 1");
}

TEST_F(TemplateExpandTest, AGivenTaskWinsOverTheList) {
    ITMTask* other = model.AddTask("Other");
    const std::vector<ITMTask*> one = {call};
    EXPECT_EQ(Expand("%TaskName% %TaskCount%", other, &one), "Other 1");
}

TEST_F(TemplateExpandTest, WithoutTaskOrListNothingChanges) {
    EXPECT_EQ(Expand("%TaskName% %TaskCount%", nullptr), "%TaskName% %TaskCount%");
    const std::vector<ITMTask*> none;
    // A null list leaves the count placeholder in place, while an empty list counts as 0.
    EXPECT_EQ(Expand("%TaskName% %TaskCount%", nullptr, &none), "%TaskName% 0");
}

TEST_F(TemplateExpandTest, PlaceholdersAreExactAndCaseSensitive) {
    // The middle "%TaskName " has no closing percent sign and stays. The last one matches, and the
    // extra percent sign after it is left over.
    EXPECT_EQ(Expand("%taskname% %TaskName %TaskName%%", call), "%taskname% %TaskName Call%");
}

TEST_F(TemplateExpandTest, LaterPlaceholdersScanValuesPutInBeforeThem) {
    // The name is put in before the status is looked for, so the placeholder inside the name is
    // expanded as well.
    call->SetName("Status: %TaskStatus%");
    EXPECT_EQ(Expand("%TaskName%", call), "Status: Waiting");
}

TEST_F(TemplateExpandTest, AValueIsNotScannedForItsOwnPlaceholder) {
    // The search must go on behind an inserted value. Starting again at its beginning would find
    // the same placeholder without end.
    call->SetName("x%TaskName%y");
    EXPECT_EQ(Expand("%TaskName%-%TaskName%", call), "x%TaskName%y-x%TaskName%y");
}

TEST_F(TemplateExpandTest, EarlierPlaceholdersInLaterValuesStay) {
    // The reverse of the status case: names are already done when the category goes in, so its
    // text stays literal.
    call->SetCategory(model.AddCategory("%TaskName%"));
    EXPECT_EQ(Expand("%CategoryName%", call), "%TaskName%");
}

TEST_F(TemplateExpandTest, EightBitBytesAreKept) {
    // These bytes are not valid UTF-8, so any decoding or conversion on the way would change them.
    call->SetName("Caf\xe9\xff");
    EXPECT_EQ(Expand("\xa7 %TaskName% \x80", call), "\xa7 Caf\xe9\xff \x80");
}

TEST_F(TemplateExpandTest, DueDateIsEmptyForATaskWithoutOne) {
    ITMTask* open = model.AddTask("Open");
    EXPECT_EQ(Expand("%TaskName%, %TaskDueDate%", open), "Open, ");
}

} // namespace
} // namespace listora::test
