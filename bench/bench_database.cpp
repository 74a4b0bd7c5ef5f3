#include "database_generator.h"
#include "process_memory.h"

#include "io/memory_stream.h"
#include "listora_cli/command_line.h"
#include "listora_cli/commands.h"
#include "listora_cli/password_source.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace listora {

namespace {

using listora::bench::Surroundings;

std::uint64_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

using listora::bench::StatusBytes;

// Folds the resident high-water mark down to the current size, so the next peak can be measured.
void ResetPeak() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

// With LISTORA_BENCH_DATABASES set, the databases are kept in that folder and taken from there by later
// runs (to time or profile the command-line tool on the same files); otherwise each run writes its own.
const char* KeptFolder() {
    return std::getenv("LISTORA_BENCH_DATABASES");
}

const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path =
            KeptFolder() != nullptr
                ? std::filesystem::path(KeptFolder())
                : std::filesystem::temp_directory_path() / ("listora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The database of the given name in the bench folder, written by write unless a kept one is there.
std::filesystem::path Database(const char* name, void (*write)(const std::filesystem::path&)) {
    const std::filesystem::path file = BenchFolder() / name;
    if (KeptFolder() == nullptr || !std::filesystem::exists(file)) {
        write(file);
    }
    return file;
}

// The uniform database (see listora::bench::WriteUniformDatabase), written once per run.
const std::filesystem::path& GeneratedDatabase() {
    static const std::filesystem::path path = Database("tm_date.dat", listora::bench::WriteUniformDatabase);
    return path;
}

// The generated database once loaded and saved again, as the program leaves every file it has opened
// (the rich-text notes then hold a copy of the plain ones).
const std::filesystem::path& SavedDatabase() {
    static const std::filesystem::path path = Database("saved.dat", [](const std::filesystem::path& file) {
        std::filesystem::copy_file(GeneratedDatabase(), file, std::filesystem::copy_options::overwrite_existing);
        Surroundings s;
        TTMFacade kernel(s.clock, s.prompter);
        kernel.OpenFile(file);
        kernel.Load(false);
        kernel.Save();
    });
    return path;
}

// A database as people's are (see listora::bench::WriteRealisticDatabase), written once per run.
const std::filesystem::path& RealisticDatabase() {
    static const std::filesystem::path path = Database("realistic.dat", listora::bench::WriteRealisticDatabase);
    return path;
}

// Arg 0: the uniform database as first written; 1: the same after a load and save; 2: the realistic one.
const std::filesystem::path& DatabaseOf(const benchmark::State& state) {
    switch (state.range(0)) {
    case 0:
        return GeneratedDatabase();
    case 1:
        return SavedDatabase();
    default:
        return RealisticDatabase();
    }
}

void BM_LoadDatabase(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(file));
    double modelBytes = 0;
    double modelResident = 0;
    double modelAnonymous = 0;
    double modelFile = 0;
    double peakOverFinal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Surroundings s;
        auto kernel = std::make_unique<TTMFacade>(s.clock, s.prompter);
        kernel->OpenFile(file);
        ::malloc_trim(0);
        const std::uint64_t heapBefore = HeapBytes();
        const std::uint64_t rssBefore = StatusBytes("VmRSS:");
        const std::uint64_t anonymousBefore = StatusBytes("RssAnon:");
        const std::uint64_t fileBefore = StatusBytes("RssFile:");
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
        modelResident = rssAfter > rssBefore ? static_cast<double>(rssAfter - rssBefore) : 0.0;
        const std::uint64_t anonymousAfter = StatusBytes("RssAnon:");
        const std::uint64_t fileAfter = StatusBytes("RssFile:");
        modelAnonymous = anonymousAfter > anonymousBefore ? static_cast<double>(anonymousAfter - anonymousBefore) : 0.0;
        modelFile = fileAfter > fileBefore ? static_cast<double>(fileAfter - fileBefore) : 0.0;
        peakOverFinal = peak > rssAfter ? static_cast<double>(peak - rssAfter) : 0.0;
        kernel.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    // What the loaded model holds on the allocator's heap (its tasks live in pools of their own, its notes
    // in the mapped file), and how much more of the process became resident: in all, in memory of its own,
    // and of the file (the system's file cache, mapped).
    state.counters["model_MB"] = modelBytes / 1e6;
    state.counters["model_rss_MB"] = modelResident / 1e6;
    state.counters["model_anon_MB"] = modelAnonymous / 1e6;
    state.counters["model_file_MB"] = modelFile / 1e6;
    // How far the resident size rose above the loaded model while reading (budget: one file size).
    state.counters["peak_over_model_MB"] = peakOverFinal / 1e6;
}
BENCHMARK(BM_LoadDatabase)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// What reading the same bytes costs by itself: the file into memory with one read.
void BM_ReadFileBaseline(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    for (auto _ : state) {
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (fd >= 0 && done < size) {
            const ssize_t got = ::read(fd, bytes.get() + done, size - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.get());
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ReadFileBaseline)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The command-line tool's check of a database (arg as for BM_LoadDatabase), as the tool runs it:
// the file read under its lock, the whole database loaded, the kernel released.
void BM_CliCheck(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
    listora::cli::CommandLine line;
    line.command = listora::cli::Command::Check;
    line.database = file.string();
    listora::SilentPrompter prompter;
    listora::cli::PasswordSource passwords(std::string(), prompter);
    for (auto _ : state) {
        std::ostringstream out;
        if (listora::cli::RunCheck(line, prompter, passwords, out) != 0) {
            state.SkipWithError("check failed");
            return;
        }
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_CliCheck)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg 0: the uniform database; 2: the realistic one.
void BM_SaveDatabase(benchmark::State& state) {
    const std::filesystem::path& file = DatabaseOf(state);
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(file);
    kernel.Load(false);
    for (auto _ : state) {
        kernel.Save();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_SaveDatabase)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The save without the file: the same bytes built in memory, so the CPU cost shows apart from the disk
// (arg 1: the saved uniform database; 2: the realistic one). A first save, not timed, gives the stream
// its room, as a file's buffer has it: the timed ones build the bytes only.
void BM_SaveDatabaseToMemory(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(DatabaseOf(state));
    kernel.Load(false);
    kernel.SetStream(std::make_unique<listora::MemoryStream>());
    kernel.Save();
    for (auto _ : state) {
        kernel.Save();
    }
    state.counters["file_MB"] = static_cast<double>(kernel.GetStream()->Size()) / 1e6;
}
BENCHMARK(BM_SaveDatabaseToMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same bytes built into a new memory stream each time: the stream's growth (a string that is
// cleared and copied as it grows) on top of the building.
void BM_SaveDatabaseToNewMemory(benchmark::State& state) {
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(DatabaseOf(state));
    kernel.Load(false);
    double size = 0;
    for (auto _ : state) {
        kernel.SetStream(std::make_unique<listora::MemoryStream>());
        kernel.Save();
        size = static_cast<double>(kernel.GetStream()->Size());
        state.PauseTiming();
        kernel.SetStream(nullptr);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = size / 1e6;
}
BENCHMARK(BM_SaveDatabaseToNewMemory)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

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

} // namespace listora
