/*
 * Drives a TTMBaseCtrl subclass from its two sides: events and batches posted through a test
 * kernel, and QActions bound to command ids. Kernel events reach the controller through the
 * ModelSignals given to SetModelSignals, while actions reach it through ActionHooks and need no
 * kernel at all. The controller writes what it is called with into one list, so a single
 * comparison checks both which calls came and in what order.
 */
#include "ui/control/base_ctrl.h"

#include "core/event_manager.h"
#include "support/test_kernel.h"
#include "ui/actions/action_hooks.h"
#include "ui/models/model_signals.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// A controller that records what the framework calls.
class RecordingCtrl final : public TTMBaseCtrl {
public:
    // Batch hooks and action handlers share this log, so an unexpected call of either kind breaks
    // the exact comparisons in the tests.
    std::vector<std::string> calls;
    int kernelChanges = 0;
    // Answer to the framework's global check; tests flip it to switch the whole controller off and
    // on.
    bool canExecute = true;

    RecordingCtrl() {
        // NewTask is the one command registered here, which makes any other id, such as Exit,
        // unknown to this controller. The first handler runs on an update and the second on a
        // trigger; both capture this, so they must not run after the controller is gone.
        Actions().RegisterAction(
            CommandId::NewTask,
            [this](QAction* action) {
                calls.push_back("update");
                action->setEnabled(true);
            },
            [this](QAction*) { calls.push_back("execute"); });
    }
    void OnBeginUpdate() override { calls.push_back("begin"); }
    void OnEndUpdate() override { calls.push_back("end"); }

protected:
    void KernelChanged() override { ++kernelChanges; }
    void CanExecuteActions(bool& value) override { value = canExecute; }
};

// The kinds are posted in the reverse of the expected order, and FilterChanged three times. The
// result {15, 19} therefore shows sorting as well as merging of duplicates: four posts, two
// handler runs.
TEST(BaseCtrl, EachKindRunsOnceAtTheEndOfTheOutermostBatchInAscendingOrder) {
    TestKernel kernel;
    ModelSignals modelSignals(kernel);
    RecordingCtrl controller;
    controller.SetModelSignals(&modelSignals);
    std::vector<int> runs;
    controller.RegisterEventHandler(EventKind::FilterPresetAdded, [&] { runs.push_back(19); });
    controller.RegisterEventHandler(EventKind::FilterChanged, [&] { runs.push_back(15); });

    kernel.BeginUpdate();
    kernel.BeginUpdate();
    kernel.GetEventManager()->PostEvent(EventKind::FilterPresetAdded);
    for (int i = 0; i < 3; ++i) {
        kernel.GetEventManager()->PostEvent(EventKind::FilterChanged);
    }
    kernel.EndUpdate();
    EXPECT_TRUE(runs.empty()) << "an inner batch end dispatches nothing";
    kernel.EndUpdate();

    EXPECT_EQ(runs, (std::vector<int>{15, 19}));
    // Two nested batches produce one begin and one end, so the controller hears of the outermost
    // pair alone.
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST(BaseCtrl, AKindWithoutHandlerIsIgnoredAndASecondHandlerReplacesTheFirst) {
    TestKernel kernel;
    ModelSignals modelSignals(kernel);
    RecordingCtrl controller;
    controller.SetModelSignals(&modelSignals);
    int first = 0;
    int second = 0;
    controller.RegisterEventHandler(EventKind::FilterChanged, [&] { ++first; });
    controller.RegisterEventHandler(EventKind::FilterChanged, [&] { ++second; });
    // No batch is open here, so the event is dispatched by the time PostEvent returns, and the
    // counts can be checked without an EndUpdate.
    kernel.GetEventManager()->PostEvent(EventKind::FilterPresetDeleted);
    kernel.GetEventManager()->PostEvent(EventKind::FilterChanged);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(BaseCtrl, AttachingTheSameKernelAgainDoesNothingAndDetachingStopsEverything) {
    TestKernel kernel;
    ModelSignals modelSignals(kernel);
    RecordingCtrl controller;
    controller.SetModelSignals(&modelSignals);
    // Attaching the same object again must not count as a change: the counter stays at 1, and the
    // later detach with nullptr takes it to 2.
    controller.SetModelSignals(&modelSignals);
    EXPECT_EQ(controller.kernelChanges, 1);

    int runs = 0;
    controller.RegisterEventHandler(EventKind::FilterChanged, [&] { ++runs; });
    controller.SetModelSignals(nullptr);
    EXPECT_EQ(controller.kernelChanges, 2);
    // A full batch after detaching tests both paths at once: the event handler must not run, and
    // begin and end must not be logged.
    kernel.BeginUpdate();
    kernel.GetEventManager()->PostEvent(EventKind::FilterChanged);
    kernel.EndUpdate();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(controller.calls.empty()) << "a detached controller hears no batches";
}

TEST(BaseCtrl, TheGlobalCheckDisablesEveryBoundActionAndBlocksExecution) {
    RecordingCtrl controller;
    QAction action;
    controller.SetAction(CommandId::NewTask, &action);
    ASSERT_EQ(controller.GetAction(CommandId::NewTask), &action);

    controller.canExecute = false;
    // With the global check refusing, the update disables the action itself and skips the
    // registered update handler; otherwise "update" would be in the log.
    ActionHooks::Of(&action).Update();
    action.trigger();
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(controller.calls.empty());

    controller.canExecute = true;
    ActionHooks::Of(&action).Update();
    action.trigger();
    EXPECT_TRUE(action.isEnabled());
    // The trigger adds just "execute": the update handler ran for the explicit Update and not a
    // second time for the trigger.
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"update", "execute"}));
}

TEST(BaseCtrl, BindingASecondActionUnhooksTheFirstAndUnknownIdsAreIgnored) {
    RecordingCtrl controller;
    QAction first;
    QAction second;
    controller.SetAction(CommandId::NewTask, &first);
    controller.SetAction(CommandId::NewTask, &second);
    // Rebinding has to disconnect the old action, or one command would still fire from two places.
    first.trigger();
    EXPECT_TRUE(controller.calls.empty());
    second.trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"execute"}));

    // The first action is free again after the rebinding, so a null result here comes from the
    // unregistered id and not from an existing binding.
    controller.SetAction(CommandId::Exit, &first);
    EXPECT_EQ(controller.GetAction(CommandId::Exit), nullptr);
}

TEST(BaseCtrl, ActionsOutlivingTheirControllerDoNothing) {
    // Declared outside the inner block so that it outlives the controller, whose handlers hold a
    // pointer to it.
    QAction action;
    {
        RecordingCtrl controller;
        controller.SetAction(CommandId::NewTask, &action);
        EXPECT_TRUE(TTMBaseCtrlManager::Contains(&controller));
    }
    action.trigger();
    ActionHooks::Of(&action).Update();
    // Reaching this point is the check: the trigger and the update after the controller's
    // destruction must not call into it.
    SUCCEED();
}

} // namespace
} // namespace listora::test
