// The undo history on a bulk change: what recording the change costs, and how long undoing it takes, on the
// realistic database of 100,000 tasks.

#include "database_generator.h"
#include "core/itm_resource.h"
#include "kernel/undo_history.h"
#include "model/assignment_manager.h"
#include "model/resource_manager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace listora {

namespace {

using listora::bench::kTaskCount;

struct Loaded {
    listora::bench::Surroundings surroundings;
    TTMFacade kernel{surroundings.clock, surroundings.prompter};
    std::filesystem::path file;
    std::vector<std::string> ids;

    explicit Loaded(const std::string& name = "bench_undo_") {
        file = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".tqdb");
        listora::bench::WriteRealisticDatabase(file);
        kernel.OpenFile(file);
        kernel.Load(false);
        for (int i = 0; i < kernel.Tasks().GetCount(); ++i) {
            ids.push_back(kernel.Tasks().GetTask(i)->GetId());
        }
    }
    ~Loaded() {
        kernel.CloseFile();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
};

Loaded& Database() {
    static Loaded loaded;
    return loaded;
}

// The other of two statuses, so that every round changes every task.
TTaskStatus NextStatus(Loaded& db) {
    return db.kernel.Tasks().GetTask(0)->GetStatus() == tsWaiting ? tsOpen : tsWaiting;
}

// Every task's status set at once, as the grid's status command does for a selection of all tasks; with the
// history recording (1) or paused (0).
void BM_BulkStatusChange(benchmark::State& state) {
    Loaded& db = Database();
    const bool recording = state.range(0) != 0;
    std::unique_ptr<listora::UndoHistory::ScopedPause> pause;
    if (!recording) {
        pause = std::make_unique<listora::UndoHistory::ScopedPause>(db.kernel.History());
    }
    for (auto _ : state) {
        db.kernel.Tasks().SetTasksStatus(NextStatus(db), db.ids);
        state.PauseTiming();
        db.kernel.History().Clear();
        state.ResumeTiming();
    }
    state.counters["tasks"] = kTaskCount;
}
BENCHMARK(BM_BulkStatusChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undoing the bulk status change of every task.
void BM_UndoBulkStatusChange(benchmark::State& state) {
    Loaded& db = Database();
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.kernel.History().Clear();
        db.kernel.Tasks().SetTasksStatus(NextStatus(db), db.ids);
        stepBytes = db.kernel.History().Size();
        state.ResumeTiming();
        db.kernel.History().Undo();
    }
    state.counters["step_MB"] = static_cast<double>(stepBytes) / 1e6;
}
BENCHMARK(BM_UndoBulkStatusChange)->Unit(benchmark::kMillisecond);

// One task's priority raised, as the grid's command does, with the history recording (1) or paused (0): the
// cost every step pays whatever it changes (closing it compares the small blocks with their images).
void BM_OneTaskChange(benchmark::State& state) {
    Loaded& db = Database();
    std::unique_ptr<listora::UndoHistory::ScopedPause> pause;
    if (state.range(0) == 0) {
        pause = std::make_unique<listora::UndoHistory::ScopedPause>(db.kernel.History());
    }
    ITMTask* task = db.kernel.Tasks().GetTask(kTaskCount / 2);
    for (auto _ : state) {
        db.kernel.BeginUpdate();
        task->SetPriority(task->GetPriority() == tpHigh ? tpLow : tpHigh);
        db.kernel.Tasks().NotifyTaskChanged(task);
        db.kernel.EndUpdate();
    }
}
BENCHMARK(BM_OneTaskChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A Teamora database: the realistic one with 10,000 resources, each assigned to one task.
constexpr int kTeamSize = 10'000;

struct TeamLoaded : Loaded {
    TeamLoaded() : Loaded("bench_undo_team_") {
        listora::UndoHistory::ScopedPause pause(kernel.History());
        for (int i = 0; i < kTeamSize; ++i) {
            ITMResource* resource = kernel.Resources().CreateResource();
            resource->SetName("Resource " + std::to_string(i));
            resource->SetEMail("resource" + std::to_string(i) + "@example.org");
            kernel.Assignments().Assign(kernel.Tasks().GetTask(i * (kTaskCount / kTeamSize)), resource);
        }
    }
};

Loaded& TeamDatabase() {
    static TeamLoaded loaded;
    return loaded;
}

// One task's priority raised in the Teamora database, with the history recording (1) or paused (0): the
// step touches neither resources nor assignments, so recording it should not cost in proportion to them.
void BM_OneTaskChangeWithTeam(benchmark::State& state) {
    Loaded& db = TeamDatabase();
    std::unique_ptr<listora::UndoHistory::ScopedPause> pause;
    if (state.range(0) == 0) {
        pause = std::make_unique<listora::UndoHistory::ScopedPause>(db.kernel.History());
    }
    ITMTask* task = db.kernel.Tasks().GetTask(kTaskCount / 2 + 1);
    for (auto _ : state) {
        db.kernel.BeginUpdate();
        task->SetPriority(task->GetPriority() == tpHigh ? tpLow : tpHigh);
        db.kernel.Tasks().NotifyTaskChanged(task);
        db.kernel.EndUpdate();
    }
    state.counters["assignments"] = db.kernel.Assignments().GetCount();
}
BENCHMARK(BM_OneTaskChangeWithTeam)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace listora
