// The save that keeps the window responsive: what the user-interface thread does (PrepareSave: the whole
// database built in memory) must stay within 100 ms at 100,000 tasks; the worker's part (write, flush,
// rename) is timed beside it.

#include "database_generator.h"

#include "io/file_stream.h"
#include "kernel/prepared_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using listora::bench::Surroundings;

// A database as people's are (see listora::bench::WriteRealisticDatabase), written once per run.
const std::filesystem::path& RealisticDatabase() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("listora-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "realistic.dat";
        listora::bench::WriteRealisticDatabase(file);
        return file;
    }();
    return path;
}

void BM_PrepareSave(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(RealisticDatabase());
    if (!kernel.Load(false)) {
        state.SkipWithError("load failed");
        return;
    }
    double size = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        listora::PreparedDatabase prepared = kernel.PrepareSave();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        size = static_cast<double>(prepared.Bytes().size());
        benchmark::DoNotOptimize(prepared.Bytes().data());
        state.PauseTiming();
        prepared = listora::PreparedDatabase{};
        state.ResumeTiming();
    }
    state.counters["file_MB"] = size / 1e6;
    // The longest the window would have stood still (budget: 100 ms).
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PrepareSave)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WritePreparedDatabase(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(RealisticDatabase());
    if (!kernel.Load(false)) {
        state.SkipWithError("load failed");
        return;
    }
    const listora::PreparedDatabase prepared = kernel.PrepareSave();
    for (auto _ : state) {
        kernel.AdoptSavedFile(listora::WritePreparedDatabase(prepared));
    }
    state.counters["file_MB"] = static_cast<double>(prepared.Bytes().size()) / 1e6;
}
BENCHMARK(BM_WritePreparedDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
