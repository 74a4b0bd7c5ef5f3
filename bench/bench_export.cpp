#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "exchange/csv_commands.h"
#include "exchange/icalendar/calendar_file.h"
#include "kernel/facade.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "storage/xml_export.h"

#include "run_folder.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace listora {

namespace {

constexpr int kTaskCount = 100'000;
constexpr int kCategoryCount = 50;
constexpr std::size_t kNoteBytes = 200;

using listora::bench::StatusBytes;

struct Surroundings {
    listora::ManualClock clock{46100.0 + 9.5 / 24.0};
    listora::SilentPrompter prompter;
};

// A database as users keep them: every task due in its own once-rule, a 200-byte note in plain text and
// the same as rich text, a reminder, spread over 50 categories. Written once per run; with
// LISTORA_BENCH_KEEP set it stays on disk for timing the command-line tool.
const std::filesystem::path& RealisticDatabase() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = listora::bench::RunFolder() / "realistic.tqdb";
        Surroundings s;
        TTMFacade kernel(s.clock, s.prompter);
        kernel.OpenFile(file, true);
        std::vector<ITMCategory*> categories;
        ITMCategory* root = kernel.Categories().GetRoot();
        for (int i = 0; i < kCategoryCount; ++i) {
            ITMCategory* category = root->AddChild();
            category->SetName("Category " + std::to_string(i));
            categories.push_back(category);
        }
        for (int i = 0; i < kTaskCount; ++i) {
            ITMTask* task = kernel.Tasks().CreateTask();
            task->SetName("Task number " + std::to_string(i) + ", with \"quotes\"");
            task->SetCategory(categories[static_cast<std::size_t>(i % kCategoryCount)]);
            task->SetRecurrenceKind(rkOnce);
            task->SetIsDueDate(true);
            task->SetDueDate(46100.0 + i % 400 + 0.5);
            std::string line = "Note of task " + std::to_string(i) + " ";
            line.resize(kNoteBytes / 2 - 2, 'x');
            task->SetNote({line, line});
            task->SetNoteRTF({line, line});
            task->SetIsReminder(true);
            task->SetReminderDate(46100.0 + i % 400);
            task->SetReminderTime(9.0 / 24.0);
        }
        kernel.Save();
        if (std::getenv("LISTORA_BENCH_KEEP") != nullptr) {
            std::fprintf(stderr, "database kept at %s\n", file.c_str());
        }
        return file;
    }();
    return path;
}

struct LoadedDatabase {
    // Declared before the kernel, which takes the clock and the prompter in its constructor and is
    // destroyed before them.
    Surroundings s;
    TTMFacade kernel{s.clock, s.prompter};
    LoadedDatabase() {
        kernel.OpenFile(RealisticDatabase());
        kernel.Load(false);
    }
};

// Needs the output file to exist, as file_size throws otherwise. VmHWM is the high-water mark of
// the whole process: it also covers loading the database and any benchmark that ran earlier, so it
// is an upper bound for the export and depends on which benchmarks are run.
void Report(benchmark::State& state, const std::filesystem::path& out) {
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    state.counters["peak_rss_MB"] = static_cast<double>(StatusBytes("VmHWM:")) / 1e6;
    std::filesystem::remove(out);
}

// The export alone, from a loaded database to the file on disk.
void BM_ExportCsvFile(benchmark::State& state) {
    LoadedDatabase database;
    const std::filesystem::path out = RealisticDatabase().parent_path() / "out.csv";
    for (auto _ : state) {
        listora::WriteCsvFile(database.kernel, out.string(), database.kernel.Context());
    }
    Report(state, out);
}
BENCHMARK(BM_ExportCsvFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportXmlFile(benchmark::State& state) {
    LoadedDatabase database;
    const std::filesystem::path out = RealisticDatabase().parent_path() / "out.tqxml";
    for (auto _ : state) {
        listora::ExportDatabaseXmlToFile(database.kernel, out.string());
    }
    Report(state, out);
}
BENCHMARK(BM_ExportXmlFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every task as a VTODO with its alarm, and the zone, through libical.
void BM_ExportIcsFile(benchmark::State& state) {
    LoadedDatabase database;
    const std::filesystem::path out = RealisticDatabase().parent_path() / "out.ics";
    for (auto _ : state) {
        listora::WriteCalendarFile(database.kernel, out.string());
    }
    Report(state, out);
}
BENCHMARK(BM_ExportIcsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// A category chain nested arg deep, as a damaged or hostile file may hold: time and memory must grow
// with the depth, not with its square.
void BM_ExportXmlDeepTree(benchmark::State& state) {
    Surroundings s;
    // No file is opened: the tree exists only in memory, and the shared database is not needed
    // here.
    TTMFacade kernel(s.clock, s.prompter);
    ITMCategory* category = kernel.Categories().GetRoot();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // Each new category becomes the parent of the next, so arg 20,000 gives 20,000 levels
        // below the root with one category on each.
        category = category->AddChild();
        category->SetName("Level " + std::to_string(i));
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("listora-bench-deep-" + std::to_string(::getpid()) + ".tqxml");
    for (auto _ : state) {
        listora::ExportDatabaseXmlToFile(kernel, out.string());
    }
    Report(state, out);
}
// The second depth is twice the first, so linear growth shows as about double the time and
// quadratic growth as about four times.
BENCHMARK(BM_ExportXmlDeepTree)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace listora
