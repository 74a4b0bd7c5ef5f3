#include "core/clock.h"
#include "core/facade.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/prompter.h"
#include "filter/filter_manager.h"
#include "model/category_manager.h"
#include "model/task_manager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kTaskCount = 100'000;
constexpr std::size_t kNoteBytes = 200;
constexpr int kCategoryCount = 60;
constexpr int kPresetCount = 20;

std::uint64_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
std::uint64_t StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtoull(line.c_str() + std::string(key).size(), nullptr, 10) * 1024;
        }
    }
    return 0;
}

// Folds the resident high-water mark down to the current size, so the next peak can be measured.
void ResetPeak() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

struct Surroundings {
    listora::ManualClock clock{46100.0 + 9.5 / 24.0};
    listora::SilentPrompter prompter;
};

// A database of kTaskCount tasks with notes of about kNoteBytes, spread over a category tree, each with
// its six rules, plus saved filter presets; written once per run.
const std::filesystem::path& GeneratedDatabase() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("listora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "tm_date.dat";
        Surroundings s;
        TTMFacade kernel(s.clock, s.prompter);
        kernel.OpenFile(file, true);
        std::vector<ITMCategory*> categories;
        ITMCategory* root = kernel.Categories().GetRoot();
        for (int i = 0; i < kCategoryCount; ++i) {
            ITMCategory* parent = i < 10 ? root : categories[static_cast<std::size_t>(i % 10)];
            ITMCategory* category = parent->AddChild();
            category->SetName("Category " + std::to_string(i));
            categories.push_back(category);
        }
        for (int i = 0; i < kTaskCount; ++i) {
            ITMTask* task = kernel.Tasks().CreateTask();
            task->SetName("Task number " + std::to_string(i));
            std::string line = "Note of task " + std::to_string(i) + " ";
            line.resize(kNoteBytes / 2 - 2, 'x');
            task->SetNote({line, line});
            task->SetCategory(categories[static_cast<std::size_t>(i % kCategoryCount)]);
            task->SetIsDueDate(i % 3 == 0);
            task->SetDueDate(46100.0 + i % 400);
            task->SetComplete(i % 101);
            task->SetRecurrenceKind(static_cast<TRecurrenceKind>(i % 6));
        }
        for (int i = 0; i < kPresetCount; ++i) {
            kernel.Filters().SaveAsPreset("Preset " + std::to_string(i));
        }
        kernel.Save();
        return file;
    }();
    return path;
}

void BM_LoadDatabase(benchmark::State& state) {
    const std::filesystem::path& file = GeneratedDatabase();
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(file));
    double modelBytes = 0;
    double peakOverFinal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Surroundings s;
        auto kernel = std::make_unique<TTMFacade>(s.clock, s.prompter);
        kernel->OpenFile(file);
        const std::uint64_t heapBefore = HeapBytes();
        ResetPeak();
        state.ResumeTiming();

        if (!kernel->Load(false)) {
            state.SkipWithError("load failed");
            return;
        }

        state.PauseTiming();
        modelBytes = static_cast<double>(HeapBytes() - heapBefore);
        const std::uint64_t rssAfter = StatusBytes("VmRSS:");
        const std::uint64_t peak = StatusBytes("VmHWM:");
        peakOverFinal = peak > rssAfter ? static_cast<double>(peak - rssAfter) : 0.0;
        kernel.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["model_MB"] = modelBytes / 1e6;
    // How far the resident size rose above the loaded model while reading (budget: one file size).
    state.counters["peak_over_model_MB"] = peakOverFinal / 1e6;
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveDatabase(benchmark::State& state) {
    const std::filesystem::path& file = GeneratedDatabase();
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(file);
    kernel.Load(false);
    for (auto _ : state) {
        kernel.Save();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
