/*
 * Builds, for each test, a kernel with an open database, two categories and a wired task edit
 * controller, so that editor tests start from one known state. SetUp opens the file first and then
 * hands the same kernel, clock, prompter and model signals to both the controller and the services
 * struct, so a form opened through either sees the same data. FullTask supplies a task to load
 * into an editor, and DataText flattens a transfer object so that a round trip can be compared as
 * one string.
 */
#pragma once

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "model/category_manager.h"
#include "support/facade_harness.h"
#include "ui/control/category_tree_controller.h"
#include "ui/control/task_edit_controller.h"
#include "ui/dialogs/task_data_object.h"
#include "ui/dialogs/task_dialog.h"
#include "ui/models/model_signals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace listora::test {

// An open database in a temporary folder with two categories, a task edit controller whose layout
// folder is that folder, and the services a task editor form needs.
class TaskEditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed open ends SetUp here and GoogleTest skips the test body, so no test runs with
        // home, work or edit still null.
        ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        // Clearing comes before the two additions, which leaves Home and Work as the categories
        // the tests count on.
        h.kernel.Categories().ClearCategories();
        home = AddCategory("Home", 2);
        work = AddCategory("Work", 3);
        edit = std::make_unique<TTMTaskEditController>(h.kernel, Rules(), h.clock, h.prompter, kind);
        edit->SetLayoutFolder(h.folder.Path());
        edit->FormServices().modelSignals = &modelSignals;
        // The controller's save callback only counts, so a test reads from saves how often a save
        // was asked for.
        edit->SetSave([this] { ++saves; });
        services.kernel = &h.kernel;
        services.modelSignals = &modelSignals;
        services.prompter = &h.prompter;
        services.clock = &h.clock;
        services.applicationKind = kind;
        services.categoryPicker = MakeCategoryPicker;
    }

    const ITMRecurrenceRuleFactory& Rules() { return *h.kernel.Context().ruleFactory; }
    ITMTaskManager& Tasks() const { return *h.kernel.GetTaskManager(); }

    ITMCategory* AddCategory(const std::string& name, int image) {
        ITMCategory* category = h.kernel.GetCategoryManager()->GetRoot()->AddChild();
        category->SetName(name);
        category->SetImageIndex(image);
        // The notice goes out after name and image are set, so listeners meet a finished category.
        h.kernel.GetCategoryManager()->NotifyCategoryAdded(category);
        return category;
    }

    // A task with every field the editor edits set to something other than its default, on whole
    // minutes (the editor's time boxes show minutes).
    ITMTask* FullTask() {
        ITMTask* task = Tasks().CreateTask();
        task->SetName("Write the report");
        task->SetCategory(work);
        task->SetNote({"first line", "second line"});
        task->SetPriority(tpHigh);
        task->SetIsDueDate(true);
        task->SetDueDate(kDue);
        task->SetIsReminder(true);
        task->SetReminderKind(rmBefore);
        task->SetReminderDate(46110.0);
        // Times are fractions of a day, kept apart from the whole-day reminder date: 14.0 / 24.0
        // is 14:00.
        task->SetReminderTime(14.0 / 24.0);
        task->SetRemindRelativeValue(3);
        task->SetRemindRelativeKind(ruHours);
        task->SetReminderFile("/tmp/bell.wav");
        task->SetReminderEMail("bob@example.com");
        task->SetReminderMsgBox(false);
        task->SetStatus(tsOpen);
        task->SetComplete(40);
        task->SetURL("https://example.com/report");
        task->SetEstimatedTime(2.0 / 24.0);
        task->SetActualTime(0.5);
        Tasks().NotifyTaskAdded(task);
        return task;
    }

    // Everything the editor carries, one line, so that two transfer objects compare whole.
    static std::string DataText(const TTaskDataObject& d) {
        // Doubles go through std::to_string with six decimals, so a due date of 46105.6875 reads
        // 46105.687500 and smaller differences do not show.
        std::string text = d.Name + "|" + std::to_string(d.Priority) + "|" + d.CategoryId + "|";
        for (const std::string& line : d.Note) {
            text += line + "/";
        }
        text += "|rtf" + std::to_string(d.NoteRTF.size()) + "|" + std::to_string(d.IsDueDate) + "|" +
                std::to_string(d.DueDate) + "|" + std::to_string(d.Complete) + "|" + std::to_string(d.IsReminder) +
                "|" + std::to_string(d.ReminderDate) + "|" + std::to_string(d.ReminderTime) + "|" +
                std::to_string(d.ReminderMsgBox) + "|" + d.ReminderFile + "|" + d.ReminderEMail + "|" + d.URL + "|" +
                std::to_string(d.Status) + "|" + std::to_string(d.Done) + "|" + std::to_string(d.RecurrenceKind) + "|" +
                std::to_string(d.LastRecurrenceKind) + "|" + std::to_string(d.RemindRelativeValue) + "|" +
                std::to_string(d.ReminderKind) + "|" + std::to_string(d.RemindRelativeKind) + "|" +
                std::to_string(d.EstimatedTime) + "|" + std::to_string(d.ActualTime);
        return text;
    }

    // Day 46105 at 16:30, since 16.5 / 24 is 0.6875 of a day.
    static constexpr DateTime kDue = 46105.0 + 16.5 / 24.0;
    TApplicationKind kind = akSingleUser;
    // Declaration order matters: modelSignals is built from h.kernel, and edit, declared later, is
    // destroyed before both.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    ITMCategory* home = nullptr;
    ITMCategory* work = nullptr;
    std::unique_ptr<TTMTaskEditController> edit;
    TaskEditorServices services;
    int saves = 0;
};

} // namespace listora::test
