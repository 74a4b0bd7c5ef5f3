/*
 * Supplies the model tests with working managers around a test kernel and a way to follow their
 * notifications. TaskModel's constructor registers its managers with the kernel; after that a test
 * adds tasks and categories through the helpers. Once Record() has been called, each callback with
 * a body appends one line of text to the log, in the order of the calls.
 */
#pragma once

#include "core/itm_kernel_listener.h"
#include "core/reminder_listener.h"
#include "core/task_event_listener.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "support/test_kernel.h"

#include <string>
#include <vector>

namespace listora::test {

// Writes every observer call it hears, and the outermost update batches, into one log, so a test can
// compare the whole sequence an operation produced.
class TaskEventRecorder : public ITaskEventListener, public IReminderListener, public ITMKernelListener {
public:
    // Nothing here empties it, so lines add up over the whole test.
    std::vector<std::string> log;

    // A null task is written as "(none)", so such a call still leaves a line.
    static std::string NameOf(const ITMTask* task) { return task != nullptr ? task->GetName() : "(none)"; }

    void TaskAdded(ITMTask* task, std::int32_t index) override { Write("Added " + NameOf(task), index); }
    // Has just the index to report, so the line reads "Deleted 0", while TaskDeleting can still
    // give the name.
    void TaskDeleted(std::int32_t index) override { Write("Deleted", index); }
    void TaskDeleting(ITMTask* task, std::int32_t index) override { Write("Deleting " + NameOf(task), index); }
    void TaskChanged(ITMTask* task, std::int32_t index) override { Write("Changed " + NameOf(task), index); }
    void TaskMoved(std::int32_t from, std::int32_t to) override {
        log.push_back("Moved " + std::to_string(from) + " " + std::to_string(to));
    }
    void TasksCleared() override { log.push_back("Cleared"); }

    void RemindersChecked() override { log.push_back("RemindersChecked"); }
    void ReminderDue(ITMTask* task) override { log.push_back("ReminderDue " + NameOf(task)); }

    // Left empty on purpose of the log's content: saving and loading add no line.
    void OnBeforeSave(Stream*) override {}
    void OnAfterSave(Stream*) override {}
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override { log.push_back("Begin"); }
    void OnEndUpdate() override { log.push_back("End"); }

private:
    void Write(const std::string& text, std::int32_t index) { log.push_back(text + " " + std::to_string(index)); }
};

// A kernel with a real task, category, resource and assignment manager, a recorder listening to all
// of the task manager's observer calls, and helpers to make named tasks.
class TaskModel {
public:
    // The kernel receives addresses of members, so a TaskModel has to stay where it was built.
    TaskModel() {
        kernel.SetTaskManager(&tasks);
        kernel.SetCategoryManager(&categories);
        kernel.SetResourceManager(&resources);
        kernel.SetAssignmentManager(&assignments);
    }

    // Starts recording from here on.
    void Record() {
        // The recorder implements three interfaces and is registered once for each; without one of
        // these calls that group of lines is missing.
        tasks.AddTaskListener(&recorder);
        tasks.SetReminderListener(&recorder);
        kernel.AddListener(&recorder);
    }

    TTMTask* AddTask(const std::string& name) {
        // The cast is unchecked and relies on the manager creating TTMTask objects. The name is
        // set afterwards, so calls made during creation cannot show it.
        auto* task = static_cast<TTMTask*>(tasks.CreateTask());
        task->SetName(name);
        return task;
    }

    ITMCategory* AddCategory(const std::string& name) {
        // New categories go directly below the root.
        ITMCategory* category = categories.GetRoot()->AddChild();
        category->SetName(name);
        return category;
    }

    // Follows the manager's order, which lets a test check the result of a move.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
            names.push_back(tasks.GetTask(i)->GetName());
        }
        return names;
    }

    // Declared first, so it is built before the managers that take it and destroyed after them.
    TestKernel kernel;
    TTMTaskManager tasks{kernel, kernel.context};
    TTMCategoryManager categories{kernel, kernel.context};
    TTMResourceManager resources{kernel, kernel.context};
    TTMAssignmentManager assignments{kernel, kernel.context};
    TaskEventRecorder recorder;
};

using Log = std::vector<std::string>;

} // namespace listora::test
