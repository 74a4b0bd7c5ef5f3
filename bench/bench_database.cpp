#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "filter/filter_manager.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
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

// The generated database once loaded and saved again, as the program leaves every file it has opened
// (the rich-text notes then hold a copy of the plain ones).
const std::filesystem::path& SavedDatabase() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = GeneratedDatabase().parent_path() / "saved.dat";
        std::filesystem::copy_file(GeneratedDatabase(), file, std::filesystem::copy_options::overwrite_existing);
        Surroundings s;
        TTMFacade kernel(s.clock, s.prompter);
        kernel.OpenFile(file);
        kernel.Load(false);
        kernel.Save();
        return file;
    }();
    return path;
}

const std::filesystem::path& DatabaseOf(const benchmark::State& state) {
    return state.range(0) == 0 ? GeneratedDatabase() : SavedDatabase();
}

// Arg 0: the generated database as first written; arg 1: the same after a load and save.
void BM_LoadDatabase(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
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
BENCHMARK(BM_LoadDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// What reading the same bytes costs by itself: the file into memory with one read.
void BM_ReadFileBaseline(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    for (auto _ : state) {
        std::string bytes(size, '\0');
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (fd >= 0 && done < size) {
            const ssize_t got = ::read(fd, bytes.data() + done, size - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ReadFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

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

// The save without the file: the same bytes built in memory, so the CPU cost shows apart from the disk.
void BM_SaveDatabaseToMemory(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(SavedDatabase());
    kernel.Load(false);
    kernel.SetStream(std::make_unique<listora::MemoryStream>());
    for (auto _ : state) {
        kernel.Save();
    }
    state.counters["file_MB"] = static_cast<double>(kernel.GetStream()->Size()) / 1e6;
}
BENCHMARK(BM_SaveDatabaseToMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// What writing the same number of bytes costs by itself: one write to a new file, with (arg 1) or
// without (arg 0) the flush to disk that a safe save needs.
void BM_WriteFileBaseline(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(SavedDatabase()));
    const std::string bytes(size, 'x');
    const std::filesystem::path file = SavedDatabase().parent_path() / "baseline.dat";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::size_t done = 0;
        while (fd >= 0 && done < size) {
            const ssize_t written = ::write(fd, bytes.data() + done, size - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<std::size_t>(written);
        }
        if (state.range(0) != 0) {
            ::fsync(fd);
        }
        ::close(fd);
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_WriteFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
