/*
 * Checks the wiring between the filter commands, the controller and the bar inside its dock panel.
 * Setting or clearing a filter goes through the controller or a command, and the enabled states
 * are read after UpdateAll has refreshed them.
 */
#include "ui/shell/filter_bindings.h"

#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "support/facade_harness.h"
#include "ui/actions/command_set.h"
#include "ui/control/filter_ctrl.h"
#include "ui/views/filter_bar/filter_bar.h"
#include "ui/models/model_signals.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace listora::test {
namespace {

struct Bound {
    explicit Bound(TApplicationKind kind) : commands(kind) {
        EXPECT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        ctrl.SetModelSignals(&modelSignals);
        bar = BindFilterCommands(commands, ctrl, panel, {});
        // Answers the request for a preset name with "Done", so saving a preset opens no dialog.
        ctrl.SetPresetNameAsker([] { return std::optional<std::string>("Done"); });
    }
    ~Bound() { ctrl.SetModelSignals(nullptr); }

    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    TTMFilterCtrl ctrl{h.prompter, h.clock, LocaleFormats{}};
    CommandSet commands;
    QMainWindow window;
    // Declared after the window that is its parent, so it is destroyed first and removes itself.
    // In the other order the window would delete an object that is not on the heap.
    QDockWidget panel{QStringLiteral("Filters Bar"), &window};
    FilterBar* bar = nullptr;
};

TEST(FilterBindings, TheCommandsAndThePresetBoxFollowTheFilter) {
    Bound b(akSingleUser);
    EXPECT_EQ(b.panel.widget(), b.bar);
    b.commands.UpdateAll();
    // With an empty filter and no presets there is nothing to clear or to choose from.
    EXPECT_FALSE(b.commands.Action(CommandId::FilterClear)->isEnabled());
    EXPECT_FALSE(b.bar->PresetBox()->isEnabled());

    b.ctrl.SetCompletion(1);
    b.commands.UpdateAll();
    EXPECT_TRUE(b.commands.Action(CommandId::FilterClear)->isEnabled());
    b.commands.Action(CommandId::FilterPresetNew)->trigger();
    b.commands.UpdateAll();
    EXPECT_TRUE(b.bar->PresetBox()->isEnabled());
    EXPECT_EQ(b.bar->PresetBox()->currentText(), QStringLiteral("Done"));
    EXPECT_TRUE(b.commands.Action(CommandId::FilterPresetDelete)->isEnabled());

    b.commands.Action(CommandId::FilterClear)->trigger();
    EXPECT_TRUE(b.h.kernel.GetFilterManager()->GetWorkItem()->IsEmpty());
    // Minus one means that no preset matches the filter; clearing deselects "Done" but does not
    // delete it.
    EXPECT_EQ(b.bar->PresetBox()->currentIndex(), -1);
}

TEST(FilterBindings, AssignmentsRowOnlyInTheTeamEdition) {
    for (const TApplicationKind kind : {akSingleUser, akOrganizer, akTeam}) {
        Bound b(kind);
        // The window is never shown, so isVisible would be false for every row. isVisibleTo asks
        // whether the row would show if the bar did.
        EXPECT_EQ(b.bar->RowEditor(kFilterTagAssignments)->isVisibleTo(b.bar), kind == akTeam) << "kind " << kind;
        EXPECT_TRUE(b.bar->RowEditor(kFilterTagStatus)->isVisibleTo(b.bar));
    }
}

} // namespace
} // namespace listora::test
