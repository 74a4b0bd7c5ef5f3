/*
 * Checks that ModelSignals turns the notices of the kernel, its managers and its event bus into Qt
 * signals with the right arguments and order. Trail writes each signal it hears as a line of text;
 * the ModelSignalsTest fixture opens a database, empties it and only then attaches the trail. A
 * test acts on the managers and compares Take() with the full list of expected lines, so an extra,
 * missing or reordered signal fails it. The last tests connect receivers of their own to check
 * slot order and what happens when a receiver or the ModelSignals object is destroyed.
 */
#include "ui/models/model_signals.h"

#include "core/event_manager.h"
#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Trail::Record picks one of these overloads by the type of each signal argument, so a signal with
// a new argument type needs an overload here before it can be recorded.
std::string Arg(std::int32_t value) {
    return std::to_string(value);
}
std::string Arg(const ITMTask* task) {
    return task != nullptr ? task->GetName() : "(none)";
}
std::string Arg(const ITMCategory* category) {
    return category == nullptr ? "(none)" : category->IsRoot() ? "(root)" : category->GetName();
}
std::string Arg(const ITMResource* resource) {
    return resource != nullptr ? resource->GetName() : "(none)";
}
// An assignment can be told before its resource is set. That state prints as "(unset)", which is
// how the first signal of Assign() looks in the trail.
std::string Arg(const ITMAssignment* assignment) {
    return assignment != nullptr && assignment->GetResource() != nullptr ? assignment->GetResource()->GetName()
                                                                         : "(unset)";
}
// Only the presence of a stream is recorded, not its content.
std::string Arg(const Stream* stream) {
    return stream != nullptr ? "file" : "(none)";
}
// Needed as an exact match: without it a bool would be promoted to int and print as 0 or 1.
std::string Arg(bool value) {
    return value ? "true" : "false";
}

// Writes every signal of the model signals as one line: its name and its arguments, in the order they come.
class Trail : public QObject {
public:
    explicit Trail(ModelSignals& from) {
        Record(from, &ModelSignals::beforeSave, "beforeSave");
        Record(from, &ModelSignals::afterSave, "afterSave");
        Record(from, &ModelSignals::afterLoad, "afterLoad");
        Record(from, &ModelSignals::updateBegan, "updateBegan");
        Record(from, &ModelSignals::updateEnded, "updateEnded");
        Record(from, &ModelSignals::taskAdded, "taskAdded");
        Record(from, &ModelSignals::taskDeleting, "taskDeleting");
        Record(from, &ModelSignals::taskDeleted, "taskDeleted");
        Record(from, &ModelSignals::taskChanged, "taskChanged");
        Record(from, &ModelSignals::taskMoved, "taskMoved");
        Record(from, &ModelSignals::tasksCleared, "tasksCleared");
        Record(from, &ModelSignals::categoryAdded, "categoryAdded");
        Record(from, &ModelSignals::categoryDeleting, "categoryDeleting");
        Record(from, &ModelSignals::categoryDeleted, "categoryDeleted");
        Record(from, &ModelSignals::categoryChanged, "categoryChanged");
        Record(from, &ModelSignals::categoryMoved, "categoryMoved");
        Record(from, &ModelSignals::categoryChildrenSorted, "categoryChildrenSorted");
        Record(from, &ModelSignals::categoryOutdented, "categoryOutdented");
        Record(from, &ModelSignals::resourceAdded, "resourceAdded");
        Record(from, &ModelSignals::resourceDeleting, "resourceDeleting");
        Record(from, &ModelSignals::resourceDeleted, "resourceDeleted");
        Record(from, &ModelSignals::resourceChanged, "resourceChanged");
        Record(from, &ModelSignals::assignmentAdded, "assignmentAdded");
        Record(from, &ModelSignals::assignmentDeleting, "assignmentDeleting");
        Record(from, &ModelSignals::assignmentDeleted, "assignmentDeleted");
        Record(from, &ModelSignals::assignmentChanged, "assignmentChanged");
        Record(from, &ModelSignals::eventsBegan, "eventsBegan");
        Record(from, &ModelSignals::eventsEnded, "eventsEnded");
        Record(from, &ModelSignals::filterChanged, "filterChanged");
        // This signal and the next carry types that have no Arg overload, so they are connected by
        // hand. Here only the number of ids is written, as in "categoriesMoved 1".
        connect(&from, &ModelSignals::categoriesMoved, this, [this](const std::vector<std::string>& ids) {
            lines.push_back("categoriesMoved " + std::to_string(ids.size()));
        });
        // The line holds kind, item id and value. An empty id leaves two spaces in a row, as in
        // "eventDelivered 15  0", and the expected texts have to repeat that.
        connect(&from, &ModelSignals::eventDelivered, this, [this](const TTMEvent& event) {
            lines.push_back("eventDelivered " + std::to_string(event.GetKind()) + " " + event.GetItemId() + " " +
                            std::to_string(event.GetValue()));
        });
    }

    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    // The argument list is deduced from the signal's member pointer, and the fold appends the
    // arguments from left to right: taskMoved with 0 and 1 becomes "taskMoved 0 1", and a signal
    // without arguments leaves just its name. The name is kept as a pointer, so it has to be a
    // string literal or live as long as the connection.
    template <class... Args> void Record(ModelSignals& from, void (ModelSignals::*signal)(Args...), const char* name) {
        connect(&from, signal, this, [this, name](Args... args) {
            std::string line = name;
            ((line += " " + Arg(args)), ...);
            lines.push_back(line);
        });
    }
};

class ModelSignalsTest : public ::testing::Test {
protected:
    // The clearing comes before the trail is created, so its own signals do not show up in the
    // first Take() of a test.
    ModelSignalsTest() {
        EXPECT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        Categories().ClearCategories();
        Tasks().ClearTasks();
        trail = std::make_unique<Trail>(modelSignals);
    }

    // The name is set before the notice goes out, because the trail reads it while the signal is
    // being delivered. The caller sends the notice itself: a task made this way yields a single
    // "taskAdded" line.
    ITMTask* AddTask(const std::string& name) {
        ITMTask* task = Tasks().CreateTask();
        task->SetName(name);
        Tasks().NotifyTaskAdded(task);
        return task;
    }
    // Works like AddTask, except that the index told is the place among the parent's children:
    // Sub, the first child of Work, is told with 0.
    ITMCategory* AddCategory(ITMCategory* parent, const std::string& name) {
        ITMCategory* category = parent->AddChild();
        category->SetName(name);
        Categories().NotifyCategoryAdded(category);
        return category;
    }
    ITMCategory* Root() { return Categories().GetRoot(); }
    ITMTaskManager& Tasks() { return *h.kernel.GetTaskManager(); }
    ITMCategoryManager& Categories() { return *h.kernel.GetCategoryManager(); }
    ITMResourceManager& Resources() { return *h.kernel.GetResourceManager(); }
    ITMAssignmentManager& Assignments() { return *h.kernel.GetAssignmentManager(); }

    // The order of these members matters. ModelSignals is built on the kernel in h, and
    // destruction runs backwards, so the trail goes first, then the signals, then the kernel.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    std::unique_ptr<Trail> trail;
};

TEST_F(ModelSignalsTest, EveryTaskNoticeBecomesItsSignalWithItsArguments) {
    ITMTask* alpha = AddTask("Alpha");
    AddTask("Beta");
    Tasks().NotifyTaskChanged(alpha);
    // Alpha moves from index 0 to 1 and Beta drops to 0, so the deletion at index 1 hits Alpha.
    // The line "taskDeleting Alpha 1" still has the task to name, while "taskDeleted 1" carries
    // just the index.
    ASSERT_TRUE(Tasks().MoveTask(0, 1));
    ASSERT_TRUE(Tasks().DeleteTask(1, false));
    Tasks().ClearTasks();

    // Moving and clearing are update batches of their own.
    EXPECT_EQ(trail->Take(),
              (std::vector<std::string>{"taskAdded Alpha 0", "taskAdded Beta 1", "taskChanged Alpha 0", "updateBegan",
                                        "taskMoved 0 1", "updateEnded", "taskDeleting Alpha 1", "taskDeleted 1",
                                        "updateBegan", "tasksCleared", "updateEnded"}));
}

TEST_F(ModelSignalsTest, EveryCategoryNoticeBecomesItsSignalWithItsArguments) {
    ITMCategory* home = AddCategory(Root(), "Home");
    ITMCategory* work = AddCategory(Root(), "Work");
    Categories().NotifyCategoryChanged(home);
    Root()->MoveChild(1, 0);
    // The move before this put Work ahead of Home. Sorting brings Home back to index 0, where the
    // deletion at the end of the test expects it.
    Root()->SortChildren();
    ITMCategory* sub = AddCategory(work, "Sub");
    sub->Outdent();
    Categories().MoveCategoriesTo({sub->GetId()}, work->GetId());
    Root()->DeleteChild(home->GetIndex());

    // The deletion of Home has an empty update batch between its deleting and deleted lines,
    // whereas moving and sorting children open no batch here.
    EXPECT_EQ(trail->Take(),
              (std::vector<std::string>{"categoryAdded Home 0", "categoryAdded Work 1", "categoryChanged Home 0",
                                        "categoryMoved (root) 1 0", "categoryChildrenSorted (root)",
                                        "categoryAdded Sub 0", "categoryOutdented Sub", "categoriesMoved 1",
                                        "categoryDeleting Home 0", "updateBegan", "updateEnded", "categoryDeleted 0"}));
}

TEST_F(ModelSignalsTest, EveryResourceAndAssignmentNoticeBecomesItsSignalWithItsArguments) {
    ITMTask* alpha = AddTask("Alpha");
    ITMResource* ann = Resources().CreateResource();
    ann->SetName("Ann");
    Resources().NotifyResourceAdded(ann);
    Resources().NotifyResourceChanged(ann);
    trail->Take();
    // One Assign call gives two lines: the assignment is added while its resource is still unset,
    // then changed once Ann is in place.
    ASSERT_NE(Assignments().Assign(alpha, ann), nullptr);
    // The assignment is removed by itself first, so deleting the resource afterwards tells just
    // the two resource lines.
    Assignments().DeleteAssignment(0);
    Resources().DeleteResource(0);

    EXPECT_EQ(trail->Take(), (std::vector<std::string>{"assignmentAdded (unset) 0", "assignmentChanged Ann 0",
                                                       "assignmentDeleting Ann 0", "assignmentDeleted 0",
                                                       "resourceDeleting Ann 0", "resourceDeleted 0"}));
}

TEST_F(ModelSignalsTest, AnUpdateBatchTellsItsBusEventsBetweenItsBeginAndItsEnd) {
    TTMEventManager& bus = *h.kernel.GetEventManager();
    h.kernel.BeginUpdate();
    // The second BeginUpdate nests inside the first. Signals for the batch and delivery of the
    // posted events wait for the outermost pair, so after the inner EndUpdate the trail still
    // holds a single line.
    h.kernel.BeginUpdate();
    bus.PostEvent(EventKind::FilterPresetAdded, "p1", 3);
    bus.PostEvent(EventKind::FilterChanged);
    bus.PostEvent(EventKind::FilterChanged);
    h.kernel.EndUpdate();
    EXPECT_EQ(trail->Take(), std::vector<std::string>{"updateBegan"}) << "an inner batch tells nothing";
    h.kernel.EndUpdate();

    // Two FilterChanged events are delivered one by one, but filterChanged follows once, after
    // eventsEnded and before updateEnded. The numbers 19 and 15 are the values of
    // FilterPresetAdded and FilterChanged.
    EXPECT_EQ(trail->Take(),
              (std::vector<std::string>{"eventsBegan", "eventDelivered 19 p1 3", "eventDelivered 15  0",
                                        "eventDelivered 15  0", "eventsEnded", "filterChanged", "updateEnded"}));

    // Outside a batch the event is delivered at once, in a begin and end pair of its own and
    // without update signals.
    bus.PostEvent(EventKind::FilterPresetDeleted);
    EXPECT_EQ(trail->Take(), (std::vector<std::string>{"eventsBegan", "eventDelivered 17  0", "eventsEnded"}))
        << "no filterChanged without a FilterChanged event";
}

TEST_F(ModelSignalsTest, SavesAndLoadsAreTold) {
    h.kernel.Save();
    EXPECT_EQ(trail->Take(), (std::vector<std::string>{"beforeSave file", "afterSave file"}));
    ASSERT_TRUE(h.kernel.Load(false));
    EXPECT_EQ(trail->Take(), (std::vector<std::string>{"updateBegan", "afterLoad file false", "updateEnded"}))
        << "the whole load is one batch";
}

TEST_F(ModelSignalsTest, SlotsRunInTheOrderTheyWereConnectedInsideTheModelsCall) {
    std::vector<std::string> order;
    // The two receivers are the contexts of the connections below. They go out of scope before the
    // captured list does, which cuts the connections while modelSignals lives on in the fixture.
    QObject first;
    QObject second;
    QObject::connect(&modelSignals, &ModelSignals::taskAdded, &first, [&](ITMTask* task, std::int32_t) {
        // Synchronous: the task is in the list while the notice is told.
        order.push_back("first " + std::to_string(Tasks().IndexOfId(task->GetId())));
    });
    QObject::connect(&modelSignals, &ModelSignals::taskAdded, &second,
                     [&](ITMTask*, std::int32_t) { order.push_back("second"); });
    AddTask("Alpha");
    EXPECT_EQ(order, (std::vector<std::string>{"first 0", "second"}));
}

TEST_F(ModelSignalsTest, AReceiverDestroyedBeforeTheKernelIsDisconnected) {
    int heard = 0;
    {
        QObject receiver;
        QObject::connect(&modelSignals, &ModelSignals::taskChanged, &receiver,
                         [&](ITMTask*, std::int32_t) { ++heard; });
        QObject::connect(&modelSignals, &ModelSignals::updateEnded, &receiver, [&] { ++heard; });
        ITMTask* alpha = AddTask("Alpha");
        Tasks().NotifyTaskChanged(alpha);
        EXPECT_EQ(heard, 1);
    }
    // One step sends both signals the receiver had been connected to. Had the connections survived
    // it, the count would go from 1 to 3.
    ITMTask* alpha = Tasks().GetTask(0);
    h.kernel.BeginUpdate();
    Tasks().NotifyTaskChanged(alpha);
    h.kernel.EndUpdate();
    EXPECT_EQ(heard, 1);
}

// Does not use the fixture, because there the ModelSignals object lives until the test is over,
// while here it has to go before the kernel does.
TEST(ModelSignals, LeavesTheKernelAndItsManagersWhenDestroyed) {
    FacadeHarness h;
    int heard = 0;
    {
        ModelSignals modelSignals(h.kernel);
        QObject receiver;
        QObject::connect(&modelSignals, &ModelSignals::taskAdded, &receiver, [&](ITMTask*, std::int32_t) { ++heard; });
        QObject::connect(&modelSignals, &ModelSignals::updateBegan, &receiver, [&] { ++heard; });
        QObject::connect(&modelSignals, &ModelSignals::eventsBegan, &receiver, [&] { ++heard; });
    }
    // Taken after the inner block, when the ModelSignals object is gone; the check at the end
    // expects that no listener is left on the bus.
    const std::size_t busListeners = h.kernel.GetEventManager()->GetListenerCount();
    // The steps below touch the kernel, the task manager and the bus in turn, so a ModelSignals
    // still registered with one of them would be called.
    h.kernel.BeginUpdate();
    ITMTask* task = h.kernel.GetTaskManager()->CreateTask();
    h.kernel.GetTaskManager()->NotifyTaskAdded(task);
    h.kernel.GetEventManager()->PostEvent(EventKind::FilterChanged);
    h.kernel.EndUpdate();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(busListeners, 0U);
}

} // namespace
} // namespace listora::test
