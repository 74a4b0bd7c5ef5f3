/*
 * Measures the speed and the memory cost of a task manager holding 100,000 tasks. Two benchmarks
 * are timed, creating the tasks and one pass of the reminder check; the other two fill or load a
 * model once and give their results as counters. The memory pair takes the process's resident size
 * and heap use before the manager exists and again while it is still alive, so the growth covers
 * the manager and its tasks.
 */
#include "bench_support.h"
#include "core/clock.h"
#include "core/model_context.h"
#include "core/ports/prompter.h"
#include "core/reminder_listener.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "scheduling/recurrence_rule_factory.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace listora {

namespace {

constexpr int kTaskCount = 100'000;
constexpr std::size_t kNoteBytes = 200;

using listora::bench::Surroundings;

// Counts the manager's callbacks without touching the task passed in. BM_CheckReminders reads the
// due count afterwards to prove that no reminder fired.
class CountingReminderListener final : public IReminderListener {
public:
    void RemindersChecked() override { ++checks; }
    void ReminderDue(ITMTask*) override { ++due; }
    std::int64_t checks = 0;
    std::int64_t due = 0;
};

// The second field of statm is the resident size in pages, hence the multiplication by the page
// size. If the file can't be opened or parsed, the result is 0.
std::uint64_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Bytes the heap has handed out and not taken back: unlike the resident size, blind to freed memory
// that the allocator keeps for reuse.
std::uint64_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps directly are counted apart from those in its arenas, so the two
    // figures are added; large buffers would be missed otherwise.
    return info.uordblks + info.hblkhd;
}

// A note of about kNoteBytes in a few lines, different for every task.
listora::TextLines Note(int i, const char* prefix) {
    std::string line = std::string(prefix) + " note of task " + std::to_string(i) + ": ";
    listora::TextLines lines;
    while (lines.size() < 3) {
        std::string text = line;
        // Pads or cuts to 200 / 3 - 2 = 64 characters, so three lines give 192 characters of text.
        // The task number stands near the front and survives the cut.
        text.resize(kNoteBytes / 3 - 2, 'x');
        lines.push_back(std::move(text));
    }
    return lines;
}

void BM_CreateTasks(benchmark::State& state) {
    Surroundings s;
    for (auto _ : state) {
        auto manager = std::make_unique<TTMTaskManager>(s.kernel, s.context);
        for (int i = 0; i < kTaskCount; ++i) {
            benchmark::DoNotOptimize(manager->CreateTask());
        }
        // Freeing 100,000 tasks is kept out of the timing, and the next round starts with an empty
        // manager.
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_CreateTasks)->Unit(benchmark::kMillisecond);

// One task in ten has a reminder, armed for a later day; none is due.
void BM_CheckReminders(benchmark::State& state) {
    Surroundings s;
    TTMTaskManager manager(s.kernel, s.context);
    CountingReminderListener listener;
    manager.SetReminderListener(&listener);
    for (int i = 0; i < kTaskCount; ++i) {
        ITMTask* task = manager.CreateTask();
        if (i % 10 == 0) {
            task->SetIsReminder(true);
            // Only multiples of 10 get here, so i % 30 is 0, 10 or 20 and the dates fall 1, 11 or
            // 21 days ahead: task 20 gets today + 21.
            task->SetReminderDate(s.clock.Today() + 1 + i % 30);
            task->RecomputeReminder();
        }
        if (i % 7 == 0) {
            task->SetDone(true);
        }
    }
    for (auto _ : state) {
        manager.CheckReminders();
    }
    // A reminder that fired would mean the loop had timed notifications as well as the check, so
    // the result is rejected.
    if (listener.due != 0) {
        state.SkipWithError("a reminder fell due");
    }
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_CheckReminders)->Unit(benchmark::kMicrosecond);

// Resident memory of a whole model: every task with a plain and a rich-text note of about 200 bytes.
void FillModel(TTMTaskManager& manager) {
    for (int i = 0; i < kTaskCount; ++i) {
        ITMTask* task = manager.CreateTask();
        task->SetName("Task number " + std::to_string(i));
        task->SetNote(Note(i, "plain"));
        task->SetNoteRTF(Note(i, "{\\rtf1"));
    }
}

void ReportMemory(benchmark::State& state, std::uint64_t residentBefore, std::uint64_t heapBefore) {
    const std::uint64_t resident = ResidentBytes();
    const std::uint64_t heap = HeapBytes();
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["resident_MB"] = static_cast<double>(resident) / kMB;
    state.counters["resident_growth_MB"] = static_cast<double>(resident - residentBefore) / kMB;
    state.counters["heap_MB"] = static_cast<double>(heap - heapBefore) / kMB;
    state.counters["heap_bytes_per_task"] = static_cast<double>(heap - heapBefore) / kTaskCount;
}

void BM_ModelMemory(benchmark::State& state) {
    Surroundings s;
    for (auto _ : state) {
        const std::uint64_t resident = ResidentBytes();
        const std::uint64_t heap = HeapBytes();
        TTMTaskManager manager(s.kernel, s.context);
        FillModel(manager);
        ReportMemory(state, resident, heap);
        benchmark::DoNotOptimize(manager.GetCount());
    }
}
// One iteration only: in a second one the allocator could reuse pages freed by the first, and the
// resident growth would come out too small.
BENCHMARK(BM_ModelMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same model read back from its database block: every task now holds its six rules.
void BM_LoadedModelMemory(benchmark::State& state) {
    Surroundings s;
    std::string bytes;
    {
        // The source model lives in its own block so that it is destroyed before the baseline is
        // taken; only the saved bytes remain, and they are already part of that baseline.
        TTMTaskManager source(s.kernel, s.context);
        FillModel(source);
        listora::MemoryStream stream;
        TTMArch archive(stream, listora::ArchiveMode::Write);
        source.SaveToArchive(archive);
        bytes = stream.TakeBytes();
    }
    for (auto _ : state) {
        const std::uint64_t resident = ResidentBytes();
        const std::uint64_t heap = HeapBytes();
        TTMTaskManager manager(s.kernel, s.context);
        listora::MemoryStream stream(bytes.data(), bytes.size());
        TTMArch archive(stream, listora::ArchiveMode::Read);
        archive.SetVersion(21);
        manager.LoadFromArchive(archive);
        ReportMemory(state, resident, heap);
        benchmark::DoNotOptimize(manager.GetCount());
    }
}
BENCHMARK(BM_LoadedModelMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace listora
