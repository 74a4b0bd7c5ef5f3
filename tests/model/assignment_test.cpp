/*
 * Exercises the collection of links between tasks and resources: creating, assigning, re-linking,
 * looking up and deleting them. Most tests run on the model their fixture inherits and call
 * Listen() only once the set-up is done, so that the event log holds just the steps under test. A
 * log entry names the step, the two ends as task>resource and the index, with "-" for an end that
 * is not set. Links() gives the remaining pairs in list order, for checks where the final state
 * matters more than the way to it. The long random test keeps a plain list beside the collection
 * and compares the two.
 */
#include "assignment_test_support.h"

#include "core/itm_kernel_listener.h"
#include "core/text_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::test::AssignmentModel;
using Log = std::vector<std::string>;

// Inheriting from the model lets the test bodies use tasks, resources, assignments and kernel by
// bare name. GoogleTest builds a new fixture object for every test, so nothing carries over from
// one to the next.
class AssignmentTest : public ::testing::Test, protected AssignmentModel {};

TEST_F(AssignmentTest, CreateAssignmentAppendsOneWithoutEndsAndTellsTheObservers) {
    Listen();
    ITMAssignment* first = assignments.CreateAssignment();
    ITMAssignment* second = assignments.CreateAssignment();

    EXPECT_EQ(first->GetTask(), nullptr);
    EXPECT_EQ(first->GetResource(), nullptr);
    EXPECT_EQ(first->GetName(), "");
    EXPECT_EQ(assignments.GetCount(), 2);
    EXPECT_EQ(assignments.GetAssignment(1), second);
    // Two assignments take the indexes 0 and 1. Index 2, the first past the end, and -1 both give
    // null instead of failing.
    EXPECT_EQ(assignments.GetAssignment(2), nullptr);
    EXPECT_EQ(assignments.GetAssignment(-1), nullptr);
    EXPECT_EQ(assignments.FindById(second->GetId()), second);
    EXPECT_EQ(assignments.FindById("{nothing}"), nullptr);
    EXPECT_EQ(&static_cast<TTMAssignment*>(first)->GetManager(), &assignments);
    // "A+ ->- 1" reads as: created, no task, no resource, index 1. The index is the place at the
    // end of the list that the new assignment has taken.
    EXPECT_EQ(events.log, (Log{"A+ ->- 0", "A+ ->- 1"}));
}

TEST_F(AssignmentTest, AssignLinksATaskAndAResourceOnce) {
    ITMTask* task = AddTask("t");
    ITMResource* ann = AddResource("Ann");
    Listen();

    ITMAssignment* assignment = assignments.Assign(task, ann);
    // A pair is linked at most once through Assign: the second call hands back the existing
    // object. It also sends no event, which is why the log below holds one creation and one
    // change, not two of each.
    EXPECT_EQ(assignments.Assign(task, ann), assignment);
    EXPECT_EQ(assignments.GetCount(), 1);
    EXPECT_EQ(assignment->GetTask(), task);
    EXPECT_EQ(assignment->GetResource(), ann);
    // Observers hear of the new assignment before its ends are set.
    EXPECT_EQ(events.log, (Log{"A+ ->- 0", "A* t>Ann 0"}));

    // If either end is null, nothing is created; the count below would be 2 or 3 if an empty
    // assignment had been left behind.
    EXPECT_EQ(assignments.Assign(nullptr, ann), nullptr);
    EXPECT_EQ(assignments.Assign(task, nullptr), nullptr);
    EXPECT_EQ(assignments.GetCount(), 1);
}

TEST_F(AssignmentTest, FindIndexAndIsAssignedCompareIdsExactly) {
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2");
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    // The list is now t1>Ann at 0, t2>Bob at 1 and t1>Bob at 2. Each end occurs more than once or
    // beside another partner, so a lookup that compared only one of the two ids would return a
    // wrong index.
    assignments.Assign(t1, ann);
    assignments.Assign(t2, bob);
    assignments.Assign(t1, bob);

    EXPECT_EQ(assignments.FindIndex(t1->GetId(), ann->GetId()), 0);
    EXPECT_EQ(assignments.FindIndex(t1->GetId(), bob->GetId()), 2);
    EXPECT_EQ(assignments.FindIndex(t2->GetId(), ann->GetId()), -1);
    // The same id in lower case finds nothing, so callers must pass an id exactly as GetId() gives
    // it.
    const std::string lowerTask = listora::LowerCaseAscii(t1->GetId());
    EXPECT_EQ(assignments.FindIndex(lowerTask, ann->GetId()), -1);
    EXPECT_TRUE(assignments.IsAssigned(t2, bob));
    EXPECT_FALSE(assignments.IsAssigned(t2, ann));
    EXPECT_FALSE(assignments.IsAssigned(nullptr, ann));
    EXPECT_FALSE(assignments.IsAssigned(t1, nullptr));

    // Only the first of these calls finds a link to remove. Once index 0 is gone, t1>Bob slides
    // from 2 to 1, and FindIndex must give the new place, not the one it had when it was assigned.
    assignments.Unassign(t1, ann);
    assignments.Unassign(t2, ann);
    assignments.Unassign(nullptr, ann);
    EXPECT_EQ(Links(), (Log{"t2>Bob", "t1>Bob"}));
    EXPECT_EQ(assignments.FindIndex(t1->GetId(), bob->GetId()), 1);
}

TEST_F(AssignmentTest, ChangingAnEndMovesTheAssignmentInTheLookups) {
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2");
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    ITMAssignment* assignment = assignments.Assign(t1, ann);

    // The link goes from t1>Ann over t2>Ann to t2>Bob. After each setter the lookups must forget
    // the old pair, or t1 and Ann would still appear to be linked.
    assignment->SetTask(t2);
    assignment->SetResource(bob);
    EXPECT_FALSE(assignments.IsAssigned(t1, ann));
    EXPECT_TRUE(assignments.IsAssigned(t2, bob));
    std::vector<ITMResource*> found;
    assignments.GetResourcesOfTask(t1, found);
    EXPECT_TRUE(found.empty());
    std::vector<ITMTask*> ofAnn;
    assignments.GetTasksOfResource(ann, ofAnn, false);
    EXPECT_TRUE(ofAnn.empty());

    // Without a task the assignment still names Bob, but half a link no longer counts: Bob's task
    // list comes out empty.
    assignment->SetTask(nullptr);
    EXPECT_FALSE(assignments.IsAssigned(t2, bob));
    assignments.GetTasksOfResource(bob, ofAnn, false);
    EXPECT_TRUE(ofAnn.empty());
}

TEST_F(AssignmentTest, ResourcesOfATaskAndTasksOfAResourceComeInAssignmentOrder) {
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2", nullptr, true);
    ITMTask* t3 = AddTask("t3");
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    assignments.Assign(t1, bob);
    assignments.Assign(t2, ann);
    assignments.Assign(t1, ann);
    assignments.Assign(t3, ann);
    // Half-linked assignments are skipped.
    assignments.CreateAssignment()->SetTask(t1);
    // This one has a resource but no task. If it were not skipped, a null pointer would turn up in
    // Ann's task list.
    assignments.CreateAssignment()->SetResource(ann);

    // The vector starts with an entry to show that the call replaces the contents. Appending would
    // give Bob, Bob, Ann; the expected result is Bob, Ann, following the assignments at 0 and 2.
    std::vector<ITMResource*> resourcesOfTask{bob};
    assignments.GetResourcesOfTask(t1, resourcesOfTask);
    EXPECT_EQ(resourcesOfTask, (std::vector<ITMResource*>{bob, ann}));

    std::vector<ITMTask*> tasksOfResource{t3};
    assignments.GetTasksOfResource(ann, tasksOfResource, false);
    EXPECT_EQ(tasksOfResource, (std::vector<ITMTask*>{t2, t1, t3}));
    // With true as the last argument t2 is left out, the task that was added with true as its
    // third argument. The order of the others does not change.
    assignments.GetTasksOfResource(ann, tasksOfResource, true);
    EXPECT_EQ(tasksOfResource, (std::vector<ITMTask*>{t1, t3}));
    // A null resource still empties the vector, so a caller never goes on with the tasks of the
    // previous query.
    assignments.GetTasksOfResource(nullptr, tasksOfResource, true);
    EXPECT_TRUE(tasksOfResource.empty());

    // The match is by id, not by object: another task under the same id sees the same resources.
    ITMTask* twin = AddTask("twin");
    twin->SetId(t1->GetId());
    assignments.GetResourcesOfTask(twin, resourcesOfTask);
    EXPECT_EQ(resourcesOfTask, (std::vector<ITMResource*>{bob, ann}));
}

TEST_F(AssignmentTest, ResourcesOfSeveralTasksAreAppendedOnceEachInIdOrder) {
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2");
    ITMTask* t3 = AddTask("t3");
    ITMResource* c = AddResource("C");
    ITMResource* a = AddResource("A");
    ITMResource* b = AddResource("B");
    // The ids are set by hand so that id order (A, B, C) differs from both the order of creation
    // and the order of assignment. Otherwise the expected result could come about by chance. They
    // are set before Assign, so the links are made under the final ids.
    c->SetId("{C0000000-0000-0000-0000-000000000000}");
    a->SetId("{A0000000-0000-0000-0000-000000000000}");
    b->SetId("{B0000000-0000-0000-0000-000000000000}");
    assignments.Assign(t1, c);
    assignments.Assign(t2, a);
    assignments.Assign(t2, c);
    assignments.Assign(t3, b);

    // Unlike GetResourcesOfTask, this call keeps what the vector already holds, so B stays in
    // front. The two tasks yield C, then A and C; the repeated C is dropped and A, C are added in
    // id order. B's own link belongs to t3, which is not asked for.
    std::vector<ITMResource*> found{b};
    assignments.GetResourcesOfTasks({t1, t2}, found);
    EXPECT_EQ(found, (std::vector<ITMResource*>{b, a, c}));
}

TEST_F(AssignmentTest, AssignedTextsJoinNamesAndTheDepartmentsThatAreSet) {
    const struct {
        std::vector<std::pair<const char*, const char*>> people;
        const char* names;
        const char* departments;
    } cases[] = {
        {{}, "", ""},
        {{{"Ann", "Sales"}}, "Ann", "Sales"},
        {{{"Ann", "Sales"}, {"Bob", ""}}, "Ann, Bob", "Sales"},
        {{{"Ann", ""}, {"Bob", "Sales"}}, "Ann, Bob", "Sales"},
        {{{"Ann", "Sales"}, {"Bob", ""}, {"Cy", "Legal"}}, "Ann, Bob, Cy", "Sales, Legal"},
    };
    // Each case gets a model of its own, so people from an earlier case cannot show up in the
    // texts.
    for (const auto& c : cases) {
        AssignmentModel model;
        ITMTask* task = model.AddTask("t");
        // A link of another task comes first in the list. Its name and department must not reach
        // the texts of the task under test.
        model.assignments.Assign(model.AddTask("other"), model.AddResource("Somebody else", "Elsewhere"));
        for (const auto& [name, department] : c.people) {
            model.assignments.Assign(task, model.AddResource(name, department));
        }
        // The text getters do more than return a string: they also store it in the task. Writing
        // "stale" beforehand proves that the stored text is replaced, even when nobody is
        // assigned.
        task->SetAssignedResources("stale");
        EXPECT_EQ(model.assignments.GetAssignedResourcesText(task), c.names);
        EXPECT_EQ(task->GetAssignedResources(), c.names);
        task->SetAssignedDepartments("stale");
        // Someone without a department adds neither text nor separator. In the last case Ann, Bob
        // and Cy give three names but only "Sales, Legal", with no gap where Bob would stand.
        EXPECT_EQ(model.assignments.GetAssignedDepartmentsText(task), c.departments);
        EXPECT_EQ(task->GetAssignedDepartments(), c.departments);
    }
    EXPECT_EQ(assignments.GetAssignedResourcesText(nullptr), "");
}

TEST_F(AssignmentTest, DeletingATaskDeletesItsAssignmentsFromTheLast) {
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2");
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    assignments.Assign(t1, ann);
    assignments.Assign(t2, ann);
    assignments.Assign(t1, bob);
    // Lost its resource (as after reading a file whose resource is gone); it must not outlive the task.
    assignments.CreateAssignment()->SetTask(t1);
    Listen();

    // The list holds t1>Ann at 0, t2>Ann at 1, t1>Bob at 2 and t1 without a resource at 3.
    // Removing 3, then 2, then 0 means that no removal shifts an entry still to be removed, so the
    // logged indexes are those from before the deletion.
    tasks.DeleteTask(0, false);
    // Every removal is told twice: first while both ends can still be read, then afterwards with
    // the bare index.
    EXPECT_EQ(events.log,
              (Log{"A- t1>- 3", "A deleted 3", "A- t1>Bob 2", "A deleted 2", "A- t1>Ann 0", "A deleted 0"}));
    EXPECT_EQ(Links(), (Log{"t2>Ann"}));
    EXPECT_EQ(resources.GetCount(), 2);

    // Null matches nothing here, so the remaining link survives both calls.
    assignments.DeleteAssignmentsOfTask(nullptr);
    assignments.DeleteAssignmentsOfResource(nullptr);
    EXPECT_EQ(assignments.GetCount(), 1);
}

TEST_F(AssignmentTest, DeleteAssignmentAndDeleteAssignmentItem) {
    ITMResource* ann = AddResource("Ann");
    // The id is copied into a string because the assignment itself is gone by the time the id is
    // looked up again.
    const std::string firstId = assignments.Assign(AddTask("t0"), ann)->GetId();
    ITMAssignment* a1 = assignments.Assign(AddTask("t1"), ann);
    assignments.Assign(AddTask("t2"), ann);
    Listen();

    // Three assignments take the indexes 0 to 2, so 3 and -1 are ignored without any event.
    assignments.DeleteAssignment(3);
    assignments.DeleteAssignment(-1);
    EXPECT_TRUE(events.log.empty());
    // Deleting a1 by pointer frees index 1 and t2>Ann moves down into it. Index 0 still means
    // t0>Ann, which the last call removes.
    assignments.DeleteAssignmentItem(a1);
    assignments.DeleteAssignmentItem(nullptr);
    assignments.DeleteAssignment(0);
    EXPECT_EQ(events.log, (Log{"A- t1>Ann 1", "A deleted 1", "A- t0>Ann 0", "A deleted 0"}));
    EXPECT_EQ(Links(), (Log{"t2>Ann"}));
    EXPECT_EQ(assignments.FindById(firstId), nullptr);
}

// Writes the start and end of a kernel batch into the same log as the assignment events, so that
// their order relative to each other can be checked. It keeps only a reference, so the log must
// outlive it.
class BatchLog final : public ITMKernelListener {
public:
    explicit BatchLog(Log& log) : m_log(log) {}
    void OnBeforeSave(listora::Stream*) override {}
    void OnAfterSave(listora::Stream*) override {}
    void OnAfterLoad(listora::Stream*, bool) override {}
    void OnBeginUpdate() override { m_log.push_back("Begin"); }
    void OnEndUpdate() override { m_log.push_back("End"); }

private:
    Log& m_log;
};

TEST_F(AssignmentTest, ClearAssignmentsDeletesTheFirstUntilNoneIsLeftInOneBatch) {
    ITMResource* ann = AddResource("Ann");
    assignments.Assign(AddTask("t0"), ann);
    assignments.Assign(AddTask("t1"), ann);
    Listen();
    BatchLog batches(events.log);
    kernel.AddListener(&batches);

    assignments.ClearAssignments();
    // Both deletions report index 0, because the second assignment moves to the front as soon as
    // the first is gone. One Begin and one End enclose them all, so a listener can put off its
    // work until the list is empty.
    EXPECT_EQ(events.log, (Log{"Begin", "A- t0>Ann 0", "A deleted 0", "A- t1>Ann 0", "A deleted 0", "End"}));
    EXPECT_EQ(assignments.GetCount(), 0);
    // The tasks themselves stay. Only the links are gone, and from the pair lookup as well as from
    // the list.
    EXPECT_FALSE(assignments.IsAssigned(tasks.GetTask(0), ann));
}

TEST_F(AssignmentTest, AnIdAnotherAssignmentHoldsStaysWithIt) {
    ITMAssignment* first = assignments.CreateAssignment();
    ITMAssignment* second = assignments.CreateAssignment();
    const std::string taken = first->GetId();
    // An id must lead to one assignment only. The second one therefore does not get the taken id,
    // and it must still be found under whatever id it has afterwards.
    second->SetId(taken);
    EXPECT_NE(second->GetId(), taken);
    EXPECT_EQ(assignments.FindById(taken), first);
    EXPECT_EQ(assignments.FindById(second->GetId()), second);

    // Changing to a free id has to drop the old entry and add the new one; otherwise the old id
    // would keep leading to this assignment.
    first->SetId("{12345678-1234-1234-1234-123456789ABC}");
    EXPECT_EQ(assignments.FindById(taken), nullptr);
    EXPECT_EQ(assignments.FindById("{12345678-1234-1234-1234-123456789ABC}"), first);
}

// Many random creations, re-links and deletions, checked against a plain list searched from the front.
TEST_F(AssignmentTest, LookupsAgreeWithALinearSearchThroughManyChanges) {
    // The fixed seed makes a failure repeatable with the same standard library. The picks may
    // differ between libraries, as the standard leaves the distribution's algorithm open.
    std::mt19937 random(20261216);
    std::vector<ITMTask*> someTasks;
    std::vector<ITMResource*> someResources;
    // Forty tasks and twelve resources give just 480 pairs, so several thousand steps often meet a
    // pair that is already linked.
    for (int i = 0; i < 40; ++i) {
        someTasks.push_back(AddTask("t" + std::to_string(i)));
    }
    for (int i = 0; i < 12; ++i) {
        someResources.push_back(AddResource("r" + std::to_string(i)));
    }
    // Holds the expected assignments in list order as bare pointers, so an entry must leave this
    // list before anyone reads through it after its object has been deleted.
    std::vector<ITMAssignment*> reference;
    // The items must not be empty, since size() - 1 would wrap round to a huge number. That is why
    // the branches that pick from the reference list test it first.
    const auto pick = [&random](const auto& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    };
    // Returns the first match from the front. When several assignments join the same ends,
    // FindIndex is thus expected to give the lowest index.
    const auto linearIndex = [&reference](const ITMTask* task, const ITMResource* resource) {
        for (std::size_t i = 0; i < reference.size(); ++i) {
            if (reference[i]->GetTask() == task && reference[i]->GetResource() == resource) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    };

    for (int step = 0; step < 6000; ++step) {
        // Of the ten values, 0 to 3 assign, 4 adds a possible duplicate, 5 to 7 delete by index, 8
        // deletes all links of a task and 9 re-links. With an empty list, 5 to 7 fall through to
        // the deletion by task and 9 does nothing.
        const int operation = std::uniform_int_distribution<int>(0, 9)(random);
        if (operation < 4) {
            ITMTask* task = pick(someTasks);
            ITMResource* resource = pick(someResources);
            ITMAssignment* assigned = assignments.Assign(task, resource);
            // Tests the reference list, which does not have a new link yet. If the pair was there
            // already, Assign gave back an existing object, and adding it again would count it
            // twice.
            if (linearIndex(task, resource) < 0) {
                reference.push_back(assigned);
            }
        } else if (operation < 5) {
            // A second link between the same ends, as a file may hold.
            ITMAssignment* duplicate = assignments.CreateAssignment();
            duplicate->SetTask(pick(someTasks));
            duplicate->SetResource(pick(someResources));
            reference.push_back(duplicate);
        } else if (operation < 8 && !reference.empty()) {
            const auto index = std::uniform_int_distribution<std::size_t>(0, reference.size() - 1)(random);
            assignments.DeleteAssignment(static_cast<std::int32_t>(index));
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (operation < 9) {
            const ITMTask* task = pick(someTasks);
            // The reference list is cleared first because the test reads GetTask() from the
            // assignments, which the call after it deletes.
            std::erase_if(reference, [task](const ITMAssignment* a) { return a->GetTask() == task; });
            assignments.DeleteAssignmentsOfTask(task);
        } else if (!reference.empty()) {
            ITMAssignment* relinked = pick(reference);
            // Re-linking leaves the assignment at its place in the list, so the reference needs no
            // change. It may produce a second link between the same ends, and the earlier one must
            // then be found.
            relinked->SetResource(pick(someResources));
        }

        ASSERT_EQ(assignments.GetCount(), static_cast<std::int32_t>(reference.size()));
        // The full comparison searches the list for all 480 pairs, so it runs at every 50th step
        // and throughout the last hundred. The count is compared at every step.
        if (step % 50 == 0 || step > 5900) {
            for (std::size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(assignments.GetAssignment(static_cast<std::int32_t>(i)), reference[i]) << step;
                ASSERT_EQ(assignments.FindById(reference[i]->GetId()), reference[i]);
            }
            for (const ITMTask* task : someTasks) {
                for (const ITMResource* resource : someResources) {
                    ASSERT_EQ(assignments.FindIndex(task->GetId(), resource->GetId()), linearIndex(task, resource))
                        << step;
                }
            }
        }
    }
}

TEST_F(AssignmentTest, AssigningAndUnassigningStampTheTaskAsModified) {
    ITMTask* task = AddTask("Paint the fence");
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    struct Case {
        const char* change;
        std::function<void()> run;
    };
    // The cases build on one another and must run in this order: after Ann and Bob are assigned
    // and Ann is removed, index 0 is Bob's link, and deleting it leaves none.
    const std::vector<Case> cases = {
        {"assign", [&] { assignments.Assign(task, ann); }},
        {"assign another", [&] { assignments.Assign(task, bob); }},
        {"unassign", [&] { assignments.Unassign(task, ann); }},
        {"delete the assignment", [&] { assignments.DeleteAssignment(0); }},
    };
    for (const Case& c : cases) {
        // The clock moves on before each change, so the stamp from the previous case cannot pass
        // for the new one. The ASSERT below makes sure of that.
        kernel.clock.Advance(1.0 / 24.0);
        const listora::DateTime now = kernel.clock.Now();
        ASSERT_NE(task->GetDateModified(), now) << c.change;
        c.run();
        EXPECT_EQ(task->GetDateModified(), now) << c.change;
    }
    EXPECT_EQ(assignments.GetCount(), 0);
}

TEST_F(AssignmentTest, AssigningAgainChangesNothingAndLeavesTheStamp) {
    ITMTask* task = AddTask("Paint the fence");
    ITMResource* ann = AddResource("Ann");
    assignments.Assign(task, ann);
    const listora::DateTime stamped = task->GetDateModified();
    // With the clock moved on, a needless new stamp would differ from the saved one. Neither the
    // repeated Assign nor the Unassign of someone never assigned may set it.
    kernel.clock.Advance(1.0);
    assignments.Assign(task, ann);
    assignments.Unassign(task, AddResource("Bob"));
    EXPECT_EQ(task->GetDateModified(), stamped);
}

} // namespace
} // namespace listora::test
