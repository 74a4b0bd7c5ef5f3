// The save that keeps the window responsive: what the user-interface thread does (PrepareSave: the whole
// database built in memory) must stay within 100 ms at 100,000 tasks, the first save of a run included;
// the worker's part (write, flush, rename) is timed beside it.
//
// The program's saver builds every save in fresh memory that a second thread backs just ahead of the
// building (reuse:0), and gives it back once the bytes are written, so that no buffer as large as the file
// stays resident between saves. For comparison, reuse:1 builds in a room backed in advance and kept from
// one save to the next, which costs no page faults at all but holds that memory all the time.

#include "run_folder.h"
#include "database_generator.h"

#include "io/file_stream.h"
#include "kernel/prepared_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <time.h>
#include <unistd.h>

namespace listora {

namespace {

using listora::bench::Surroundings;

// A database as people's are (see listora::bench::WriteRealisticDatabase), written once per run.
const std::filesystem::path& RealisticDatabase() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = listora::bench::RunFolder() / "realistic.dat";
        listora::bench::WriteRealisticDatabase(file);
        return file;
    }();
    return path;
}

// False, with the benchmark told why, when the database cannot be read.
bool LoadRealisticDatabase(TTMFacade& kernel, benchmark::State& state) {
    if (kernel.OpenFile(RealisticDatabase()) && kernel.Load(false)) {
        return true;
    }
    state.SkipWithError("load failed");
    return false;
}

// What the saver's worker does after the database is read: room for the next save, backed in advance.
listora::BulkMemory RoomMadeReady(const TTMFacade& kernel) {
    listora::BulkMemory room(kernel.SaveRoomSize());
    room.Prefault();
    room.Discard();
    return room;
}

double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The longest single save, on the clock and in processor time of the saving thread (which a busy machine
// does not inflate).
struct Worst {
    double ms = 0;
    double cpuMs = 0;
    double fileBytes = 0;
};

listora::PreparedDatabase TimedPrepareSave(TTMFacade& kernel, listora::BulkMemory room, Worst& worst) {
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    listora::PreparedDatabase prepared = kernel.PrepareSave(std::move(room));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst.ms = std::max(worst.ms, took.count());
    worst.cpuMs = std::max(worst.cpuMs, ThreadCpuMs() - cpuStart);
    worst.fileBytes = static_cast<double>(prepared.Bytes().size());
    benchmark::DoNotOptimize(prepared.Bytes().data());
    return prepared;
}

void Report(benchmark::State& state, const Worst& worst) {
    state.counters["file_MB"] = worst.fileBytes / 1e6;
    // The longest the window would have stood still (budget: 100 ms).
    state.counters["worst_ms"] = worst.ms;
    state.counters["worst_cpu_ms"] = worst.cpuMs;
}

// Saves one after another with the kernel of a running program; range(0): 1 builds each in the room of
// the one before, as the saver does, 0 in fresh memory.
void BM_PrepareSave(benchmark::State& state) {
    const bool reuse = state.range(0) != 0;
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    if (!LoadRealisticDatabase(kernel, state)) {
        return;
    }
    listora::BulkMemory room = reuse ? RoomMadeReady(kernel) : listora::BulkMemory();
    Worst worst;
    for (auto _ : state) {
        listora::PreparedDatabase prepared = TimedPrepareSave(kernel, std::move(room), worst);
        state.PauseTiming();
        if (reuse) {
            room = prepared.contents->TakeRoom();
            room.Discard();
        }
        prepared = listora::PreparedDatabase{};
        state.ResumeTiming();
    }
    Report(state, worst);
}
BENCHMARK(BM_PrepareSave)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first save of a kernel that has just read the database; range(0) as above: 1 in the room the
// saver's worker made ready after the reading, 0 in fresh memory. Run alone in a process
// (--benchmark_filter=BM_FirstPrepareSave/reuse:1) its first iteration is the first save of a run.
void BM_FirstPrepareSave(benchmark::State& state) {
    const bool reuse = state.range(0) != 0;
    Worst worst;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Surroundings s;
            TTMFacade kernel(s.clock, s.prompter);
            if (!LoadRealisticDatabase(kernel, state)) {
                return;
            }
            listora::BulkMemory room = reuse ? RoomMadeReady(kernel) : listora::BulkMemory();
            state.ResumeTiming();
            const listora::PreparedDatabase prepared = TimedPrepareSave(kernel, std::move(room), worst);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    Report(state, worst);
}
BENCHMARK(BM_FirstPrepareSave)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WritePreparedDatabase(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    if (!LoadRealisticDatabase(kernel, state)) {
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

} // namespace listora
