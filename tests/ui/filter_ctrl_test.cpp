/*
 * Tests the filter controller without widgets for the rows: a recording view takes the place of
 * the bar, and real kernel objects stand behind it. Edits go into the controller's row objects and
 * PostRow writes them to the work filter item, while SetCompletion and SetTaskName write in one
 * call. In the other direction NotifyFilterChanged makes the controller read the item again and
 * tell the view. Presets are saved copies of the filter, selected by comparing them with the
 * current one.
 */
#include "ui/control/filter_ctrl.h"

#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "filter/filter_item_field_integer.h"
#include "filter/filter_item_field_string.h"
#include "support/facade_harness.h"
#include "ui/actions/action_hooks.h"
#include "ui/models/model_signals.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Records what the controller shows.
struct RecordingView final : FilterRowsView, FilterPresetView {
    void ShowRows() override { ++shown; }
    void SetPainting(bool on) override { painting = on; }
    void ShowPresets(const std::vector<std::string>& shownNames, int shownSelected) override {
        names = shownNames;
        selected = shownSelected;
    }
    void SetPresetsEnabled(bool enabled) override { presetsEnabled = enabled; }
    int shown = 0;
    bool painting = true;
    bool presetsEnabled = false;
    std::vector<std::string> names;
    // Starts at -2 because -1 already means that no preset is selected, so a view that was never
    // told of presets can be told apart.
    int selected = -2;
};

class FilterCtrlTest : public ::testing::Test {
protected:
    // The database is opened before the controller is connected, so the work item exists when the
    // views ask for their first contents.
    FilterCtrlTest() {
        EXPECT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        ctrl.SetModelSignals(&modelSignals);
        ctrl.SetFilterGrid(&view);
        ctrl.SetPresetCombo(&view);
    }
    ~FilterCtrlTest() override { ctrl.SetModelSignals(nullptr); }

    ITMFilterManager& Manager() { return *h.kernel.GetFilterManager(); }
    ITMFilterItem& Work() { return *Manager().GetWorkItem(); }
    TTMFilterItemField_Array& Category() {
        // Relies on the open database's work item having a category field; the result is
        // dereferenced without a check.
        return *dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FCategory"));
    }
    // Replaces the ticks instead of adding to them, and nothing reaches the filter until PostRow.
    // The keys serve as indexes into the entries, so they must lie within the list.
    void SetStatuses(std::initializer_list<int> keys) {
        for (auto& entry : ctrl.ListObject(kFilterTagStatus).Entries) {
            entry.Checked = false;
        }
        for (const int key : keys) {
            ctrl.ListObject(kFilterTagStatus).Entries[static_cast<std::size_t>(key)].Checked = true;
        }
        ctrl.PostRow(kFilterTagStatus);
    }
    void SavePreset(const std::string& name) {
        // The name is captured by value because the controller keeps the function after this call
        // returns.
        ctrl.SetPresetNameAsker([name] { return std::optional<std::string>(name); });
        ctrl.SaveNewPreset();
    }

    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    TTMFilterCtrl ctrl{h.prompter, h.clock, LocaleFormats{}};
    RecordingView view;
};

TEST_F(FilterCtrlTest, CompletionRowWritesAnIntegerConditionAndTheBlankEntryRemovesIt) {
    ctrl.SetCompletion(1);
    auto* done = dynamic_cast<TTMFilterItemField_Integer*>(Work().FindField("FDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->GetUseValue());
    EXPECT_EQ(done->GetValue(), 1);
    EXPECT_EQ(ctrl.RowText(kFilterTagCompletion), "Completed");
    EXPECT_TRUE(ctrl.RowFiltered(kFilterTagCompletion));

    // Entry 0 is the blank one: the field is removed from the item, not set to 0.
    ctrl.SetCompletion(0);
    EXPECT_EQ(Work().FindField("FDone"), nullptr);
    EXPECT_FALSE(ctrl.RowFiltered(kFilterTagCompletion));
}

TEST_F(FilterCtrlTest, RowsWriteTheirConditions) {
    ctrl.SetTaskName("report");
    // These lines change only the controller's copy of the row; the condition is written by
    // PostRow.
    ctrl.DateObject(5).Mode = dmRelative;
    ctrl.DateObject(5).Period = 6;
    ctrl.DateObject(5).ShowEmpty = true;
    ctrl.PostRow(5);
    // Ticking all six shortens the row text to "All", yet the six values are stored and the row
    // still counts as filtered.
    SetStatuses({0, 1, 2, 3, 4, 5});

    auto* name = dynamic_cast<TTMFilterItemField_String*>(Work().FindField("FTaskName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), "report");
    auto* due = dynamic_cast<TTMFilterItemField_Date*>(Work().FindField("FDueDate"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->GetDateMode(), dmRelative);
    EXPECT_EQ(due->GetPeriod(), 6);
    EXPECT_TRUE(due->GetIncludeEmpty());
    EXPECT_EQ(ctrl.RowText(5), "This Week+Empty date");
    auto* status = dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetValues().size(), 6u);
    EXPECT_EQ(status->GetValues().at("3"), "Put On Hold");
    EXPECT_EQ(ctrl.RowText(kFilterTagStatus), "All");
    EXPECT_TRUE(ctrl.RowFiltered(kFilterTagStatus));
    EXPECT_FALSE(ctrl.RowFiltered(kFilterTagPriority));
}

TEST_F(FilterCtrlTest, AssignmentsWithNothingTickedAndNoHidesTasksWithoutResources) {
    ITMResource* ann = h.kernel.GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    // Fills the list from the resources that exist now, so Ann must be created before it. Entries
    // changed earlier would not know her.
    ctrl.BeginEdit(kFilterTagAssignments);
    TTMArrayFilterDataObject& list = ctrl.ListObject(kFilterTagAssignments);
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0].Key, ann->GetId());
    EXPECT_TRUE(list.EmptyChoiceOffered);
    // Choice 1 is the "No" answer to showing empty fields. It makes a condition of its own, so the
    // field is written although no resource is ticked.
    list.EmptyChoice = 1;
    ctrl.PostRow(kFilterTagAssignments);

    auto* assignment = dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FAssignment"));
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->GetExcludeEmpty(), 1);
    EXPECT_TRUE(assignment->GetValues().empty());
    EXPECT_EQ(ctrl.RowText(kFilterTagAssignments), "Doesn't show empty");
}

TEST_F(FilterCtrlTest, DateCreatedAndModifiedNeverOfferShowEmpty) {
    for (const int tag : {5, 6, 7, 8, 9}) {
        // Set before BeginEdit on purpose: the call must clear the flag for tags 6 and 7 and leave
        // it alone for the others, and not only hide the choice.
        ctrl.DateObject(tag).ShowEmpty = true;
        ctrl.BeginEdit(tag);
        const bool offered = tag != 6 && tag != 7;
        EXPECT_EQ(ctrl.DateObject(tag).ShowEmptyOffered, offered) << "tag " << tag;
        EXPECT_EQ(ctrl.DateObject(tag).ShowEmpty, offered) << "tag " << tag;
    }
}

TEST_F(FilterCtrlTest, RowsFollowAFilterSetElsewhere) {
    auto* priority = dynamic_cast<TTMFilterItemField_Array*>(Work().AddField("TTMFilterItemField_Array", "FPriority"));
    // Added with the higher key first. The row text still reads "Lowest,Urgent", so it follows the
    // keys and not the order of adding.
    priority->Add("5", "Urgent");
    priority->Add("0", "Lowest");
    // Taken before the notice, as the view has already been asked to show its rows during the
    // setup.
    const int before = view.shown;
    Manager().NotifyFilterChanged();
    EXPECT_GT(view.shown, before);
    EXPECT_EQ(ctrl.RowText(kFilterTagPriority), "Lowest,Urgent");
    EXPECT_TRUE(ctrl.RowFiltered(kFilterTagPriority));
}

TEST_F(FilterCtrlTest, ClearFilterEmptiesEveryRowButKeepsTheCategory) {
    Category().Add("{C}", "Home");
    ctrl.SetCompletion(2);
    ctrl.SetTaskName("x");
    SetStatuses({1});
    QAction clear;
    ctrl.SetAction(CommandId::FilterClear, &clear);
    clear.trigger();

    // The item counts as empty although its category still holds an entry, so the category is not
    // one of the conditions this check looks at.
    EXPECT_TRUE(Work().IsEmpty());
    EXPECT_TRUE(Category().Contains("{C}"));
    for (const FilterRow& row : FilterRows()) {
        EXPECT_EQ(ctrl.RowText(row.tag), "") << row.caption;
        EXPECT_FALSE(ctrl.RowFiltered(row.tag)) << row.caption;
    }
}

TEST_F(FilterCtrlTest, TheLastEqualPresetIsSelectedElseCustom) {
    SetStatuses({1});
    SavePreset("A");
    // Saved from the same filter as A, so two equal presets exist and the search has to pick one
    // of them.
    SavePreset("B");
    EXPECT_EQ(view.names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view.selected, 1);
    ctrl.Refresh();
    EXPECT_EQ(view.selected, 1);

    // Status 2 matches neither preset, so the selection falls back to none while both stay in the
    // list.
    SetStatuses({2});
    EXPECT_EQ(view.selected, -1);

    ctrl.ChoosePreset(0);
    EXPECT_EQ(ctrl.RowText(kFilterTagStatus), "Open");
    // A and B are equal: the later one is shown.
    EXPECT_EQ(view.selected, 1);
}

TEST_F(FilterCtrlTest, DeletingTheSelectedLastPresetAppliesTheOneBefore) {
    SetStatuses({1});
    // Both presets differ in status, 1 against 4, so the row text tells which one is applied after
    // the deletion.
    SavePreset("Open ones");
    SetStatuses({4});
    SavePreset("Cancelled ones");
    ASSERT_EQ(ctrl.SelectedPreset(), 1);

    // The answer must be set before the command asks; without a Yes the preset stays, as the
    // second half shows.
    h.prompter.SetNextAnswer(true);
    ctrl.DeleteSelectedPreset();
    EXPECT_EQ(h.prompter.Texts().back(), "Do you want to delete filter preset 'Cancelled ones'?");
    EXPECT_EQ(Manager().PresetCount(), 1);
    // The filter itself changed with the deletion: status 4 gave way to the remaining preset's
    // status 1, and index 0 is now selected.
    EXPECT_EQ(ctrl.RowText(kFilterTagStatus), "Open");
    EXPECT_EQ(view.selected, 0);

    // Answered No: nothing goes.
    h.prompter.SetNextAnswer(false);
    ctrl.DeleteSelectedPreset();
    EXPECT_EQ(Manager().PresetCount(), 1);
}

TEST_F(FilterCtrlTest, PresetCommandsFollowTheFilterAndTheSelection) {
    QAction remove, presets, add, clear;
    ctrl.SetAction(CommandId::FilterPresetDelete, &remove);
    ctrl.SetAction(CommandId::FilterCombo, &presets);
    ctrl.SetAction(CommandId::FilterPresetNew, &add);
    ctrl.SetAction(CommandId::FilterClear, &clear);
    // Runs the update hook of each action by hand, so the enabled states below are those of this
    // moment.
    const auto update = [&] {
        for (QAction* action : {&remove, &presets, &add, &clear}) {
            ActionHooks::Of(action).Update();
        }
    };
    update();
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_FALSE(presets.isEnabled());
    EXPECT_FALSE(view.presetsEnabled);
    EXPECT_FALSE(add.isEnabled());
    EXPECT_FALSE(clear.isEnabled());

    Category().Add("{C}", "Home"); // the category alone is no filter to save
    Manager().NotifyFilterChanged();
    update();
    EXPECT_FALSE(add.isEnabled());

    // A real condition is what makes the filter worth saving and clearing; the saved preset then
    // enables deleting and the preset box.
    ctrl.SetCompletion(1);
    SavePreset("Done");
    update();
    EXPECT_TRUE(remove.isEnabled());
    EXPECT_TRUE(presets.isEnabled());
    EXPECT_TRUE(view.presetsEnabled);
    EXPECT_TRUE(add.isEnabled());
    EXPECT_TRUE(clear.isEnabled());
}

TEST_F(FilterCtrlTest, EmptyOrCancelledNameSavesNothing) {
    ctrl.SetCompletion(1);
    // No value stands for a cancelled request, an empty string for one confirmed without a name.
    // Both must leave the preset list as it was.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ctrl.SetPresetNameAsker([answer] { return answer; });
        ctrl.SaveNewPreset();
    }
    EXPECT_EQ(Manager().PresetCount(), 0);
}

TEST_F(FilterCtrlTest, SaveAsMenuOverwritesAPresetAfterAsking) {
    QMenu menu;
    QAction add;
    ctrl.SetAction(CommandId::FilterPresetNew, &add);
    ctrl.SetSaveAsMenu(&menu);
    ctrl.SetCompletion(1);
    // The ampersand is part of the name. The menu doubles it so that it shows as a character and
    // not as a mnemonic, while the question to the user keeps it single.
    SavePreset("Mine & yours");
    // Moves the filter away from the saved preset, which still holds 1, so the 2 found later can
    // only come from overwriting it.
    ctrl.SetCompletion(2);

    // The entries are put in when the menu is about to open, so the signal is sent here in place
    // of showing it.
    Q_EMIT menu.aboutToShow();
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 3); // New..., a separator, the preset
    EXPECT_EQ(entries[0], &add);
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Mine && yours"));
    EXPECT_TRUE(entries[2]->isEnabled());

    h.prompter.SetNextAnswer(true);
    entries[2]->trigger();
    EXPECT_EQ(h.prompter.Texts().back(), "Do you want to replace filter preset 'Mine & yours'?");
    auto* done = dynamic_cast<TTMFilterItemField_Integer*>(Manager().GetPreset(0)->FindField("FDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetValue(), 2);
    // The overwritten preset now equals the current filter, so it is selected again.
    EXPECT_EQ(view.selected, 0);
}

TEST_F(FilterCtrlTest, PaintingStopsForAnUpdateBatch) {
    // A batch of kernel changes would otherwise repaint the rows for each one; the view is told to
    // stop at the start and to resume at the end.
    h.kernel.BeginUpdate();
    EXPECT_FALSE(view.painting);
    h.kernel.EndUpdate();
    EXPECT_TRUE(view.painting);
}

} // namespace
} // namespace listora::test
