/*
 * Checks the task list, its id index and the object pool under it by comparing each with a simpler
 * model kept beside it. The list tests drive add, delete, move, clear and id changes, and then
 * look tasks up by position, by address and by id. The index is also tested alone, holding tasks
 * that a separate list owns. The pool tests look at raw addresses, because reuse of places shows
 * only there.
 */
#include "model/task_list.h"

#include "model/object_pool.h"
#include "model/task.h"
#include "model/task_id_index.h"
#include "model/task_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::test::TaskModel;

// Builds an id in braces from a number, the same text for the same n: 10 gives
// {0000000A-0000-4000-8000-000000000046}, since 10 * 7 is 70, hex 46. The text is 38 characters
// and a terminator, so it fits the 40 bytes.
std::string IdOf(unsigned n) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-0000-4000-8000-%012X}", n, n * 7u);
    return text;
}

// The list against a plain vector: after every step every task is found at its position and under
// its id, whatever mix of additions, deletions, moves and id changes (repeated ids included) led there.
TEST(TaskListTest, PositionsAndIdIndexStayRightThroughRandomChanges) {
    TaskModel model;
    TTMTaskList list(model.kernel.context);
    std::vector<TTMTask*> expected;
    // The seed is fixed, so a step number printed by a failure leads to the same sequence on the
    // next run.
    std::mt19937 random(20261216);
    // Needs a size above zero, as it divides by it; the branch for an empty list below adds a task
    // before any other action can pick one.
    const auto pick = [&](std::size_t size) { return static_cast<std::int32_t>(random() % size); };

    for (int step = 0; step < 800; ++step) {
        // Actions 0 to 3 add, 4 and 5 delete, 6 and 7 move, 8 and 9 change an id. Additions
        // outnumber deletions two to one, so the list tends to grow.
        const unsigned action = random() % 10;
        if (expected.empty() || action < 4) {
            expected.push_back(list.AddNew());
        } else if (action < 6) {
            const std::int32_t at = pick(expected.size());
            list.Delete(at);
            expected.erase(expected.begin() + at);
        } else if (action < 8) {
            const std::int32_t from = pick(expected.size());
            const std::int32_t to = pick(expected.size());
            // The target is a position in the list after the task was taken out: with a, b, c, d,
            // Move(0, 2) gives b, c, a, d. The erase and insert below do the same to the vector.
            list.Move(from, to);
            TTMTask* moved = expected[static_cast<std::size_t>(from)];
            expected.erase(expected.begin() + from);
            expected.insert(expected.begin() + to, moved);
        } else {
            // Few distinct ids, so several tasks often share one.
            expected[static_cast<std::size_t>(pick(expected.size()))]->SetId(IdOf(random() % 40));
        }

        ASSERT_EQ(list.Count(), static_cast<std::int32_t>(expected.size()));
        std::map<std::string, std::int32_t> firstIndex;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // try_emplace keeps the entry already there, so a repeated id stays mapped to its
            // lowest position.
            firstIndex.try_emplace(expected[i]->GetId(), static_cast<std::int32_t>(i));
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            TTMTask* task = expected[i];
            ASSERT_EQ(list.Items(static_cast<std::int32_t>(i)), task);
            ASSERT_EQ(list.IndexOf(task), static_cast<std::int32_t>(i)) << "step " << step;
            // With a shared id FindById may return any of its tasks, so only the id is compared;
            // IndexOfId is held to the first position.
            const TTMTask* found = list.FindById(task->GetId());
            ASSERT_NE(found, nullptr) << "step " << step;
            ASSERT_EQ(found->GetId(), task->GetId());
            ASSERT_EQ(list.IndexOfId(task->GetId()), firstIndex.at(task->GetId())) << "step " << step;
        }
    }
}

TEST(TaskListTest, ClearFreesEverythingAndForgetsEveryId) {
    TaskModel model;
    TTMTaskList list(model.kernel.context);
    const std::string id = list.AddNew()->GetId();
    // Two tasks now share the id, so Clear has to drop both of them from the index and not just
    // one.
    list.AddNew()->SetId(id);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindById(id), nullptr);
    TTMTask* again = list.AddNew();
    again->SetId(id);
    EXPECT_EQ(list.FindById(id), again);
    EXPECT_EQ(list.IndexOfId(id), 0);
}

TEST(TaskListTest, LocateComparesAddressesOnly) {
    TaskModel model;
    TTMTaskList list(model.kernel.context);
    TTMTask* a = list.AddNew();
    TTMTask* b = list.AddNew();
    EXPECT_EQ(list.Locate(b, 1), 1);
    // The second argument is only a hint: a wrong one, or 7 in a list of two, still gives the
    // right position.
    EXPECT_EQ(list.Locate(b, 0), 1);
    EXPECT_EQ(list.Locate(a, 7), 0);
    // The pointer outlives its task, so Locate has to answer from the address alone, without
    // reading through it.
    const ITMTask* gone = b;
    list.Delete(1);
    EXPECT_EQ(list.Locate(gone, 1), -1);
}

TEST(TaskIdIndexTest, ManyInsertionsAndErasuresKeepEveryOtherIdFindable) {
    TaskModel model;
    TTMTaskList owner(model.kernel.context);
    std::vector<TTMTask*> tasks;
    for (int i = 0; i < 2000; ++i) {
        tasks.push_back(owner.AddNew());
    }
    listora::TaskIdIndex index;
    for (TTMTask* task : tasks) {
        ASSERT_TRUE(index.Insert(task));
    }
    // Task 5 is already held and 5 is no multiple of 3, so it also stays through the erasures
    // below.
    EXPECT_FALSE(index.Insert(tasks[5])) << "one task per id";
    for (std::size_t i = 0; i < tasks.size(); i += 3) {
        index.Erase(tasks[i]->GetGuid());
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(index.Find(tasks[i]->GetGuid()), i % 3 == 0 ? nullptr : tasks[i]) << i;
    }
    // Every third of 2000 tasks from 0 to 1998 is erased, (2000 + 2) / 3 = 667 of them, which
    // leaves 1333.
    EXPECT_EQ(index.Size(), tasks.size() - (tasks.size() + 2) / 3);
}

// A table large enough to live in memory of its own (more than a megabyte of slots) holds and finds
// as the small one does.
TEST(TaskIdIndexTest, ALargeTableKeepsEveryIdFindable) {
    TaskModel model;
    TTMTaskList owner(model.kernel.context);
    constexpr int kCount = 40000;
    owner.Reserve(kCount);
    std::vector<TTMTask*> tasks;
    std::vector<std::string> ids;
    for (int i = 0; i < kCount; ++i) {
        tasks.push_back(owner.AddNew());
        // The ids are copied now because the deleted tasks can't be asked for them later.
        ids.push_back(tasks.back()->GetId());
    }
    for (std::size_t i = 0; i < tasks.size(); i += 50) {
        // Positions shift with each deletion: once task 0 is gone, task 50 stands at 49. Hence the
        // fresh IndexOf.
        owner.Delete(owner.IndexOf(tasks[i]));
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        ASSERT_EQ(owner.FindById(ids[i]), i % 50 == 0 ? nullptr : tasks[i]) << i;
    }
    EXPECT_EQ(owner.Count(), kCount - kCount / 50);
}

// Tasks live in the list's pool: the place of a deleted task is used by the next one, and a list
// that is cleared can be filled again.
TEST(TaskListTest, PlacesOfDeletedTasksAreUsedAgain) {
    TaskModel model;
    TTMTaskList list(model.kernel.context);
    TTMTask* first = list.AddNew();
    TTMTask* second = list.AddNew();
    list.Delete(list.IndexOf(first));
    TTMTask* third = list.AddNew();
    // The new task takes the freed address but goes to the end of the list: place in memory and
    // position are independent.
    EXPECT_EQ(third, first);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), second);
    EXPECT_EQ(list.Items(1), third);
    EXPECT_EQ(third->GetList(), &list);

    list.Clear();
    for (int i = 0; i < 1000; ++i) {
        list.AddNew()->SetName("Task " + std::to_string(i));
    }
    EXPECT_EQ(list.Count(), 1000);
    EXPECT_EQ(list.Items(999)->GetName(), "Task 999");
}

TEST(ObjectPoolTest, ReservedRoomIsUsedBeforeANewBlock) {
    listora::ObjectPool pool(40, 8);
    pool.Reserve(100);
    std::vector<char*> places;
    for (int i = 0; i < 100; ++i) {
        // Kept as char pointers so that their differences below count bytes.
        places.push_back(static_cast<char*>(pool.Allocate()));
    }
    // One block: the places follow each other.
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_EQ(places[i] - places[i - 1], 40) << i;
    }
    EXPECT_EQ(pool.LiveCount(), 100u);
    pool.Free(places[10]);
    EXPECT_EQ(pool.Allocate(), places[10]);
    // Place 10 was handed out again above, so all 100 pointers are live here and each is freed
    // once.
    for (char* place : places) {
        pool.Free(place);
    }
    EXPECT_EQ(pool.LiveCount(), 0u);
    pool.Release();
}

} // namespace
} // namespace listora::test
