// The task grid's view model over a database as people's are: rebuilding the rows filtered, sorted and
// grouped, rebuilding them plain, marking one task done, and the model's memory per task. The machine's
// other work shows in the wall-clock times; the CPU times are the model's.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "qt_bench_main.h"
#include "filter/filter_item_field_array.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"

#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace listora {

namespace {

using listora::ColumnId;
using listora::SortOrder;
using listora::TaskGridViewModel;
using listora::TTMTaskDataSource;

std::uint64_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The realistic database, written to a temporary file and loaded as the program loads it; once per run.
struct LoadedDatabase {
    listora::bench::Surroundings s;
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("listora-bench-grid-" + std::to_string(::getpid()) + ".dat");
    std::unique_ptr<TTMFacade> kernel;

    LoadedDatabase() {
        listora::bench::WriteRealisticDatabase(file);
        kernel = std::make_unique<TTMFacade>(s.clock, s.prompter);
        kernel->OpenFile(file);
        kernel->Load(false);
        // A filter as users keep one: the three highest priorities.
        ITMFilterItem* work = kernel->GetFilterManager()->GetWorkItem();
        auto* priority =
            dynamic_cast<TTMFilterItemField_Array*>(work->AddField("TTMFilterItemField_Array", "FPriority"));
        for (const char* key : {"3", "4", "5"}) {
            priority->Add(key, key);
        }
    }
    ~LoadedDatabase() {
        kernel.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    static LoadedDatabase& Get() {
        static LoadedDatabase database;
        return database;
    }

    std::function<bool(const ITMTask*)> Filter() const {
        ITMFilterItem* work = kernel->GetFilterManager()->GetWorkItem();
        return [work](const ITMTask* task) {
            bool pass = true;
            work->TestTask(task, pass);
            return pass;
        };
    }
};

// The grid as users arrange it: filtered, grouped by category and sorted by one column.
void Arrange(TaskGridViewModel& model, const LoadedDatabase& database, ColumnId sortColumn) {
    model.SetFilter(database.Filter());
    model.SetColumnGroupIndex(model.PositionOf(ColumnId::Category), 0);
    model.SortBy(model.PositionOf(sortColumn), SortOrder::Ascending, false);
    model.SetAlwaysExpand(true);
}

ColumnId SortColumnOf(const benchmark::State& state) {
    return state.range(0) == 0 ? ColumnId::DueDateTime : ColumnId::Name;
}

// Arg 0: sorted by Due Date&Time; 1: by Name.
void BM_RebuildFilteredSortedGrouped(benchmark::State& state) {
    LoadedDatabase& database = LoadedDatabase::Get();
    TTMTaskDataSource source(*database.kernel->GetTaskManager(), database.s.clock);
    TaskGridViewModel model(source, false);
    Arrange(model, database, SortColumnOf(state));
    for (auto _ : state) {
        model.Rebuild();
        benchmark::DoNotOptimize(model.RowCount());
    }
    state.counters["rows"] = model.RowCount();
    state.counters["tasks"] = model.DataRecordCount();
}
BENCHMARK(BM_RebuildFilteredSortedGrouped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RebuildPlain(benchmark::State& state) {
    LoadedDatabase& database = LoadedDatabase::Get();
    TTMTaskDataSource source(*database.kernel->GetTaskManager(), database.s.clock);
    TaskGridViewModel model(source, false);
    for (auto _ : state) {
        model.Rebuild();
        benchmark::DoNotOptimize(model.RowCount());
    }
    state.counters["rows"] = model.RowCount();
}
BENCHMARK(BM_RebuildPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Done box clicked on one task of the arranged grid, then the rows brought up to date. Arg 0: the
// changed task's record put in its place (as the controller does for one changed task); 1: a full rebuild.
void BM_ToggleDone(benchmark::State& state) {
    LoadedDatabase& database = LoadedDatabase::Get();
    TTMTaskDataSource source(*database.kernel->GetTaskManager(), database.s.clock);
    TaskGridViewModel model(source, false);
    Arrange(model, database, ColumnId::DueDateTime);
    model.Rebuild();
    const int record = model.RecordOfRow(model.RowCount() / 2);
    for (auto _ : state) {
        source.SetValue(record, ColumnId::Done, !source.Value(record, ColumnId::Done).toBool());
        if (state.range(0) == 0) {
            model.RecordChanged(record);
        } else {
            model.Rebuild();
        }
        benchmark::DoNotOptimize(model.RowOfRecord(record));
    }
}
BENCHMARK(BM_ToggleDone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the view model holds above the task model once rebuilt, per task: as it counts its own arrays,
// and as the heap sees it (everything the model and its row source keep after a rebuild).
void BM_ViewModelBytesPerTask(benchmark::State& state) {
    LoadedDatabase& database = LoadedDatabase::Get();
    const double tasks = database.kernel->GetTaskManager()->GetCount();
    double counted = 0;
    double heap = 0;
    for (auto _ : state) {
        const std::uint64_t before = HeapBytes();
        auto source = std::make_unique<TTMTaskDataSource>(*database.kernel->GetTaskManager(), database.s.clock);
        auto model = std::make_unique<TaskGridViewModel>(*source, false);
        Arrange(*model, database, ColumnId::DueDateTime);
        model->Rebuild();
        heap = static_cast<double>(HeapBytes() - before);
        counted = static_cast<double>(model->MemoryBytes());
        model.reset();
        source.reset();
    }
    state.counters["bytes_per_task"] = counted / tasks;
    state.counters["heap_bytes_per_task"] = heap / tasks;
}
BENCHMARK(BM_ViewModelBytesPerTask)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QCoreApplication>(argc, argv);
}
