// Find Task(s) over the realistic database (bench/database_generator.h) at 100,000 and 1,000,000 tasks.
#include "database_generator.h"

#include "filter/task_search.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

using listora::bench::Surroundings;

// Kept in LISTORA_BENCH_DATABASES when it is set (the 100,000-task one is bench_database's too).
std::filesystem::path DatabaseFor(int taskCount) {
    const char* kept = std::getenv("LISTORA_BENCH_DATABASES");
    const std::filesystem::path folder =
        kept != nullptr ? std::filesystem::path(kept)
                        : std::filesystem::temp_directory_path() / ("listora-bench-find-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file =
        folder /
        (taskCount == listora::bench::kTaskCount ? "realistic.dat" : "realistic-" + std::to_string(taskCount) + ".dat");
    if (kept == nullptr || !std::filesystem::exists(file)) {
        listora::bench::WriteRealisticDatabase(file, taskCount);
    }
    return file;
}

struct LoadedDatabase {
    Surroundings s;
    TTMFacade kernel{s.clock, s.prompter};
    explicit LoadedDatabase(int taskCount) {
        kernel.OpenFile(DatabaseFor(taskCount));
        kernel.Load(false);
    }
};

LoadedDatabase& Loaded(int taskCount) {
    // One database at a time: the larger one needs the memory.
    static std::unique_ptr<LoadedDatabase> database;
    static int loadedCount = 0;
    if (database == nullptr || loadedCount != taskCount) {
        database.reset();
        database = std::make_unique<LoadedDatabase>(taskCount);
        loadedCount = taskCount;
    }
    return *database;
}

// Arg 0: the task count; arg 1: what is looked for (0 one task's name, 1 a word of every note, 2 a word
// of none, in names and notes, 3 a name word with notes, found in every name first).
void BM_FindTasks(benchmark::State& state) {
    LoadedDatabase& database = Loaded(static_cast<int>(state.range(0)));
    listora::TFindTaskParam param;
    switch (state.range(1)) {
    case 0:
        param.text = "request " + std::to_string(100000 + state.range(0) / 2);
        break;
    case 1:
        param.text = "DRAWINGS";
        param.inNote = true;
        break;
    case 2:
        param.text = "zebra";
        param.inNote = true;
        break;
    default:
        param.text = "follow up";
        param.inNote = true;
        break;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        found = listora::SearchTasks(database.kernel.Tasks(), param, {}).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindTasks)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

} // namespace listora
