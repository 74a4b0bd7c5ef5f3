/*
 * Prints what PrepareSave costs in CPU time, system time, wall time and page faults, four times in
 * a row on each of two freshly loaded kernels, so a first save can be compared with later ones.
 * The figures to read are the printed lines: the benchmark's own time includes loading.
 */
#include "database_generator.h"
#include "io/file_stream.h"
#include "kernel/prepared_database.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
namespace {
using listora::bench::Surroundings;
// Covers the calling thread only, user and system time together; work done on other threads shows
// up only in the wall time.
double ThreadCpuMs() { timespec t; clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
// Minor faults are those served without reading from disk.
long Faults() { rusage u; getrusage(RUSAGE_THREAD, &u); return u.ru_minflt; }
double SysMs() { rusage u; getrusage(RUSAGE_THREAD, &u); return u.ru_stime.tv_sec*1e3+u.ru_stime.tv_usec/1e3; }
void BM_Scratch(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "listora-scratch-realistic.dat";
    // The file stays in place for later runs, so a change to the generator shows only after it is
    // deleted.
    if (!std::filesystem::exists(file)) listora::bench::WriteRealisticDatabase(file);
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            Surroundings s;
            TTMFacade kernel(s.clock, s.prompter);
            kernel.OpenFile(file);
            kernel.Load(false);
            for (int i = 0; i < 4; ++i) {
                const double c0 = ThreadCpuMs(); const double s0 = SysMs(); const long f0 = Faults();
                const auto w0 = std::chrono::steady_clock::now();
                // The prepared database lives until the end of the pass, so destroying it is not
                // part of the printed figures.
                listora::PreparedDatabase prepared = kernel.PrepareSave();
                const double w = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
                std::printf("kernel %d save %d: cpu %.1f ms sys %.1f wall %.1f ms faults %ld\n", k, i, ThreadCpuMs() - c0, SysMs() - s0, w, Faults() - f0);
            }
        }
    }
}
BENCHMARK(BM_Scratch)->Iterations(1);
}
