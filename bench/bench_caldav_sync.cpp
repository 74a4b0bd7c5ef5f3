// An incremental two-way sync of a 10,000-task database with a Radicale calendar on this machine, after
// 10 of the tasks changed (target: under 1 s). The calendar is filled by writing the tasks' objects into
// Radicale's storage folder, then one whole sync (not timed) builds the sync state; each timed iteration
// changes 10 tasks, here or on the server, and synchronises.

#include "bench_support.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/calendar_sync.h"
#include "exchange/icalendar/calendar_object.h"
#include "support/python_service.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using listora::ITMTask;
using listora::ITMTaskManager;

constexpr int kTasks = 10000;
constexpr int kChanged = 10;
constexpr const char* kUser = "alice";
constexpr const char* kPassword = "secret";

struct SyncedCalendar {
    listora::bench::Surroundings s;
    fs::path folder = fs::temp_directory_path() / ("listora-bench-caldav-" + std::to_string(::getpid()));
    std::unique_ptr<listora::test::PythonService> server;
    std::string calendarUrl;
    fs::path collection;
    listora::SyncState state;
    int round = 0;

    SyncedCalendar() {
        fs::create_directories(folder);
        server = std::make_unique<listora::test::PythonService>(
            "caldav/radicale_server.py", std::vector<std::string>{(folder / "radicale").string(), kUser, kPassword});
        const std::string home = "http://127.0.0.1:" + std::to_string(server->Port()) + "/" + kUser + "/";
        listora::HttpClient http({kUser, kPassword, 30, {}}, nullptr);
        listora::CalDavClient client(http);
        calendarUrl = client.MakeCalendar(home, "tasks", "Tasks");
        collection = folder / "radicale" / "collections" / "collection-root" / kUser / "tasks";
        ITMTaskManager& tasks = *s.kernel.GetTaskManager();
        for (int i = 0; i < kTasks; ++i) {
            ITMTask* task = tasks.CreateTask();
            task->SetName("Task " + std::to_string(i));
            task->SetNote(listora::TextLines{"A note of a line or two", "for task " + std::to_string(i)});
            Store(*task);
        }
        listora::SynchronizeCalendar(s.kernel, Options(), state, nullptr);
    }

    ~SyncedCalendar() {
        server.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The task's object written straight into Radicale's storage, as another client's upload leaves it.
    void Store(ITMTask& task) {
        std::ofstream(collection / (listora::TaskUid(task) + ".ics"), std::ios::binary)
            << listora::TaskCalendarObject(s.kernel, task);
    }

    listora::SyncOptions Options() const {
        listora::SyncOptions options;
        options.url = calendarUrl;
        options.http = {kUser, kPassword, 300, {}};
        return options;
    }
};

SyncedCalendar& Calendar() {
    static SyncedCalendar calendar;
    return calendar;
}

void ChangeTasks(SyncedCalendar& calendar, bool onServer) {
    ITMTaskManager& tasks = *calendar.s.kernel.GetTaskManager();
    ++calendar.round;
    calendar.s.clock.Advance(1.0 / 1440.0);
    for (int i = 0; i < kChanged; ++i) {
        ITMTask* task = tasks.GetTask((calendar.round * 997 + i * 613) % kTasks);
        const std::string name = task->GetName();
        const listora::DateTime modified = task->GetDateModified();
        task->SetName("Task changed in round " + std::to_string(calendar.round) + " " + std::to_string(i));
        task->SetDateModified(calendar.s.clock.Now());
        if (onServer) {
            // Written to the server and put back as it was here, so only the server holds the change.
            calendar.Store(*task);
            task->SetName(name);
            task->SetDateModified(modified);
        }
    }
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The steps one at a time (they make one round each here), so the counters tell where the time goes:
// fetch and push wait for the server, apply makes objects of the changed tasks only and compares them.
void BM_IncrementalSync(benchmark::State& state, bool onServer) {
    SyncedCalendar& calendar = Calendar();
    double fetch = 0;
    double apply = 0;
    double push = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeTasks(calendar, onServer);
        state.ResumeTiming();
        listora::CalendarSync sync(calendar.Options(), calendar.state, nullptr);
        const auto start = std::chrono::steady_clock::now();
        sync.Fetch();
        const auto fetched = std::chrono::steady_clock::now();
        sync.Apply(calendar.s.kernel);
        const auto applied = std::chrono::steady_clock::now();
        sync.Push();
        const auto pushed = std::chrono::steady_clock::now();
        if (sync.NeedsAnotherRound() || sync.Counts().conflicts != 0) {
            state.SkipWithError("the sync did not finish in one round");
            return;
        }
        fetch += Milliseconds(fetched - start);
        apply += Milliseconds(applied - fetched);
        push += Milliseconds(pushed - applied);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["fetch_ms"] = fetch / runs;
    state.counters["apply_ms"] = apply / runs;
    state.counters["push_ms"] = push / runs;
}

void BM_IncrementalSyncChangedHere(benchmark::State& state) {
    BM_IncrementalSync(state, false);
}

void BM_IncrementalSyncChangedOnTheServer(benchmark::State& state) {
    BM_IncrementalSync(state, true);
}

BENCHMARK(BM_IncrementalSyncChangedHere)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IncrementalSyncChangedOnTheServer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
