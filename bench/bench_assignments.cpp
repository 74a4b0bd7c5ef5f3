/*
 * Times lookups, text building and deletion in an assignment manager holding 200,000 assignments,
 * and lookups by id in a tree of 10,000 categories. The assignment benchmarks share one model,
 * built on first use because filling it is slow. Those that empty it have to call Assign() again
 * before they end, or the benchmarks after them would run on an empty manager. The category
 * benchmark builds its own surroundings and shares nothing.
 */
#include "bench_support.h"
#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "core/model_context.h"
#include "core/ports/prompter.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "scheduling/recurrence_rule_factory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace listora {

namespace {

constexpr int kTaskCount = 100'000;
constexpr int kResourceCount = 50;
constexpr int kAssignmentsPerTask = 2;
constexpr int kCategoryCount = 10'000;

using listora::bench::Surroundings;

// A hundred thousand tasks, each assigned to two of fifty resources.
struct AssignedModel {
    // Declared first because the managers below are constructed from its kernel and context;
    // destruction runs the other way, so the assignments go before the tasks and resources they
    // were made from.
    Surroundings surroundings;
    TTMTaskManager tasks{surroundings.kernel, surroundings.context};
    TTMResourceManager resources{surroundings.kernel, surroundings.context};
    std::unique_ptr<TTMAssignmentManager> assignments;

    AssignedModel() {
        for (int i = 0; i < kResourceCount; ++i) {
            resources.CreateResource()->SetName("Resource " + std::to_string(i));
        }
        for (int i = 0; i < kTaskCount; ++i) {
            tasks.CreateTask();
        }
        Assign();
    }

    // Replaces the manager with a newly filled one; tasks and resources stay as they are, so their
    // ids remain the same across rebuilds.
    void Assign() {
        assignments = std::make_unique<TTMAssignmentManager>(surroundings.kernel, surroundings.context);
        for (int i = 0; i < kTaskCount; ++i) {
            for (int k = 0; k < kAssignmentsPerTask; ++k) {
                // The step of 7 gives a task two different resources: task 0 gets 0 and 7, task 45
                // gets 45 and 2 (52 % 50). Each resource ends up with 4,000 assignments.
                assignments->Assign(tasks.GetTask(i), resources.GetResource((i + k * 7) % kResourceCount));
            }
        }
    }
};

AssignedModel& Model() {
    static AssignedModel model;
    return model;
}

void BM_AssignmentFindIndex(benchmark::State& state) {
    AssignedModel& model = Model();
    // The fixed seed repeats the same sequence of pairs in every run. A task has 2 of the 50
    // resources, so about one lookup in 25 finds an assignment and the rest measure a miss.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyTask(0, kTaskCount - 1);
    std::uniform_int_distribution<int> anyResource(0, kResourceCount - 1);
    for (auto _ : state) {
        const std::string& taskId = model.tasks.GetTask(anyTask(random))->GetId();
        const std::string& resourceId = model.resources.GetResource(anyResource(random))->GetId();
        benchmark::DoNotOptimize(model.assignments->FindIndex(taskId, resourceId));
    }
}
BENCHMARK(BM_AssignmentFindIndex);

void BM_AssignmentFindById(benchmark::State& state) {
    AssignedModel& model = Model();
    std::vector<std::string> ids;
    // Every 97th assignment gives 2,062 ids spread over the whole list. They are copied
    // beforehand, so the loop times the lookup and not the fetching of ids.
    for (std::int32_t i = 0; i < model.assignments->GetCount(); i += 97) {
        ids.push_back(model.assignments->GetAssignment(i)->GetId());
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.assignments->FindById(ids[next]));
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_AssignmentFindById);

void BM_AssignedResourcesText(benchmark::State& state) {
    AssignedModel& model = Model();
    std::int32_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.assignments->GetAssignedResourcesText(model.tasks.GetTask(next)));
        next = (next + 1) % kTaskCount;
    }
}
BENCHMARK(BM_AssignedResourcesText);

// Emptying deletes the first assignment over and over, as before every load.
void BM_ClearAssignments(benchmark::State& state) {
    AssignedModel& model = Model();
    for (auto _ : state) {
        model.assignments->ClearAssignments();
        // Refilling costs far more than a lookup and is kept out of the time; it also leaves the
        // model full for the next iteration or benchmark.
        state.PauseTiming();
        model.Assign();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTaskCount * kAssignmentsPerTask);
}
BENCHMARK(BM_ClearAssignments)->Unit(benchmark::kMillisecond)->Iterations(3);

// What deleting every task does to the assignments, one task at a time.
void BM_DeleteAssignmentsOfEveryTask(benchmark::State& state) {
    AssignedModel& model = Model();
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kTaskCount; ++i) {
            model.assignments->DeleteAssignmentsOfTask(model.tasks.GetTask(i));
        }
        state.PauseTiming();
        model.Assign();
        state.ResumeTiming();
    }
    // Counts tasks, not assignments: 100,000 per iteration, each losing two assignments.
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_DeleteAssignmentsOfEveryTask)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CategoryFindById(benchmark::State& state) {
    Surroundings surroundings;
    TTMCategoryManager categories(surroundings.kernel, surroundings.context);
    std::vector<std::string> ids;
    ITMCategory* topLevel = nullptr;
    for (int i = 0; i < kCategoryCount; ++i) {
        // Ten sub-categories below each top-level one.
        ITMCategory* added = i % 10 == 0 ? categories.GetRoot()->AddChild() : topLevel->AddChild();
        // Of every ten categories the first is top-level and the next nine go below it: 0 is the
        // parent of 1 to 9, and 10 starts the next group. As i = 0 is top-level, topLevel is set
        // before its first use.
        if (i % 10 == 0) {
            topLevel = added;
        }
        ids.push_back(added->GetId());
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(categories.FindById(ids[next]));
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_CategoryFindById);

} // namespace

} // namespace listora
