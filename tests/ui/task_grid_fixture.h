/*
 * Sets up a kernel filled with named tasks and a grid controller over it, without a widget, for
 * tests that look at focus, selection and rows. Tasks can be reached by creation index or, through
 * RowOf, by where the view model currently shows them. FocusRecorder can be registered as a
 * listener to keep the sequence of focus changes.
 */
#pragma once

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/control/task_focus_listener.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/models/model_signals.h"

#include <memory>
#include <string>
#include <vector>

namespace listora::test {

// Records every focus change told to the listeners.
struct FocusRecorder final : ITaskFocusListener {
    std::vector<ITMTask*> told;
    void FocusedTaskChanged(ITMTask* task) override { told.push_back(task); }
};

// A kernel with named tasks and the grid's controller over it.
class TaskGridFixture {
public:
    // Tasks are added before the controller exists, so it starts out on a filled task manager.
    explicit TaskGridFixture(const std::vector<std::string>& names, bool team = false) {
        for (const std::string& name : names) {
            AddNamedTask(Tasks(), name);
        }
        controller = std::make_unique<TTMTaskViewController>(modelSignals, h.clock, h.prompter, team);
    }

    ITMTaskManager& Tasks() { return *h.kernel.GetTaskManager(); }
    ITMTask* Task(int index) { return Tasks().GetTask(index); }
    TaskGridViewModel& Model() { return controller->ViewModel(); }
    std::string FocusedName() const {
        const ITMTask* task = controller->GetFocusedTask();
        return task != nullptr ? task->GetName() : std::string("(none)");
    }
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> names;
        for (const ITMTask* task : controller->SelectedTasks()) {
            names.push_back(task->GetName());
        }
        return names;
    }
    // The row that shows the task of that name, -1 when none does.
    int RowOf(const std::string& name) {
        for (int row = 0; row < Model().RowCount(); ++row) {
            const int record = Model().RecordOfRow(row);
            // A negative record marks a row without a task, so it is tested before the lookup.
            // Names may repeat; the topmost match wins.
            if (record >= 0 && Task(record)->GetName() == name) {
                return row;
            }
        }
        return -1;
    }

    // Order matters: the signals use the kernel and the controller uses both, so each is built
    // after what it needs and destroyed before it.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    std::unique_ptr<TTMTaskViewController> controller;
};

} // namespace listora::test
