/*
 * Supplies the fixture for tests of tasks, resources and assignments: a test kernel wired to three
 * managers, and a log that one resource observer and one assignment observer both append to.
 * Constructing the model hands the kernel pointers to the model's own managers, but the observers
 * stay detached until Listen is called. From then on both kinds of notification land in one vector
 * in the order they arrive, so a test can check how the events of the two managers interleave.
 */
#pragma once

#include "core/assignment_event_listener.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "core/resource_event_listener.h"
#include "model/assignment_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "support/test_kernel.h"
#include "support/model_helpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora::test {

// Writes the observer calls of the resource and the assignment manager into one log. Resources are
// named by their names, assignments by "task>resource" (with "-" for a missing end).
class ItemEventLog final {
public:
    std::vector<std::string> log;

    // Only the two ends may be null, not the assignment itself. A task "Paint" without a resource
    // gives "Paint>-".
    static std::string NameOf(const ITMAssignment* assignment) {
        const auto end = [](const TTMBaseItem* item) { return item != nullptr ? item->GetName() : std::string("-"); };
        return end(assignment->GetTask()) + ">" + end(assignment->GetResource());
    }

    class Resources final : public IResourceEventListener {
    public:
        explicit Resources(std::vector<std::string>& log) : m_log(log) {}
        void ItemAdded(ITMResource* r, std::int32_t i) override { Write("R+ " + r->GetName(), i); }
        // The callback receives no item, only an index, so the name can be found only in the
        // ItemDeleting entry: "R- Ann 0" against "R deleted 0".
        void ItemDeleted(std::int32_t i) override { Write("R deleted", i); }
        void ItemDeleting(ITMResource* r, std::int32_t i) override { Write("R- " + r->GetName(), i); }
        void ItemChanged(ITMResource* r, std::int32_t i) override { Write("R* " + r->GetName(), i); }

    private:
        void Write(const std::string& text, std::int32_t i) { m_log.push_back(text + " " + std::to_string(i)); }
        std::vector<std::string>& m_log;
    };

    class Assignments final : public IAssignmentEventListener {
    public:
        explicit Assignments(std::vector<std::string>& log) : m_log(log) {}
        void ItemAdded(ITMAssignment* a, std::int32_t i) override { Write("A+ " + NameOf(a), i); }
        void ItemDeleted(std::int32_t i) override { Write("A deleted", i); }
        void ItemDeleting(ITMAssignment* a, std::int32_t i) override { Write("A- " + NameOf(a), i); }
        void ItemChanged(ITMAssignment* a, std::int32_t i) override { Write("A* " + NameOf(a), i); }

    private:
        void Write(const std::string& text, std::int32_t i) { m_log.push_back(text + " " + std::to_string(i)); }
        std::vector<std::string>& m_log;
    };

    // Both observers hold a reference to log rather than a vector of their own, which is what
    // merges their entries into one sequence.
    Resources resources{log};
    Assignments assignments{log};
};

// A kernel with stub tasks and real resource and assignment managers.
class AssignmentModel {
public:
    AssignmentModel() {
        kernel.SetTaskManager(&tasks);
        kernel.SetResourceManager(&resources);
        kernel.SetAssignmentManager(&assignments);
    }

    // A task of the real task manager, filed in the category (or none).
    ITMTask* AddTask(const std::string& name, ITMCategory* category = nullptr, bool done = false) {
        return AddNamedTask(tasks, name, category, done);
    }

    std::vector<std::string> TaskNames() const { return TaskNamesOf(tasks); }

    // The manager creates the resource before its name and department are set, so call this ahead
    // of Listen when the set-up should stay out of the log.
    ITMResource* AddResource(const std::string& name, const std::string& department = {}) {
        ITMResource* resource = resources.CreateResource();
        resource->SetName(name);
        resource->SetDepartment(department);
        return resource;
    }

    void Listen() {
        resources.AddResourceListener(&events.resources);
        assignments.AddAssignmentListener(&events.assignments);
    }

    // Every assignment in list order as "task>resource".
    std::vector<std::string> Links() const {
        std::vector<std::string> links;
        for (std::int32_t i = 0; i < assignments.GetCount(); ++i) {
            links.push_back(ItemEventLog::NameOf(assignments.GetAssignment(i)));
        }
        return links;
    }

    // Must stay ahead of the managers: members are constructed in declaration order, and each
    // manager takes the kernel and its context in its initializer.
    TestKernel kernel;
    TTMTaskManager tasks{kernel, kernel.context};
    TTMResourceManager resources{kernel, kernel.context};
    TTMAssignmentManager assignments{kernel, kernel.context};
    ItemEventLog events;
};

} // namespace listora::test
