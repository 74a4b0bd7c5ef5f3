/*
 * Turns each callback of the kernel, its managers and its event bus into a signal of one
 * ModelSignals object. Listeners takes the kernel, task and category callbacks itself, two relay
 * objects take those of resources and assignments, and three lambdas take the bus. They all emit
 * through the same reference, inside the caller's own call. Registration lasts exactly as long as
 * the Listeners object, which ModelSignals holds. The only state kept between callbacks is whether
 * the current bus batch has held a filter change.
 */
#include "ui/models/model_signals.h"

#include "core/assignment_event_listener.h"
#include "core/category_event_listener.h"
#include "core/event_listener.h"
#include "core/event_manager.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task_manager.h"
#include "core/resource_event_listener.h"
#include "core/task_event_listener.h"

namespace listora {

namespace {

// The resource and assignment managers share the ItemDeleted signature: each gets a listener of its own.
class ResourceRelay final : public IResourceEventListener {
public:
    explicit ResourceRelay(ModelSignals& out) : m_out(out) {}
    void ItemAdded(ITMResource* resource, std::int32_t index) override { emit m_out.resourceAdded(resource, index); }
    void ItemDeleted(std::int32_t index) override { emit m_out.resourceDeleted(index); }
    void ItemDeleting(ITMResource* resource, std::int32_t index) override {
        emit m_out.resourceDeleting(resource, index);
    }
    void ItemChanged(ITMResource* resource, std::int32_t index) override {
        emit m_out.resourceChanged(resource, index);
    }

private:
    ModelSignals& m_out;
};

class AssignmentRelay final : public IAssignmentEventListener {
public:
    explicit AssignmentRelay(ModelSignals& out) : m_out(out) {}
    void ItemAdded(ITMAssignment* assignment, std::int32_t index) override {
        emit m_out.assignmentAdded(assignment, index);
    }
    void ItemDeleted(std::int32_t index) override { emit m_out.assignmentDeleted(index); }
    void ItemDeleting(ITMAssignment* assignment, std::int32_t index) override {
        emit m_out.assignmentDeleting(assignment, index);
    }
    void ItemChanged(ITMAssignment* assignment, std::int32_t index) override {
        emit m_out.assignmentChanged(assignment, index);
    }

private:
    ModelSignals& m_out;
};

} // namespace

// Nested and defined only here, so the header needs no more than forward declarations of the core
// types.
class ModelSignals::Listeners final : public ITMKernelListener,
                                      public ITaskEventListener,
                                      public ICategoryEventListener {
public:
    // The body runs after every member is built, so the addresses of the relays are valid when
    // they are registered. The QObject base of out is complete by then too, though nothing can be
    // connected to it yet.
    Listeners(ModelSignals& out, ITMKernel& kernel)
        : m_out(out), m_kernel(kernel), m_tasks(kernel.GetTaskManager()), m_categories(kernel.GetCategoryManager()),
          m_resources(kernel.GetResourceManager()), m_assignments(kernel.GetAssignmentManager()), m_resourceRelay(out),
          m_assignmentRelay(out) {
        m_kernel.AddListener(this);
        // The kernel may answer null for a manager. The signals of that kind are then never
        // emitted, and the destructor makes the same check.
        if (m_tasks != nullptr) {
            m_tasks->AddTaskListener(this);
        }
        if (m_categories != nullptr) {
            m_categories->AddCategoryListener(this);
        }
        if (m_resources != nullptr) {
            m_resources->AddResourceListener(&m_resourceRelay);
        }
        if (m_assignments != nullptr) {
            m_assignments->AddAssignmentListener(&m_assignmentRelay);
        }
        m_bus.SetOnBeginEvents([this] {
            m_filterChanged = false;
            emit m_out.eventsBegan();
        });
        // The flag only gathers here: a batch with three FilterChanged events still ends in a
        // single filterChanged.
        m_bus.SetOnEvent([this](const TTMEvent& event) {
            m_filterChanged = m_filterChanged || event.GetKind() == EventKind::FilterChanged;
            emit m_out.eventDelivered(event);
        });
        m_bus.SetOnEndEvents([this] {
            // Copied and cleared before eventsEnded goes out, because its slots run at once: if
            // one of them led to another batch, that batch would overwrite the member, while the
            // local copy keeps the answer for this one.
            const bool filterChanged = m_filterChanged;
            m_filterChanged = false;
            emit m_out.eventsEnded();
            if (filterChanged) {
                emit m_out.filterChanged();
            }
        });
        // Attached last, so that all three callbacks are in place before the bus can deliver
        // anything.
        m_bus.SetEventManager(m_kernel.GetEventManager());
    }

    // Undoes the constructor in reverse order, the bus first. It must run while the kernel and
    // managers are alive, since it calls them through the reference and pointers kept here; the
    // relays are still alive too, as members go only after this body.
    ~Listeners() override {
        m_bus.SetEventManager(nullptr);
        if (m_assignments != nullptr) {
            m_assignments->RemoveAssignmentListener(&m_assignmentRelay);
        }
        if (m_resources != nullptr) {
            m_resources->RemoveResourceListener(&m_resourceRelay);
        }
        if (m_categories != nullptr) {
            m_categories->RemoveCategoryListener(this);
        }
        if (m_tasks != nullptr) {
            m_tasks->RemoveTaskListener(this);
        }
        m_kernel.RemoveListener(this);
    }

    // The kernel and the managers know this object and its relays by address, so a copy would not
    // be registered anywhere.
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    void OnBeforeSave(Stream* stream) override { emit m_out.beforeSave(stream); }
    void OnAfterSave(Stream* stream) override { emit m_out.afterSave(stream); }
    void OnAfterLoad(Stream* stream, bool sameVersion) override { emit m_out.afterLoad(stream, sameVersion); }
    void OnBeginUpdate() override { emit m_out.updateBegan(); }
    void OnEndUpdate() override { emit m_out.updateEnded(); }

    void TaskAdded(ITMTask* task, std::int32_t index) override { emit m_out.taskAdded(task, index); }
    void TaskDeleted(std::int32_t index) override { emit m_out.taskDeleted(index); }
    // The last notice that carries the task itself; TaskDeleted brings only the index, so a slot
    // that needs the task's data reads it here.
    void TaskDeleting(ITMTask* task, std::int32_t index) override { emit m_out.taskDeleting(task, index); }
    void TaskChanged(ITMTask* task, std::int32_t index) override { emit m_out.taskChanged(task, index); }
    void TaskMoved(std::int32_t fromIndex, std::int32_t toIndex) override { emit m_out.taskMoved(fromIndex, toIndex); }
    void TasksCleared() override { emit m_out.tasksCleared(); }

    void CategoryAdded(ITMCategory* category, std::int32_t index) override {
        emit m_out.categoryAdded(category, index);
    }
    void CategoryDeleted(std::int32_t index) override { emit m_out.categoryDeleted(index); }
    void CategoryDeleting(ITMCategory* category, std::int32_t index) override {
        emit m_out.categoryDeleting(category, index);
    }
    void CategoryChanged(ITMCategory* category, std::int32_t index) override {
        emit m_out.categoryChanged(category, index);
    }
    void CategoryMoved(ITMCategory* parent, std::int32_t fromIndex, std::int32_t toIndex) override {
        emit m_out.categoryMoved(parent, fromIndex, toIndex);
    }
    void CategoryChildrenSorted(ITMCategory* parent) override { emit m_out.categoryChildrenSorted(parent); }
    void CategoriesMoved(const std::vector<std::string>& categoryIds) override {
        emit m_out.categoriesMoved(categoryIds);
    }
    void CategoryOutdented(ITMCategory* category) override { emit m_out.categoryOutdented(category); }

private:
    ModelSignals& m_out;
    ITMKernel& m_kernel;
    // Kept as answered at construction, so that the destructor leaves the same managers the
    // constructor joined; each of the four may be null.
    ITMTaskManager* m_tasks;
    ITMCategoryManager* m_categories;
    ITMResourceManager* m_resources;
    ITMAssignmentManager* m_assignments;
    ResourceRelay m_resourceRelay;
    AssignmentRelay m_assignmentRelay;
    TTMEventListener m_bus;
    // Meaningful only between the begin and the end of a bus batch.
    bool m_filterChanged = false;
};

ModelSignals::ModelSignals(ITMKernel& kernel, QObject* parent)
    : QObject(parent), m_kernel(kernel), m_listeners(std::make_unique<Listeners>(*this, kernel)) {}

// Defined here because unique_ptr needs the complete Listeners to delete it.
ModelSignals::~ModelSignals() = default;

} // namespace listora
